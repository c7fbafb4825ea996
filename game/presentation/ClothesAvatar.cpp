/*
 * Builds the kit list from the sprites in the kits folder, keeping pointers to them; the bat and
 * ball lists stay empty.
 */
#include "game/presentation/ClothesAvatar.h"

#include "content/sprites/Kits.h"

namespace crease {

ClothesAvatar ClothesAvatar::FromKits() {
  ClothesAvatar avatar;
  for (const Sprite* kit : Resources::LoadAll(kKitsFolder)) {
    avatar.clothes.push_back({kit->name, kit});
  }
  return avatar;
}

}  // namespace crease
