// One goal of the missions screen: its target, the progress towards it, its bar, label and button,
// and what claiming it pays.
#pragma once

#include <string>
#include <vector>

#include "engine/json/Record.h"
#include "engine/ui/Graphic.h"

namespace crease {

struct Missions {
  std::string name;              // as authored; also the name its claim is stored under
  Image* progressBar = nullptr;  // fill amount shows the progress
  Button* button = nullptr;      // usable once the goal is reached and not yet claimed
  int targetAmount = 0;
  int currentAmount = 0;       // recomputed for entries 0-3 and 6-8, authored for the others
  Text* targetText = nullptr;  // the progress number while below the goal
  int rewardCoins = 0;
  int rewardGems = 0;
  Text* buttonText = nullptr;  // the button's label: "Claim" or "Claimed"
};

// The names of the missions already claimed, stored under "MissionsClaimed".
struct MissionsClaimed {
  std::vector<std::string> names;
  CREASE_RECORD(MissionsClaimed, names)
};

}  // namespace crease
