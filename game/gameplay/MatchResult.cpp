/*
 * Derives the winner and the margin from a MatchOutcome on every call, so no verdict is stored
 * that could disagree with the totals. The recorder fills that outcome in two steps, and
 * FirstInningsEnded has to come first because the chase's Innings no longer supplies the first
 * side's wickets.
 */
#include "game/gameplay/MatchResult.h"

namespace crease {

namespace {
std::string Count(int n, const char* one, const char* many) {
  return std::to_string(n) + " " + (n == 1 ? one : many);
}
}  // namespace

std::string TotalText(const InningsTotal& total) {
  const std::string score = total.wickets >= kWicketsInHand
                                ? std::to_string(total.runs) + " all out"
                                : std::to_string(total.runs) + "/" + std::to_string(total.wickets);
  return total.team.empty() ? score : total.team + " " + score;
}

bool ChaseWon(const MatchOutcome& outcome) {
  return outcome.second.runs >= outcome.target;
}

bool UserWon(const MatchOutcome& outcome) {
  // The user wins by chasing successfully or by defending against a failed chase, so the two flags
  // must match.
  return ChaseWon(outcome) == outcome.userChased;
}

std::string MarginText(const MatchOutcome& outcome) {
  const std::string who = UserWon(outcome) ? "You won by " : "You lost by ";
  if (ChaseWon(outcome)) {
    const int inHand = kWicketsInHand - outcome.second.wickets;
    return who + Count(inHand > 0 ? inHand : 0, "wicket", "wickets");
  }
  // Never negative here: a failed chase has at most target - 1 runs, which is the first side's
  // total.
  const int runs = outcome.first.runs - outcome.second.runs;
  if (runs == 0) {
    return "Scores level: a tie goes to the side that batted first";
  }
  return who + Count(runs, "run", "runs");
}

void MatchResultRecorder::FirstInningsEnded(int wickets) {
  firstWickets_ = wickets;
  last.decided = false;
}

void MatchResultRecorder::ChaseDecided(const Innings& chase, const std::string& chasing,
                                       const std::string& defending, bool userChased) {
  last.decided = true;
  last.target = chase.target;
  // A target of 53 gives back a first total of 52, so this must run before the controller's
  // ClearTarget zeroes the target.
  last.first = {defending, chase.target - 1, firstWickets_};
  last.second = {chasing, chase.score, chase.wickets};
  last.userChased = userChased;
}

}  // namespace crease
