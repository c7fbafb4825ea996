// The trophies per team in memory (a data asset). Absent when nothing readable is stored.
#pragma once

#include <optional>

#include "content/records/TeamsTrophies.h"

namespace crease {

struct TrophyRecords {
  static constexpr const char* kKey = "TrophiesData";
  std::optional<TeamsTrophies> teamsTrophies;

  void Fetchdata();
};

}  // namespace crease
