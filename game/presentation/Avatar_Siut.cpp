/*
 * Sets two materials' textures from named kits, taking the sides from scriptpsl; the loop never
 * stops early, so the last match wins.
 */
#include "game/presentation/Avatar_Siut.h"

#include "game/match/scriptpsl.h"

namespace crease {

void Avatar_Siut::Init() {
  for (const Avatar_Data& entry : avatar_data) {
    if (BatsmenSuit != nullptr && entry.teamname == scriptpsl::Currenteam) {
      BatsmenSuit->mainTexture = entry.texture;
    }
    if (BowlerSuit != nullptr && entry.teamname == scriptpsl::Oppsiteteam) {
      BowlerSuit->mainTexture = entry.texture;
    }
  }
}

}  // namespace crease
