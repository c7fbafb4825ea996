// The gameplay scoreboard and the two scorecards: the only code that writes their labels. It
// shows an Innings; each moment of the innings has its own texts, with their exact spacing.
#pragma once

#include <string>

#include "engine/ui/Sprite.h"
#include "game/match/Innings.h"
#include "game/match/ScoreboardLabels.h"

namespace crease {

class ScoreboardView {
 public:
  ScoreboardLabels board;
  BattingCardLabels battingCard;
  BowlingCardLabels bowlingCard;

  // The two dice as numbers: the batting die on battingDieText, whoever rolled it.
  void ShowDice(int battingDie, int bowlingDie);
  // Everything one ball changes: score or wickets, the ball's slot and status, the line under the
  // score, the bowler's row, the ball count, the batsmen and the batting card.
  void ShowBall(const Innings& innings, const BallReport& ball);
  void ShowOverEnd(const Innings& innings);
  // A new innings' board: dice, run rate, score, wickets, the over and both batsmen at 0.
  void ShowReset(const Innings& innings);
  // Both cards at 0.
  void ShowCardsReset(const Innings& innings);
  void ShowBattingCard(const Innings& innings);
  void ShowTarget(int target);
  void HideTarget();
  void ShowTotalOvers(int overs);
  void ShowBattingTeam(const std::string& team);
  // A null flag leaves the image as it was.
  void ShowFlags(const Sprite* batting, const Sprite* bowling);
  // The batting order and the bowlers' names on the cards, the role icons, the two batsmen; the
  // bowling card shows a row for each of the innings' `bowlers`.
  void ShowSides(const Innings& innings, const std::array<const Sprite*, kBattingRows>& roles, int bowlers);
  void ShowBatsmenNames(const Innings& innings);
  // The user's team is batting exactly when the board names it.
  bool ShowsBatting(const std::string& team) const;

 private:
  void ShowBothBatsmen(const Innings& innings);
};

}  // namespace crease
