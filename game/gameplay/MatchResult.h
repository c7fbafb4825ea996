// What a decided match comes to, in words for the result panels: both sides' totals and the
// margin ("You won by 12 runs", "You lost by 3 wickets"). A chase that ends level goes to the side
// that batted first, and the panel says so.
//
// MatchResultRecorder is told by the match: at the innings break it notes the first innings'
// wickets, and when the chase is decided it notes both totals, before the result panel (held until
// the last ball has been acted out) is asked for.
#pragma once

#include <string>

#include "engine/Component.h"
#include "game/match/Innings.h"

namespace crease {

struct InningsTotal {
  std::string team;
  int runs = 0;
  int wickets = 0;
};

struct MatchOutcome {
  InningsTotal first;   // the side that batted first
  InningsTotal second;  // the side that chased
  int target = 0;       // first.runs + 1
  bool userChased = false;
  bool decided = false;
};

inline constexpr int kWicketsInHand = 10;  // an innings is all out at ten wickets

// "Harbour Gulls 52/3", "Quarry Foxes 40 all out".
std::string TotalText(const InningsTotal& total);
// Whether the chasing side reached its target.
bool ChaseWon(const MatchOutcome& outcome);
bool UserWon(const MatchOutcome& outcome);
// The margin from the user's side: "You won by 12 runs", "You lost by 1 wicket", or for a tie
// "Scores level: a tie goes to the side that batted first".
std::string MarginText(const MatchOutcome& outcome);

class MatchResultRecorder : public Component {
 public:
  MatchOutcome last;  // the last decided match of this scene

  // The first innings has ended with `wickets` down; the chase begins.
  void FirstInningsEnded(int wickets);
  // The chase has been decided: `chase` still holds its target. `chasing` batted second against
  // `defending`.
  void ChaseDecided(const Innings& chase, const std::string& chasing, const std::string& defending,
                    bool userChased);

 private:
  int firstWickets_ = 0;
};

}  // namespace crease
