// The state of an innings and what one ball, the end of an over and the innings break do to it:
// score, wickets, the over's balls, the two batsmen at the crease and both cards' figures. It
// holds no labels and knows no time; the gameplay controller shows it on the board and runs the
// over's end half a second after the sixth ball.
#pragma once

#include <array>
#include <cstddef>
#include <string>

#include "game/hub/Enums.h"
#include "game/hub/InningsSummary.h"
#include "game/match/Ball.h"
#include "game/match/BowlingFigures.h"

namespace crease {

inline constexpr int kBallsPerOver = 6;
inline constexpr int kBattingRows = 11;
inline constexpr int kBowlingRows = 5;           // room for the bowlers of the longest match
inline constexpr std::size_t kSquadBowlers = 4;  // the squad's own bowlers come first, then a part-timer
inline constexpr int kMostOversPerBowler = 4;    // a fifth of a 20-over innings

// How many bowlers share an innings of `gameOvers` overs, taking the overs in turn: the squad's
// four, and the part-timer too once four would have to bowl more than four overs each.
int BowlersFor(int gameOvers);
inline constexpr int kAllOutWickets = 10;

struct BatsmanFigures {
  int balls = 0;  // balls faced, dots and the dismissal ball included
  int runs = 0;
  int fours = 0;  // scoring balls with a batting die of 4
  int sixes = 0;
};

// What one ball did.
struct BallReport {
  BallResult result;
  int slot = 0;               // the ball's place in the over, before it was counted
  bool overComplete = false;  // the over's sixth ball: its end is due
  bool counted = false;       // the over's ball count moved on
  bool allOut = false;        // a wicket with nobody left to come in
  BatsmanEnums action = BatsmanEnums::Dot;
  int bowlingRow = 0;  // the bowling card's row of the ball's bowler
};

class Innings {
 public:
  int score = 0;
  int wickets = 0;
  int target = 0;         // first-innings score + 1 during the chase; 0 otherwise
  int oversDone = 0;      // overs completed in the innings
  int ballsThisOver = 0;  // balls bowled in the current over, 0 to 6
  int bowlerIndex = 0;    // the bowler of the current over, counted from 0
  int runRate = 0;        // score / oversDone, set at each over's end
  int projectedScore = 0;
  int ballsRemaining = 0;   // balls left in the chase; nothing shows it
  int runsNeeded = 0;       // runs the chase still needs
  bool breakTaken = false;  // the current match has had its innings break
  int battingDie = 0;
  int bowlingDie = 0;
  std::array<int, kBallsPerOver> overRuns{};           // runs of each ball of the over
  std::array<std::string, kBattingRows> battingOrder;  // the batting card's names
  std::array<std::string, kBowlingRows> bowlers;       // the bowling card's names
  std::array<BatsmanFigures, kBattingRows> batting{};
  BowlingFigures bowling;  // by bowling card row
  std::string striker;
  std::string nonStriker;
  int strikerRow = 0;  // batting card row of the striker
  int nonStrikerRow = 0;

  // Resolves a ball: score, wickets, the over's slot, the status numbers, the bowler's and the
  // striker's figures, and the change of ends for odd runs, a wicket or the over's end.
  BallReport PlayBall(int battingDie, int bowlingDie, int gameOvers);
  // The delayed end of an over: its balls cleared, the over counted, the run rate.
  void EndOver();
  // The first innings is over: the chase's target is set and the next bowler is the first again.
  void TakeBreak();
  // A new innings' numbers (the target stays as the break set it).
  void Reset(int gameOvers);
  // Both cards' figures back to 0.
  void ResetCards();

  // At least one ball of this innings has been bowled.
  bool UnderWay() const { return oversDone > 0 || ballsThisOver > 0; }
  bool Chasing() const { return target >= 1; }
  int RunsOf(int row) const;
  int BowlingRow(int gameOvers) const {
    return BowlingFigures::BowlerOfOver(bowlerIndex, BowlersFor(gameOvers));
  }
  // The cards as they stand; the bowling card's rows of the bowlers who share the innings.
  InningsSummary Summary(int gameOvers) const;

 private:
  void LocateBatsmen();
  void ChangeEnds();
  bool SendInNextBatsman();
};

}  // namespace crease
