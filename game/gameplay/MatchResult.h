// What a decided match comes to, in words for the result panels: both sides' totals and the
// margin ("You won by 12 runs", "You lost by 3 wickets"). A chase that ends level goes to the side
// that batted first, and the panel says so.
//
// MatchResultRecorder listens to the panel requests the match makes: at the innings break it notes
// the first innings' wickets, and when the chase is decided it notes both totals, before the
// result panel (held until the last ball has been acted out) opens on them.
#pragma once

#include <string>

#include "engine/Component.h"
#include "game/hub/Panels.h"

namespace crease {

class GameplayController;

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
  GameplayController* psl = nullptr;
  MatchOutcome last;  // the last decided match of this scene

  void OnEnable() override;
  void OnDisable() override;
  void Requested(Panels panel);

 private:
  int firstWickets_ = 0;
  bool chasing_ = false;  // the innings break has been seen; the next request decides the match
};

}  // namespace crease
