// The season records in memory, shared by the menu and the gameplay scenes: the record of the mode
// being played and the three per-mode ones. Reach a record through this asset on every use; a fetch
// replaces the record objects.
#pragma once

#include "content/records/GameData.h"

namespace crease {

struct CurrentModeData {
  GameData gameData;  // the mode of CurrentPlay::mode
  GameData Psl;
  GameData Ipl;
  GameData QuickMode;
};

}  // namespace crease
