// Loading the season records of CurrentModeData from the store. A record that is absent keeps
// what the asset holds; one that is damaged or cannot be played with the content is copied aside
// under "<key>.damaged", logged, and replaced by the mode's authored record.
#pragma once

#include "game/records/CurrentModeData.h"

namespace crease {

// gameData <- the record of CurrentPlay::mode.
void FetchCurrentData(CurrentModeData& data);
// Psl <- key 1, Ipl <- key 2, QuickMode <- key 3.
void FetchAllModeData(CurrentModeData& data);
// Writes gameData whole under the current mode's key, then reloads every record from the store.
void SaveCurrentData(CurrentModeData& data);

}  // namespace crease
