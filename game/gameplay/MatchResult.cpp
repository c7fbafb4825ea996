/*
 * Puts a decided match into words and records the figures those words need. The recorder listens
 * on Loadpanels: the first request with a target set stores the first innings' wickets, and a
 * later result panel fills `last`. The text functions work only from the outcome passed to them.
 */
#include "game/gameplay/MatchResult.h"

#include "game/gameplay/GameplayController.h"
#include "game/hub/CurrentPlay.h"
#include "game/hub/EventSystem.h"

namespace crease {

namespace {
std::string Count(int n, const char* one, const char* many) {
  return std::to_string(n) + " " + (n == 1 ? one : many);
}
}  // namespace

std::string TotalText(const InningsTotal& total) {
  // Ten wickets replace the count: 40 for 10 reads "40 all out", 52 for 3 reads "52/3".
  const std::string score = total.wickets >= kWicketsInHand
                                ? std::to_string(total.runs) + " all out"
                                : std::to_string(total.runs) + "/" + std::to_string(total.wickets);
  return total.team.empty() ? score : total.team + " " + score;
}

bool ChaseWon(const MatchOutcome& outcome) {
  return outcome.second.runs >= outcome.target;
}

bool UserWon(const MatchOutcome& outcome) {
  // The user wins by chasing successfully or by defending, so both flags true or both false is a
  // win.
  return ChaseWon(outcome) == outcome.userChased;
}

std::string MarginText(const MatchOutcome& outcome) {
  const std::string who = UserWon(outcome) ? "You won by " : "You lost by ";
  if (ChaseWon(outcome)) {
    const int inHand = kWicketsInHand - outcome.second.wickets;
    return who + Count(inHand > 0 ? inHand : 0, "wicket", "wickets");
  }
  // Never negative here: the chase fell short of a target one above the first total, so zero means
  // a tie.
  const int runs = outcome.first.runs - outcome.second.runs;
  if (runs == 0) {
    return "Scores level: a tie goes to the side that batted first";
  }
  return who + Count(runs, "run", "runs");
}

void MatchResultRecorder::OnEnable() {
  EventSystem::Loadpanels.Subscribe(this, &MatchResultRecorder::Requested);
}

void MatchResultRecorder::OnDisable() {
  EventSystem::Loadpanels.Unsubscribe(this, &MatchResultRecorder::Requested);
}

void MatchResultRecorder::Requested(Panels panel) {
  if (psl == nullptr || psl->innings.target < 1) {
    return;
  }
  const Innings& innings = psl->innings;
  // The wickets are kept now because the innings counts them afresh for the chase.
  if (!chasing_) {
    // The first request with a target set is the innings break's summary.
    firstWickets_ = innings.wickets;
    chasing_ = true;
    last.decided = false;
    return;
  }
  if (panel != Panels::summary && panel != Panels::Won && panel != Panels::Loss) {
    return;
  }
  // The chase has been decided; the target is still set until the match logic clears it.
  chasing_ = false;
  last.decided = true;
  last.target = innings.target;
  // The target is the first score plus one, so a target of 53 gives back 52.
  last.first = {CurrentPlay::bowlingTeam, innings.target - 1, firstWickets_};
  last.second = {CurrentPlay::battingTeam, innings.score, innings.wickets};
  // Without the empty check, two unset names would match and count as the user chasing.
  last.userChased = !CurrentPlay::battingTeam.empty() && CurrentPlay::battingTeam == psl->myTeam;
}

}  // namespace crease
