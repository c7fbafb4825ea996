// One ball decided by the two dice.
#pragma once

#include "game/hub/Enums.h"

namespace crease {

inline constexpr int kDotDie = 5;

enum class BallKind { Dot, Wicket, Runs };

struct BallResult {
  BallKind kind = BallKind::Dot;
  int runs = 0;  // the batting die on a scoring ball, 0 otherwise
};

// A batting 5 is a dot whatever the bowling die shows, even another 5; otherwise two equal dice
// are a wicket, and any other batting die scores its value.
constexpr BallResult ResolveBall(int battingDie, int bowlingDie) {
  if (battingDie == kDotDie) {
    return {BallKind::Dot, 0};
  }
  if (battingDie == bowlingDie) {
    return {BallKind::Wicket, 0};
  }
  return {BallKind::Runs, battingDie};
}

// What the batsman acts out: a four or a six for a scoring 4 or 6, runs for other scores.
constexpr BatsmanEnums BatsmanAction(int battingDie, int bowlingDie) {
  switch (ResolveBall(battingDie, bowlingDie).kind) {
    case BallKind::Dot:
      return BatsmanEnums::Dot;
    case BallKind::Wicket:
      return BatsmanEnums::Out;
    case BallKind::Runs:
      break;
  }
  return battingDie == 4 ? BatsmanEnums::Four : battingDie == 6 ? BatsmanEnums::Six : BatsmanEnums::Runs;
}

}  // namespace crease
