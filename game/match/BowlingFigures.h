// The bowling side's figures in an innings: one entry per bowler, each over's runs and wickets
// added to the bowler who bowled it. Any number of overs: the bowlers take their overs in turn.
#pragma once

#include <string>
#include <vector>

namespace crease {

struct BowlerFigures {
  int balls = 0;
  int runs = 0;
  int wickets = 0;
};

class BowlingFigures {
 public:
  // The bowler (counted from 0) of over `over` (counted from 0) when `bowlers` take turns.
  static int BowlerOfOver(int over, int bowlers);

  void AddBall(int bowler, int runs, bool wicket);
  // A bowler who has not bowled yet has no figures.
  BowlerFigures Of(int bowler) const;
  // A bowler's figures as they stand, for an innings set up part way through.
  void Set(int bowler, BowlerFigures figures);
  void Clear() { figures_.clear(); }

 private:
  std::vector<BowlerFigures> figures_;
};

// Overs as the card shows them: "0.1" to "0.5", "1" after six balls, then "1.1" and on.
std::string OversText(int balls);

}  // namespace crease
