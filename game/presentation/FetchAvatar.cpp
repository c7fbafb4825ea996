/*
 * Both methods go through Dress, which compares names exactly and writes the kit into a shared
 * material. Each dresses one player, so a change of both sides needs both calls.
 */
#include "game/presentation/FetchAvatar.h"

#include <string>

#include "game/hub/CurrentPlay.h"

namespace crease {

namespace {

void Dress(const ClothesAvatar* avatar, const std::string& side, Material* material) {
  if (avatar == nullptr || material == nullptr) {
    return;
  }
  for (const ClothesAvatar::Clothes& c : avatar->clothes) {
    if (c.name == side) {
      // An entry with a null texture still counts as a match and clears the material's texture.
      material->mainTexture = c.texture;
    }
  }
}

}  // namespace

void FetchAvatar::CurrentTeam() {
  Dress(clothesAvatar, CurrentPlay::battingTeam, batsmanClothes);
}

void FetchAvatar::OppositeTeam() {
  Dress(clothesAvatar, CurrentPlay::bowlingTeam, bowlerClothes);
}

}  // namespace crease
