#include "game/match/Innings.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <utility>

#include "game/hub/Arithmetic.h"

namespace crease {

namespace {
std::size_t Row(int row) {
  return static_cast<std::size_t>(row);
}
bool IsRow(int row, int rows) {
  return row >= 0 && row < rows;
}
}  // namespace

int BowlersFor(int gameOvers) {
  const int needed = gameOvers / kMostOversPerBowler + (gameOvers % kMostOversPerBowler > 0 ? 1 : 0);
  return std::clamp(needed, static_cast<int>(kSquadBowlers), kBowlingRows);
}

int Innings::RunsOf(int row) const {
  return IsRow(row, kBattingRows) ? batting[Row(row)].runs : 0;
}

BallReport Innings::PlayBall(int bat, int bowl, int gameOvers) {
  battingDie = bat;
  bowlingDie = bowl;
  BallReport report;
  report.result = ResolveBall(bat, bowl);
  report.action = BatsmanAction(bat, bowl);
  report.slot = ballsThisOver;
  report.overComplete = ballsThisOver == kBallsPerOver - 1;
  const bool runs = report.result.kind == BallKind::Runs;
  const bool wicket = report.result.kind == BallKind::Wicket;

  if (runs) {
    score = SaturatingAdd(score, report.result.runs);
    if (IsRow(report.slot, kBallsPerOver)) {
      overRuns[Row(report.slot)] = report.result.runs;
    }
  }
  if (wicket) {
    wickets = SaturatingAdd(wickets, 1);
  }
  // The status numbers of the first five balls; the over's end gives the run rate after the sixth.
  if (!report.overComplete) {
    if (target == 0) {
      // The over count is subtracted once, not multiplied: the board's own projection.
      projectedScore = Clamp32(static_cast<std::int64_t>(score) +
                               static_cast<std::int64_t>(runRate) * gameOvers - oversDone);
    } else if (target >= 1) {
      ballsRemaining = Clamp32(static_cast<std::int64_t>(ballsRemaining) - 1);
      runsNeeded = Clamp32(static_cast<std::int64_t>(target) - score);
    }
  }
  report.bowlingRow = BowlingRow(gameOvers);
  bowling.AddBall(report.bowlingRow, report.result.runs, wicket);
  if (ballsThisOver != kBallsPerOver) {
    ++ballsThisOver;
    report.counted = true;
  }

  // The striker faced the ball: his figures first, then the change of ends.
  LocateBatsmen();
  if (IsRow(strikerRow, kBattingRows)) {
    BatsmanFigures& f = batting[Row(strikerRow)];
    f.balls = SaturatingAdd(f.balls, 1);
    if (report.action == BatsmanEnums::Four) {
      f.fours = SaturatingAdd(f.fours, 1);
    }
    if (report.action == BatsmanEnums::Six) {
      f.sixes = SaturatingAdd(f.sixes, 1);
    }
    f.runs = SaturatingAdd(f.runs, report.result.runs);
  }
  const bool overEnds = ballsThisOver == kBallsPerOver;
  switch (report.result.kind) {
    case BallKind::Dot:
      if (report.overComplete) {
        ChangeEnds();
      }
      break;
    case BallKind::Runs:
      // Odd runs off the sixth ball and the over's end cancel out: the striker keeps the strike.
      if ((bat == 1 || bat == 3) != overEnds) {
        ChangeEnds();
      }
      break;
    case BallKind::Wicket:
      report.allOut = !SendInNextBatsman();
      if (!report.allOut && overEnds) {
        ChangeEnds();
      }
      break;
  }
  return report;
}

// Every row is visited, so with a name on two rows the later row wins; a name on no row (or no
// name: a card without a side) leaves the row number as it was.
void Innings::LocateBatsmen() {
  for (int row = 0; row < kBattingRows; ++row) {
    const std::string& name = battingOrder[Row(row)];
    if (!name.empty() && name == striker) {
      strikerRow = row;
    }
    if (!name.empty() && name == nonStriker) {
      nonStrikerRow = row;
    }
  }
}

void Innings::ChangeEnds() {
  std::swap(striker, nonStriker);
  std::swap(strikerRow, nonStrikerRow);
}

// Ten wickets end the innings, as in cricket: the card has no twelfth batsman to send in. The row
// numbers still name the dismissed batsman's row; the next ball finds both by name.
bool Innings::SendInNextBatsman() {
  const int next = std::max(strikerRow, nonStrikerRow) + 1;
  if (wickets >= kAllOutWickets || !IsRow(next, kBattingRows)) {
    return false;
  }
  striker = battingOrder[Row(next)];
  return true;
}

void Innings::EndOver() {
  overRuns.fill(0);
  ballsThisOver = 0;
  oversDone = SaturatingAdd(oversDone, 1);
  runRate = oversDone != 0 ? score / oversDone : 0;
}

void Innings::TakeBreak() {
  target = SaturatingAdd(score, 1);
  breakTaken = true;
  bowlerIndex = 0;
}

void Innings::Reset(int gameOvers) {
  runRate = 0;
  runsNeeded = 0;
  wickets = 0;
  bowlerIndex = 0;
  ballsThisOver = 0;
  oversDone = 0;
  score = 0;
  ballsRemaining = Clamp32(static_cast<std::int64_t>(gameOvers) * kBallsPerOver);
  overRuns.fill(0);
}

void Innings::ResetCards() {
  batting.fill(BatsmanFigures{});
  bowling.Clear();
}

InningsSummary Innings::Summary(int gameOvers) const {
  InningsSummary s;
  for (std::size_t r = 0; r < battingOrder.size(); ++r) {
    const BatsmanFigures& f = batting[r];
    s.batting.push_back({battingOrder[r], f.runs, f.balls, f.fours, f.sixes});
  }
  const auto rows = static_cast<std::size_t>(BowlersFor(gameOvers));
  for (std::size_t r = 0; r < rows && r < bowlers.size(); ++r) {
    const BowlerFigures f = bowling.Of(static_cast<int>(r));
    s.bowling.push_back({bowlers[r], f.runs, f.wickets});
  }
  s.score = score;
  return s;
}

}  // namespace crease
