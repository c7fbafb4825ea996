// The career records in memory (a data asset shared by the menu and the gameplay scenes): the
// record of the mode being played and the three per-mode ones. A record is absent when nothing is
// stored under its key; a stored text that does not read back is kept aside and the mode's
// authored record is used in its place.
#pragma once

#include <optional>
#include <string>

#include "content/records/PlayerStats.h"
#include "game/hub/CurrentPlay.h"
#include "game/hub/PrefKeys.h"

namespace crease {

struct PlayerRecords {
  std::optional<PlayerStats> currentModeStats;  // the mode of CurrentPlay::mode; the one updated
  std::optional<PlayerStats> iplStats;
  std::optional<PlayerStats> pslStats;
  std::optional<PlayerStats> quickPlayStats;

  // Replaces all four from the store: keys 2, 1, 3, then the current mode's.
  void FetchData();

  static std::string Key(int mode) { return prefkeys::CareerKey(mode); }
};

}  // namespace crease
