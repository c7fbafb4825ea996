/*
 * Writes the state of an innings onto the scoreboard and the two scorecards. The innings changes
 * first and is shown afterwards: ShowBall expects the report PlayBall has just returned, and
 * ShowOverEnd and ShowReset read the numbers that EndOver and Reset leave behind. Nearly all text
 * goes through the Show helpers, which skip a null label, so a scene may leave labels unset. The
 * match rules stay in Innings; only label choice and wording are decided here.
 */
#include "game/match/ScoreboardView.h"

#include <cstddef>
#include <string_view>

#include "engine/GameObject.h"
#include "game/match/BowlingFigures.h"

namespace crease {

namespace {

std::string ToText(int value) {
  return std::to_string(value);
}
std::string ToText(std::string_view value) {
  return std::string(value);
}

// Fills "{0}", "{1}", ... of one of the board's texts; the texts keep their exact spacing.
template <class... Args>
std::string Format(std::string_view pattern, const Args&... args) {
  const std::array<std::string, sizeof...(Args)> parts{ToText(args)...};
  std::string out;
  for (std::size_t i = 0; i < pattern.size(); ++i) {
    // A placeholder is exactly three characters with a single digit between the braces. "{0} {1}"
    // with 4 and "Runs" gives "4 Runs".
    if (pattern[i] == '{' && i + 2 < pattern.size() && pattern[i + 2] == '}') {
      const auto index = static_cast<std::size_t>(pattern[i + 1] - '0');
      // A character below '0' wraps to a huge unsigned index, so this one test rejects it as well
      // as a number with no argument; the text is then copied as it stands.
      if (index < parts.size()) {
        out += parts[index];
        // Together with the loop's own increment this steps over all three characters. Inserted
        // text is never scanned again, so braces in an argument stay as they are.
        i += 2;
        continue;
      }
    }
    out += pattern[i];
  }
  return out;
}

void Show(Text* label, std::string text) {
  if (label != nullptr) {
    label->text = std::move(text);
  }
}
void Show(Text* label, int value) {
  Show(label, std::to_string(value));
}

void SetShown(Text* label, bool shown) {
  if (label != nullptr) {
    label->gameObject()->SetActive(shown);
  }
}

template <std::size_t N>
Text* Entry(const std::array<Text*, N>& column, int slot) {
  // A slot outside the column gives null, which Show ignores, so callers need no range check of
  // their own.
  return slot >= 0 && slot < static_cast<int>(N) ? column[static_cast<std::size_t>(slot)] : nullptr;
}

}  // namespace

void ScoreboardView::ShowDice(int battingDie, int bowlingDie) {
  Show(board.battingDieText, battingDie);
  Show(board.bowlingDieText, bowlingDie);
}

// Must run after PlayBall and before EndOver: the sixth ball is recognised by ballsThisOver still
// being 6, and EndOver sets it back to 0.
void ScoreboardView::ShowBall(const Innings& innings, const BallReport& ball) {
  Text* mark = Entry(board.perBallText, ball.slot);
  switch (ball.result.kind) {
    case BallKind::Runs:
      Show(board.scoreText, innings.score);
      Show(mark, ball.result.runs);
      Show(board.perBallStatus, Format("{0} {1}", ball.result.runs, "Runs"));
      break;
    case BallKind::Dot:
      Show(mark, "D");
      Show(board.perBallStatus, "Dot Ball");
      break;
    case BallKind::Wicket:
      Show(board.wicketText, innings.wickets);
      Show(mark, "W");
      Show(board.perBallStatus, "Wicket");
      break;
  }
  // The sixth ball leaves the status line alone, since PlayBall did not update these numbers for
  // it; ShowOverEnd puts the run rate there.
  if (!ball.overComplete) {
    if (innings.target == 0) {
      Show(board.runsStatus, Format("{0} {1}", "Projected Score", innings.projectedScore));
    } else if (innings.target >= 1) {
      // The number after "RRR" is the runs still needed, not a rate.
      Show(board.runsStatus, Format("{0} {1}", "RRR", innings.runsNeeded));
    }
  }
  if (ball.bowlingRow >= 0 && ball.bowlingRow < kBowlingRows) {
    const auto row = static_cast<std::size_t>(ball.bowlingRow);
    // PlayBall has already added this ball, so the figures include it: a bowler's seventh ball
    // shows "1.1" overs.
    const BowlerFigures f = innings.bowling.Of(ball.bowlingRow);
    Show(bowlingCard.bowlerRuns[row], f.runs);
    Show(bowlingCard.bowlerWickets[row], f.wickets);
    Show(bowlingCard.bowlerOvers[row], OversText(f.balls));
  }
  // After the sixth ball of the first over this reads "0 . 6" until ShowOverEnd replaces it with
  // one over and no balls.
  if (ball.counted) {
    Show(board.oversAndBallsText, Format("{0} {1} {2}", innings.oversDone, ".", innings.ballsThisOver));
  }

  const bool overEnds = innings.ballsThisOver == kBallsPerOver;
  switch (ball.result.kind) {
    case BallKind::Dot:
      // A dot adds no runs, so the batsmen's labels change only when the over's end swaps the
      // strike.
      if (ball.overComplete) {
        ShowBothBatsmen(innings);
      }
      break;
    case BallKind::Runs:
      ShowBothBatsmen(innings);
      break;
    case BallKind::Wicket:
      // Nobody came in, so the names and scores of the last pair stay on the board.
      if (ball.allOut) {
        break;
      }
      ShowBatsmenNames(innings);
      // The new batsman's score is written as a literal 0 because his row number still points at
      // the dismissed batsman until the next ball. If row 0 is out on the sixth ball with row 1 at
      // the other end, the swap makes strikerRow 1, whose runs are right, and leaves nonStrikerRow
      // at 0.
      if (overEnds) {
        Show(board.nonStrikerScoreText, "0");  // the new batsman, now at the other end
        Show(board.strikerScoreText, innings.RunsOf(innings.strikerRow));
      } else {
        Show(board.strikerScoreText, "0");
      }
      break;
  }
  ShowBattingCard(innings);
}

// Call after EndOver, which counts the over and sets the run rate. The rate is a whole number: 45
// runs after 6 overs shows 7.
void ScoreboardView::ShowOverEnd(const Innings& innings) {
  for (Text* mark : board.perBallText) {
    Show(mark, "0");
  }
  Show(board.oversAndBallsText, Format("{0}    {1}   {2}", innings.oversDone, ".", innings.ballsThisOver));
  Show(board.runsStatus, Format("{0}            {1}", "Run Rate", innings.runRate));
}

void ScoreboardView::ShowReset(const Innings& innings) {
  Show(board.battingDieText, "0");
  Show(board.bowlingDieText, "0");
  Show(board.runsStatus, Format("{0},{1}", "Run Rate", innings.runRate));
  Show(board.scoreText, innings.score);
  Show(board.wicketText, innings.wickets);
  Show(board.oversAndBallsText, Format("{0}    {1}     {2}", innings.oversDone, ".", innings.ballsThisOver));
  // Both batsmen's labels take the ball count: at a reset it is 0, the start of two new batsmen.
  Show(board.nonStrikerScoreText, innings.ballsThisOver);
  Show(board.strikerScoreText, innings.ballsThisOver);
  for (std::size_t slot = 0; slot < board.perBallText.size(); ++slot) {
    Show(board.perBallText[slot], innings.overRuns[slot]);
  }
}

// The bowling columns are written as zeros directly, but the batting card is read from the
// innings, so its figures must be cleared by ResetCards first.
void ScoreboardView::ShowCardsReset(const Innings& innings) {
  for (std::size_t r = 0; r < static_cast<std::size_t>(kBowlingRows); ++r) {
    Show(bowlingCard.bowlerWickets[r], "0");
    Show(bowlingCard.bowlerOvers[r], "0");
    Show(bowlingCard.bowlerRuns[r], "0");
  }
  ShowBattingCard(innings);
}

void ScoreboardView::ShowBattingCard(const Innings& innings) {
  for (std::size_t r = 0; r < static_cast<std::size_t>(kBattingRows); ++r) {
    const BatsmanFigures& f = innings.batting[r];
    Show(battingCard.runs[r], f.runs);
    Show(battingCard.balls[r], f.balls);
    Show(battingCard.four[r], f.fours);
    Show(battingCard.six[r], f.sixes);
  }
}

void ScoreboardView::ShowTarget(int target) {
  SetShown(board.targetScoreText, true);
  Show(board.targetScoreText, target);
}

// Deactivates the label's object and keeps its text; ShowTarget activates it again before writing
// the new number.
void ScoreboardView::HideTarget() {
  SetShown(board.targetScoreText, false);
}

void ScoreboardView::ShowTotalOvers(int overs) {
  Show(board.totalOversText, overs);
}

void ScoreboardView::ShowBattingTeam(const std::string& team) {
  Show(board.teamNameText, team);
}

void ScoreboardView::ShowFlags(const Sprite* batting, const Sprite* bowling) {
  // A null sprite, as TeamFlags::Find returns for a team without a flag, keeps the picture already
  // there.
  if (board.teamBatting != nullptr && batting != nullptr) {
    board.teamBatting->sprite = batting;
  }
  if (board.teamBowling != nullptr && bowling != nullptr) {
    board.teamBowling->sprite = bowling;
  }
}

void ScoreboardView::ShowSides(const Innings& innings, const std::array<const Sprite*, kBattingRows>& roles,
                               int bowlers) {
  for (std::size_t r = 0; r < static_cast<std::size_t>(kBattingRows); ++r) {
    Show(battingCard.batsmanName[r], innings.battingOrder[r]);
    if (Image* icon = battingCard.roleIcon[r]; icon != nullptr && roles[r] != nullptr) {
      icon->sprite = roles[r];
    }
  }
  for (std::size_t r = 0; r < static_cast<std::size_t>(kBowlingRows); ++r) {
    Show(bowlingCard.bowlerName[r], innings.bowlers[r]);
    if (GameObject* row = bowlingCard.rows[r]; row != nullptr) {
      // Rows are hidden as well as shown, so the card can shrink again: with 4 bowlers, rows 0 to
      // 3 appear and row 4 disappears.
      row->SetActive(static_cast<int>(r) < bowlers);
    }
  }
  // Calling an empty std::function throws, so a scene that sets no fitCard is skipped here.
  if (bowlingCard.fitCard) {
    bowlingCard.fitCard(bowlers);
  }
  ShowBatsmenNames(innings);
}

void ScoreboardView::ShowBatsmenNames(const Innings& innings) {
  Show(board.strikerNameText, innings.striker);
  Show(board.nonStrikerNameText, innings.nonStriker);
}

bool ScoreboardView::ShowsBatting(const std::string& team) const {
  // The label's text is itself the record of who bats, so the answer follows the last
  // ShowBattingTeam call; without a label it is false for every team.
  return board.teamNameText != nullptr && board.teamNameText->text == team;
}

void ScoreboardView::ShowBothBatsmen(const Innings& innings) {
  ShowBatsmenNames(innings);
  Show(board.strikerScoreText, innings.RunsOf(innings.strikerRow));
  Show(board.nonStrikerScoreText, innings.RunsOf(innings.nonStrikerRow));
}

}  // namespace crease
