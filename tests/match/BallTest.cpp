// One ball's outcome from the two dice, the status line and the bowler's figures.
#include <limits>
#include <ostream>
#include <string>

#include "common/GameplayFixture.h"

namespace crease {
namespace {

using testing::GameplayTest;

struct OutcomeCase {
  const char* name;
  int elect;  // 1: the user bats, 2: the computer bats
  int bat;
  int bowl;
  const char* mark;    // the ball's label in the over
  const char* status;  // perBallStatus
  int runs;
  int wickets;
  BatsmanEnums outcome;
  const char* logLine;
  int fours;
  int sixes;
  const char* strikerAfter;
};

void PrintTo(const OutcomeCase& c, std::ostream* os) {
  *os << c.name;
}

class BallOutcomeTest : public GameplayTest, public ::testing::WithParamInterface<OutcomeCase> {};

TEST_P(BallOutcomeTest, FirstBallOfTheInnings) {
  const OutcomeCase& c = GetParam();
  psl->battingSide = static_cast<BattingSide>(c.elect);
  Bowl(c.bat, c.bowl);

  EXPECT_EQ(Label("perballtext_0"), c.mark);
  EXPECT_EQ(Label("PerBallStatus"), c.status);
  EXPECT_EQ(psl->innings.score, c.runs);
  EXPECT_EQ(Label("Scoretext"), c.runs > 0 ? std::to_string(c.runs) : "0");
  EXPECT_EQ(psl->innings.wickets, c.wickets);
  EXPECT_EQ(Label("wickettext"), std::to_string(c.wickets));
  EXPECT_EQ(psl->innings.overRuns[0], c.runs) << "a wicket or a dot leaves the slot at 0";
  EXPECT_EQ(EventSystem::BallOutcome, c.outcome);
  EXPECT_EQ(LogCount(c.logLine), 1);
  // battingDieText always shows the batting die, whoever rolled it.
  EXPECT_EQ(Label("Playernum"), std::to_string(c.bat));
  EXPECT_EQ(Label("AInum"), std::to_string(c.bowl));
  EXPECT_EQ(Label("Overballs"), "0 . 1");

  const BatsmanFigures& opener = psl->innings.batting[0];
  EXPECT_EQ(opener.balls, 1);
  EXPECT_EQ(opener.runs, c.runs);
  EXPECT_EQ(opener.fours, c.fours);
  EXPECT_EQ(opener.sixes, c.sixes);
  EXPECT_EQ(Label("runs_0"), std::to_string(c.runs));
  EXPECT_EQ(Label("balls_0"), "1");
  EXPECT_EQ(Label("four_0"), std::to_string(c.fours));
  EXPECT_EQ(Label("six_0"), std::to_string(c.sixes));

  EXPECT_EQ(Label("bowlers_runs_0"), std::to_string(c.runs));
  EXPECT_EQ(Label("bowlers_wickets_0"), std::to_string(c.wickets));
  EXPECT_EQ(Label("bowlers_overs_0"), "0.1");

  EXPECT_EQ(Label("Strikernametext"), c.strikerAfter);
  EXPECT_EQ(psl->innings.striker, c.strikerAfter);
}

INSTANTIATE_TEST_SUITE_P(
    Dice, BallOutcomeTest,
    ::testing::Values(
        OutcomeCase{"FiveAgainstFiveIsADot", 1, 5, 5, "D", "Dot Ball", 0, 0, BatsmanEnums::Dot,
                    "Dot ConcededDot", 0, 0, "Ash"},
        OutcomeCase{"FiveAgainstOneIsADot", 1, 5, 1, "D", "Dot Ball", 0, 0, BatsmanEnums::Dot,
                    "Dot ConcededDot", 0, 0, "Ash"},
        OutcomeCase{"FourAgainstFourIsAWicketNotAFour", 1, 4, 4, "W", "Wicket", 0, 1, BatsmanEnums::Out,
                    "Out ConcededOut", 0, 0, "Cruz"},
        OutcomeCase{"Four", 1, 4, 2, "4", "4 Runs", 4, 0, BatsmanEnums::Four, "Four ConcededFour", 1, 0,
                    "Ash"},
        OutcomeCase{"Six", 1, 6, 1, "6", "6 Runs", 6, 0, BatsmanEnums::Six, "Six ConcededSix", 0, 1, "Ash"},
        OutcomeCase{"Two", 1, 2, 3, "2", "2 Runs", 2, 0, BatsmanEnums::Runs, "Runs ConcededRuns", 0, 0,
                    "Ash"},
        OutcomeCase{"ThreeChangesEnds", 1, 3, 6, "3", "3 Runs", 3, 0, BatsmanEnums::Runs, "Runs ConcededRuns",
                    0, 0, "Blake"},
        // The computer can score a single: its batting die shows 1 and the user's bowling die never does.
        OutcomeCase{"ComputerSingleKeepsThePluralAndChangesEnds", 2, 1, 2, "1", "1 Runs", 1, 0,
                    BatsmanEnums::Runs, "Runs ConcededRuns", 0, 0, "Blake"},
        OutcomeCase{"ComputerOut", 2, 6, 6, "W", "Wicket", 0, 1, BatsmanEnums::Out, "Out ConcededOut", 0, 0,
                    "Cruz"},
        OutcomeCase{"ComputerDotOnFiveAgainstFive", 2, 5, 5, "D", "Dot Ball", 0, 0, BatsmanEnums::Dot,
                    "Dot ConcededDot", 0, 0, "Ash"}),
    [](const ::testing::TestParamInfo<OutcomeCase>& info) { return std::string(info.param.name); });

TEST_F(GameplayTest, StatusLineProjectsOnFiveBallsAndTheOverEndWritesTheRunRate) {
  modeData.gameData.GameOvers = 5;
  Bowl({{6, 1}, {6, 1}, {5, 1}, {5, 1}});
  EXPECT_EQ(Label("Runs_Status"), "Projected Score 12");  // no run rate yet: the score itself
  Bowl(5, 2);
  const std::string fifthBall = Label("Runs_Status");
  Bowl(5, 3);
  // The sixth ball leaves the line alone until the delayed over end.
  EXPECT_EQ(Label("Runs_Status"), fifthBall);
  EXPECT_EQ(Label("Overballs"), "0 . 6");
  EXPECT_EQ(Label("bowlers_overs_0"), "1");
  EXPECT_EQ(Label("perballtext_0"), "6");
  EXPECT_EQ(Label("perballtext_5"), "D");
  engine->RunFor(0.48);
  EXPECT_EQ(Label("Runs_Status"), fifthBall);
  engine->RunFor(0.02);
  EXPECT_EQ(Label("Runs_Status"), "Run Rate            12");
  EXPECT_EQ(Label("Overballs"), "1    .   0");
  for (int k = 0; k < 6; ++k) {
    EXPECT_EQ(Label("perballtext_" + std::to_string(k)), "0");
    EXPECT_EQ(psl->innings.overRuns[static_cast<std::size_t>(k)], 0);
  }
  EXPECT_EQ(psl->innings.bowlerIndex, 1);

  // Score 12, run rate 12, 5 overs, 1 over done: 12 + 12 * 5 - 1.
  Bowl(5, 1);
  EXPECT_EQ(Label("Runs_Status"), "Projected Score 71");
  EXPECT_EQ(Label("Overballs"), "1 . 1");
}

TEST_F(GameplayTest, RunRateAfterTwoOversWithTwentyFiveIsTwelve) {
  modeData.gameData.GameOvers = 5;
  Bowl({{6, 1}, {6, 1}, {5, 1}, {5, 1}, {5, 1}, {5, 1}});
  Bowl({{6, 1}, {4, 1}, {3, 1}, {5, 1}, {5, 1}, {5, 1}});
  FinishOver();
  EXPECT_EQ(psl->innings.score, 25);
  EXPECT_EQ(psl->innings.runRate, 12);
  EXPECT_EQ(Label("Runs_Status"), "Run Rate            12");
  EXPECT_EQ(Label("Overballs"), "2    .   0");
}

// The over count comes from a stored record: one too large for the projection, or for the ball
// count of the chase, is held to 32 bits rather than overflowing.
TEST_F(GameplayTest, OverCountFromTheStoreTooLargeForTheArithmeticIsHeldTo32Bits) {
  modeData.gameData.GameOvers = std::numeric_limits<int>::max();
  psl->innings.runRate = 12;
  Bowl(6, 1);
  EXPECT_EQ(psl->innings.projectedScore, std::numeric_limits<int>::max());
  EXPECT_EQ(Label("Runs_Status"), "Projected Score 2147483647");
  psl->ResetBoard();
  EXPECT_EQ(psl->innings.ballsRemaining, std::numeric_limits<int>::max());
}

TEST_F(GameplayTest, ChaseStatusShowsTheRunsStillNeededAndAsksForTheResultOnRuns) {
  psl->innings.target = 30;
  psl->innings.score = 20;
  psl->innings.breakTaken = true;
  psl->innings.ballsRemaining = 12;
  Bowl(2, 1);
  EXPECT_EQ(Label("Runs_Status"), "RRR 8");
  EXPECT_EQ(psl->innings.runsNeeded, 8);
  EXPECT_EQ(psl->innings.ballsRemaining, 11);
  EXPECT_TRUE(panels->shown.empty()) << "short of the target: nothing is decided";
  // At the target already, a dot still asks nothing: only runs ask for the result.
  psl->innings.score = 30;
  Bowl(5, 1);
  EXPECT_EQ(Label("Runs_Status"), "RRR 0");
  EXPECT_EQ(psl->innings.ballsRemaining, 10);
  EXPECT_TRUE(panels->shown.empty());
  EXPECT_EQ(psl->innings.target, 30);
  Bowl(2, 1);
  // The bare board names no sides, so the batting side counts as the user's: a won chase.
  EXPECT_EQ(panels->shown, std::vector<Panels>{Panels::Won});
  EXPECT_EQ(psl->innings.target, 0) << "the result ends the match";
}

TEST_F(GameplayTest, EachBowlerKeepsTheFiguresOfHisOwnOver) {
  modeData.gameData.GameOvers = 6;
  const std::pair<int, int> firstOver[] = {{6, 1}, {4, 1}, {3, 3}, {5, 1}, {5, 1}, {2, 1}};
  const char* overs[] = {"0.1", "0.2", "0.3", "0.4", "0.5", "1"};
  for (int k = 0; k < 6; ++k) {
    Bowl(firstOver[k].first, firstOver[k].second);
    EXPECT_EQ(Label("bowlers_overs_0"), overs[k]) << "ball " << k + 1;
  }
  EXPECT_EQ(Label("bowlers_runs_0"), "12");
  EXPECT_EQ(Label("bowlers_wickets_0"), "1");

  Bowl({{3, 1}, {4, 4}, {6, 2}});  // the delayed over end runs during the first roll
  EXPECT_EQ(psl->innings.bowlerIndex, 1);
  EXPECT_EQ(Label("bowlers_runs_1"), "9") << "bowler 2: the runs since the first over";
  EXPECT_EQ(Label("bowlers_wickets_1"), "1");
  EXPECT_EQ(Label("bowlers_overs_1"), "0.3");
  EXPECT_EQ(Label("bowlers_runs_0"), "12");
  EXPECT_EQ(psl->innings.bowling.Of(1).runs, 9);

  // From the fifth over on no bowler's figures change.
  psl->innings.bowlerIndex = 4;
  Bowl(6, 1);
  EXPECT_EQ(Label("bowlers_runs_1"), "9");
  EXPECT_EQ(Label("bowlers_runs_2"), "0");
  EXPECT_EQ(Label("bowlers_runs_3"), "0");
}

}  // namespace
}  // namespace crease
