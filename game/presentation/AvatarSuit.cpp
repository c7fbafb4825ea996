#include "game/presentation/AvatarSuit.h"

#include "game/hub/CurrentPlay.h"

namespace crease {

void AvatarSuit::Init() {
  for (const Avatar_Data& entry : avatar_data) {
    if (BatsmenSuit != nullptr && entry.teamName == CurrentPlay::battingTeam) {
      BatsmenSuit->mainTexture = entry.texture;
    }
    if (BowlerSuit != nullptr && entry.teamName == CurrentPlay::bowlingTeam) {
      BowlerSuit->mainTexture = entry.texture;
    }
  }
}

}  // namespace crease
