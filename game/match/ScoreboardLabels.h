// The labels and images of the gameplay scoreboard and the two scorecards, as the scene builder
// sets them. Each field is named after the scene object it refers to. Only ScoreboardView writes
// them.
#pragma once

#include <array>
#include <functional>

#include "engine/ui/Graphic.h"
#include "game/match/Innings.h"

namespace crease {

struct ScoreboardLabels {
  Text* strikerscoretext = nullptr;
  Text* wickettext = nullptr;
  Text* NonStrikerscoretext = nullptr;
  Text* Scoretext = nullptr;
  Text* teamnametext = nullptr;     // the batting team's name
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

struct BattingCardLabels {
  using Column = std::array<Text*, kBattingRows>;
  Column balls{};
  Column runs{};
  Column four{};
  Column six{};
  Column strikerate{};  // never written: the column is not shown
  Column batsmenname{};
  std::array<Image*, kBattingRows> playerindentity{};  // each batsman's role icon
};

struct BowlingCardLabels {
  using Column = std::array<Text*, kBowlingRows>;
  Column bowlers_name{};
  Column bowlers_overs{};
  Column bowlers_wickets{};
  Column bowlers_runs{};
  std::array<GameObject*, kBowlingRows> rows{};  // one per bowler, shown for the bowlers of the match
  std::function<void(int rows)> fitCard;         // sizes the card to that many rows
};

}  // namespace crease
