// The labels and images of the gameplay scoreboard and the two scorecards, as the scene builder
// sets them. The objects' own names are the scene builder's (MatchScene.cpp); a field is named
// for what it shows. Only ScoreboardView writes them.
#pragma once

#include <array>
#include <functional>

#include "engine/ui/Graphic.h"
#include "game/match/Innings.h"

namespace crease {

struct ScoreboardLabels {
  Text* strikerScoreText = nullptr;
  Text* wicketText = nullptr;
  Text* nonStrikerScoreText = nullptr;
  Text* scoreText = nullptr;
  Text* teamNameText = nullptr;     // the batting team's name
  Text* targetScoreText = nullptr;  // shown from the innings break until the match is decided
  Text* strikerNameText = nullptr;
  Text* nonStrikerNameText = nullptr;
  Text* totalOversText = nullptr;
  std::array<Text*, kBallsPerOver> perBallText{};  // runs, "D" or "W" per ball of the over
  Text* battingDieText = nullptr;                  // the batting die, whoever rolled it
  Text* bowlingDieText = nullptr;                  // the bowling die
  Text* oversAndBallsText = nullptr;
  Text* runsStatus = nullptr;
  Text* perBallStatus = nullptr;
  Image* teamBatting = nullptr;
  Image* teamBowling = nullptr;
};

struct BattingCardLabels {
  using Column = std::array<Text*, kBattingRows>;
  Column balls{};
  Column runs{};
  Column four{};
  Column six{};
  Column strikeRate{};  // never written: the column is not shown
  Column batsmanName{};
  std::array<Image*, kBattingRows> roleIcon{};  // each batsman's role icon
};

struct BowlingCardLabels {
  using Column = std::array<Text*, kBowlingRows>;
  Column bowlerName{};
  Column bowlerOvers{};
  Column bowlerWickets{};
  Column bowlerRuns{};
  std::array<GameObject*, kBowlingRows> rows{};  // one per bowler, shown for the bowlers of the match
  std::function<void(int rows)> fitCard;         // sizes the card to that many rows
};

}  // namespace crease
