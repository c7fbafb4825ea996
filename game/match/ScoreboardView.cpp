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
    if (pattern[i] == '{' && i + 2 < pattern.size() && pattern[i + 2] == '}') {
      const auto index = static_cast<std::size_t>(pattern[i + 1] - '0');
      if (index < parts.size()) {
        out += parts[index];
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
  return slot >= 0 && slot < static_cast<int>(N) ? column[static_cast<std::size_t>(slot)] : nullptr;
}

}  // namespace

void ScoreboardView::ShowDice(int battingDie, int bowlingDie) {
  Show(board.Playernum, battingDie);
  Show(board.AInum, bowlingDie);
}

void ScoreboardView::ShowBall(const Innings& innings, const BallReport& ball) {
  Text* mark = Entry(board.perballtext, ball.slot);
  switch (ball.result.kind) {
    case BallKind::Runs:
      Show(board.Scoretext, innings.score);
      Show(mark, ball.result.runs);
      Show(board.PerBallStatus, Format("{0} {1}", ball.result.runs, "Runs"));
      break;
    case BallKind::Dot:
      Show(mark, "D");
      Show(board.PerBallStatus, "Dot Ball");
      break;
    case BallKind::Wicket:
      Show(board.wickettext, innings.wickets);
      Show(mark, "W");
      Show(board.PerBallStatus, "Wicket");
      break;
  }
  if (!ball.overComplete) {
    if (innings.target == 0) {
      Show(board.Runs_Status, Format("{0} {1}", "Projected Score", innings.projectedScore));
    } else if (innings.target >= 1) {
      // The number after "RRR" is the runs still needed, not a rate.
      Show(board.Runs_Status, Format("{0} {1}", "RRR", innings.runsNeeded));
    }
  }
  if (ball.bowlingRow >= 0 && ball.bowlingRow < kBowlingRows) {
    const auto row = static_cast<std::size_t>(ball.bowlingRow);
    const BowlerFigures f = innings.bowling.Of(ball.bowlingRow);
    Show(bowlingCard.bowlers_runs[row], f.runs);
    Show(bowlingCard.bowlers_wickets[row], f.wickets);
    Show(bowlingCard.bowlers_overs[row], OversText(f.balls));
  }
  if (ball.counted) {
    Show(board.Overballs, Format("{0} {1} {2}", innings.oversDone, ".", innings.ballsThisOver));
  }

  const bool overEnds = innings.ballsThisOver == kBallsPerOver;
  switch (ball.result.kind) {
    case BallKind::Dot:
      if (ball.overComplete) {
        ShowBothBatsmen(innings);
      }
      break;
    case BallKind::Runs:
      ShowBothBatsmen(innings);
      break;
    case BallKind::Wicket:
      if (ball.allOut) {
        break;
      }
      ShowBatsmenNames(innings);
      if (overEnds) {
        Show(board.NonStrikerscoretext, "0");  // the new batsman, now at the other end
        Show(board.strikerscoretext, innings.RunsOf(innings.strikerRow));
      } else {
        Show(board.strikerscoretext, "0");
      }
      break;
  }
  ShowBattingCard(innings);
}

void ScoreboardView::ShowOverEnd(const Innings& innings) {
  for (Text* mark : board.perballtext) {
    Show(mark, "0");
  }
  Show(board.Overballs, Format("{0}    {1}   {2}", innings.oversDone, ".", innings.ballsThisOver));
  Show(board.Runs_Status, Format("{0}            {1}", "Run Rate", innings.runRate));
}

void ScoreboardView::ShowReset(const Innings& innings) {
  Show(board.Playernum, "0");
  Show(board.AInum, "0");
  Show(board.Runs_Status, Format("{0},{1}", "Run Rate", innings.runRate));
  Show(board.Scoretext, innings.score);
  Show(board.wickettext, innings.wickets);
  Show(board.Overballs, Format("{0}    {1}     {2}", innings.oversDone, ".", innings.ballsThisOver));
  // Both batsmen's labels take the ball count: at a reset it is 0, the start of two new batsmen.
  Show(board.NonStrikerscoretext, innings.ballsThisOver);
  Show(board.strikerscoretext, innings.ballsThisOver);
  for (std::size_t slot = 0; slot < board.perballtext.size(); ++slot) {
    Show(board.perballtext[slot], innings.overRuns[slot]);
  }
}

void ScoreboardView::ShowCardsReset(const Innings& innings) {
  for (std::size_t r = 0; r < static_cast<std::size_t>(kBowlingRows); ++r) {
    Show(bowlingCard.bowlers_wickets[r], "0");
    Show(bowlingCard.bowlers_overs[r], "0");
    Show(bowlingCard.bowlers_runs[r], "0");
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
  SetShown(board.targetscoretext, true);
  Show(board.targetscoretext, target);
}

void ScoreboardView::HideTarget() {
  SetShown(board.targetscoretext, false);
}

void ScoreboardView::ShowTotalOvers(int overs) {
  Show(board.totalovertext, overs);
}

void ScoreboardView::ShowBattingTeam(const std::string& team) {
  Show(board.teamnametext, team);
}

void ScoreboardView::ShowFlags(const Sprite* batting, const Sprite* bowling) {
  if (board.TeamBatting != nullptr && batting != nullptr) {
    board.TeamBatting->sprite = batting;
  }
  if (board.TeamBowling != nullptr && bowling != nullptr) {
    board.TeamBowling->sprite = bowling;
  }
}

void ScoreboardView::ShowSides(const Innings& innings, const std::array<const Sprite*, kBattingRows>& roles,
                               int bowlers) {
  for (std::size_t r = 0; r < static_cast<std::size_t>(kBattingRows); ++r) {
    Show(battingCard.batsmenname[r], innings.battingOrder[r]);
    if (Image* icon = battingCard.playerindentity[r]; icon != nullptr && roles[r] != nullptr) {
      icon->sprite = roles[r];
    }
  }
  for (std::size_t r = 0; r < static_cast<std::size_t>(kBowlingRows); ++r) {
    Show(bowlingCard.bowlers_name[r], innings.bowlers[r]);
    if (GameObject* row = bowlingCard.rows[r]; row != nullptr) {
      row->SetActive(static_cast<int>(r) < bowlers);
    }
  }
  if (bowlingCard.fitCard) {
    bowlingCard.fitCard(bowlers);
  }
  ShowBatsmenNames(innings);
}

void ScoreboardView::ShowBatsmenNames(const Innings& innings) {
  Show(board.Strikernametext, innings.striker);
  Show(board.NonStrikernametext, innings.nonStriker);
}

bool ScoreboardView::ShowsBatting(const std::string& team) const {
  return board.teamnametext != nullptr && board.teamnametext->text == team;
}

void ScoreboardView::ShowBothBatsmen(const Innings& innings) {
  ShowBatsmenNames(innings);
  Show(board.strikerscoretext, innings.RunsOf(innings.strikerRow));
  Show(board.NonStrikerscoretext, innings.RunsOf(innings.nonStrikerRow));
}

}  // namespace crease
