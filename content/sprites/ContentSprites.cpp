/*
 * Walks the content once and adds the generated sprites to the registry; roles go in ascending
 * order because entry k of their folder must show role k.
 */
#include "content/sprites/ContentSprites.h"

#include "content/sprites/Flags.h"
#include "content/sprites/Icons.h"
#include "content/sprites/Kits.h"

namespace crease {

void GenerateContentSprites(const GameContent& content) {
  for (const TeamContent& team : content.teams) {
    RegisterFlag(team);
    RegisterKit(team);
  }
  for (int role = 0; role < kRoleCount; ++role) {
    Resources::Add(MakeRoleIcon(role));
  }
  Resources::Add(MakeCoinIcon());
  Resources::Add(MakeGemIcon());
}

}  // namespace crease
