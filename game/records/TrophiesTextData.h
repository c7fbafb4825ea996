// One row of a team list with trophy counts: the label and the team it shows.
#pragma once

#include <string>

#include "engine/ui/Graphic.h"

namespace crease {

struct TrophiesTextData {
  Text* TeamText = nullptr;
  std::string TeamName;  // exact, case-sensitive team name
};

}  // namespace crease
