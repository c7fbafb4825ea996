// One scripted ball of the tutorial.
#pragma once

#include <string>

#include "game/hub/Enums.h"

namespace crease {

struct Tutorial {
  std::string Name;       // the step's label; not shown
  std::string guideText;  // shown while this ball is rolled
  int userFace = 1;       // the face the user's die shows, 1 to 6
  int computerFace = 1;   // the face the computer's die shows, 1 to 6
  BatsmanEnums BatsmenState = BatsmanEnums::Dot;
  BowlerEnum bowler = BowlerEnum::Medium;
};

}  // namespace crease
