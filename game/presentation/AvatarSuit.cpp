/*
 * Matches each kit entry against both sides in one pass over the list, so the two materials are
 * set independently and a null one is skipped.
 */
#include "game/presentation/AvatarSuit.h"

#include "game/hub/CurrentPlay.h"

namespace crease {

void AvatarSuit::Init() {
  for (const AvatarData& entry : avatarData) {
    if (BatsmenSuit != nullptr && entry.teamName == CurrentPlay::battingTeam) {
      BatsmenSuit->mainTexture = entry.texture;
    }
    if (BowlerSuit != nullptr && entry.teamName == CurrentPlay::bowlingTeam) {
      BowlerSuit->mainTexture = entry.texture;
    }
  }
}

}  // namespace crease
