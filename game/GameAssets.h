// The data assets: authored objects shared by every scene for the life of the process. They are
// made once at start from the loaded content; scenes hand pointers to them to their components.
#pragma once

#include "content/Content.h"
#include "game/hub/TeamFlags.h"
#include "game/records/CurrentModeData.h"
#include "game/records/PlayerRecords.h"
#include "game/records/TrophyRecords.h"

namespace crease {

struct GameAssets {
  const GameContent* content = nullptr;  // the authored data; outlives the assets
  CurrentModeData currentModeData;       // season records; authored values are the first-run ones
  PlayerRecords playerRecords;           // career records
  TrophyRecords trophyRecords;           // trophies per team
  TeamFlags teamsFlagFetch;              // flags named after teams
};

// The process's assets; valid after InitGameAssets.
GameAssets& Assets();
// Sets every asset to its authored value and generates the content's sprites. Safe to call again
// (tests do, for a fresh start).
void InitGameAssets(const GameContent& content);

}  // namespace crease
