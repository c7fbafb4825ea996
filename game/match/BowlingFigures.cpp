/*
 * Keeps the bowlers' figures in a list that grows when a higher bowler index is first written, and
 * formats balls as overs. Negative indices are ignored on writing and read as zero figures.
 */
#include "game/match/BowlingFigures.h"

#include <cstddef>

#include "game/hub/Arithmetic.h"

namespace crease {

namespace {
constexpr int kBallsPerOver = 6;
}  // namespace

int BowlingFigures::BowlerOfOver(int over, int bowlers) {
  if (bowlers <= 0 || over < 0) {
    // Also keeps a zero count of bowlers away from the remainder below.
    return 0;
  }
  // With five bowlers, over 7 goes to bowler 2, both counted from 0.
  return over % bowlers;
}

void BowlingFigures::AddBall(int bowler, int runs, bool wicket) {
  if (bowler < 0) {
    return;
  }
  const auto index = static_cast<std::size_t>(bowler);
  if (index >= figures_.size()) {
    figures_.resize(index + 1);
  }
  BowlerFigures& f = figures_[index];
  f.balls = SaturatingAdd(f.balls, 1);
  f.runs = SaturatingAdd(f.runs, runs);
  f.wickets = SaturatingAdd(f.wickets, wicket ? 1 : 0);
}

// Replaces the figures, where AddBall accumulates.
void BowlingFigures::Set(int bowler, BowlerFigures figures) {
  if (bowler < 0) {
    return;
  }
  const auto index = static_cast<std::size_t>(bowler);
  if (index >= figures_.size()) {
    figures_.resize(index + 1);
  }
  figures_[index] = figures;
}

BowlerFigures BowlingFigures::Of(int bowler) const {
  return bowler >= 0 && static_cast<std::size_t>(bowler) < figures_.size()
             ? figures_[static_cast<std::size_t>(bowler)]
             : BowlerFigures{};
}

std::string OversText(int balls) {
  const int overs = balls / kBallsPerOver;
  const int rest = balls % kBallsPerOver;
  if (balls <= 0) {
    return "0";
  }
  // The digit after the point counts balls, not tenths: 9 balls give "1.3".
  return rest == 0 ? std::to_string(overs) : std::to_string(overs) + "." + std::to_string(rest);
}

}  // namespace crease
