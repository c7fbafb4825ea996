// The trophies per team in memory (a data asset). Absent when nothing is stored; a stored text
// that does not read back is kept aside and the authored record is used in its place.
#pragma once

#include <optional>

#include "content/records/TeamsTrophies.h"
#include "game/hub/PrefKeys.h"

namespace crease {

struct TrophyRecords {
  static constexpr const char* kKey = prefkeys::kTrophies;
  std::optional<TeamsTrophies> teamsTrophies;

  void FetchData();
};

}  // namespace crease
