// The gameplay scoreboard: references to the labels and flags of the gameplay panel, set by the
// scene. Nothing here owns the objects.
#pragma once

#include <array>

#include "engine/ui/Graphic.h"

namespace crease {

constexpr int kBallsPerOver = 6;

struct GamePlayText {
  Text* strikerscoretext = nullptr;
  Text* wickettext = nullptr;
  Text* NonStrikerscoretext = nullptr;
  Text* Scoretext = nullptr;
  Text* teamnametext = nullptr;     // also tells the result logic which side bats
  Text* targetscoretext = nullptr;  // shown from the innings break until the match is decided
  Text* Strikernametext = nullptr;
  Text* NonStrikernametext = nullptr;
  Text* totalovertext = nullptr;
  std::array<Text*, kBallsPerOver> perballtext{};  // runs, "D" or "W" per ball of the over
  Text* Playernum = nullptr;                       // the batting die, whoever rolled it
  Text* AInum = nullptr;                           // the bowling die
  Text* Overballs = nullptr;
  Text* Runs_Status = nullptr;
  Text* PerBallStatus = nullptr;
  Image* TeamBatting = nullptr;
  Image* TeamBowling = nullptr;
};

}  // namespace crease
