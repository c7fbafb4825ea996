// Strike rotation, wickets and new batsmen, the innings break, the end of a chase and all out.
#include <ostream>
#include <string>

#include "common/GameplayFixture.h"

namespace crease {
namespace {

using testing::GameplayTest;

struct SixthBallCase {
  const char* name;
  int elect;
  int bat;
  int bowl;
  const char* striker;  // who faces the next over
  const char* strikerRuns;
  const char* nonStriker;
  const char* nonStrikerRuns;
};

void PrintTo(const SixthBallCase& c, std::ostream* os) {
  *os << c.name;
}

class SixthBallTest : public GameplayTest, public ::testing::WithParamInterface<SixthBallCase> {};

TEST_P(SixthBallTest, DecidesWhoFacesTheNextOver) {
  const SixthBallCase& c = GetParam();
  psl->battingSide = static_cast<BattingSide>(c.elect);
  // Ash 2 and 3 (ends change), Blake 3 (ends change back), two dots: Ash 5 on strike, Blake 3.
  Bowl({{2, 3}, {3, 2}, {3, 2}, {5, 2}, {5, 2}});
  ASSERT_EQ(psl->innings.striker, "Ash");
  Bowl(c.bat, c.bowl);
  EXPECT_EQ(Label("Strikernametext"), c.striker);
  EXPECT_EQ(Label("strikerscoretext"), c.strikerRuns);
  EXPECT_EQ(Label("NonStrikernametext"), c.nonStriker);
  EXPECT_EQ(Label("NonStrikerscoretext"), c.nonStrikerRuns);

  // The first ball of the next over is faced by that batsman.
  FinishOver();
  int row = -1;
  for (int r = 0; r < kBattingRows; ++r) {
    row = kSide[static_cast<std::size_t>(r)] == c.striker ? r : row;
  }
  ASSERT_GE(row, 0);
  const int before = psl->innings.batting[static_cast<std::size_t>(row)].balls;
  Bowl(2, 3);
  EXPECT_EQ(psl->innings.batting[static_cast<std::size_t>(row)].balls, before + 1);
}

INSTANTIATE_TEST_SUITE_P(
    Dice, SixthBallTest,
    ::testing::Values(SixthBallCase{"SingleKeepsTheStrike", 2, 1, 2, "Ash", "6", "Blake", "3"},
                      SixthBallCase{"ThreeKeepsTheStrike", 1, 3, 1, "Ash", "8", "Blake", "3"},
                      SixthBallCase{"TwoChangesEnds", 1, 2, 1, "Blake", "3", "Ash", "7"},
                      SixthBallCase{"FourChangesEnds", 1, 4, 1, "Blake", "3", "Ash", "9"},
                      SixthBallCase{"SixChangesEnds", 2, 6, 2, "Blake", "3", "Ash", "11"},
                      SixthBallCase{"DotChangesEnds", 1, 5, 5, "Blake", "3", "Ash", "5"},
                      // The survivor faces; the new batsman waits at the other end.
                      SixthBallCase{"WicketBringsTheNewBatsmanToTheOtherEnd", 1, 3, 3, "Blake", "3", "Cruz",
                                    "0"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(GameplayTest, EachWicketBringsInTheRowAfterTheHigherOfTheTwo) {
  Bowl(6, 1);  // Ash 6
  Bowl(4, 4);  // Ash out: his ball counts, his runs stay
  EXPECT_EQ(psl->innings.batting[0].balls, 2);
  EXPECT_EQ(psl->innings.batting[0].runs, 6);
  EXPECT_EQ(Label("runs_0"), "6");
  EXPECT_EQ(Label("balls_0"), "2");
  EXPECT_EQ(psl->innings.striker, "Cruz") << "the first wicket brings in row 2";
  EXPECT_EQ(Label("strikerscoretext"), "0");
  EXPECT_EQ(Label("NonStrikernametext"), "Blake");

  Bowl(3, 1);  // Cruz 3: Blake on strike
  Bowl(2, 2);  // Blake out: rows 1 and 2 at the crease, so row 3 comes in
  EXPECT_EQ(psl->innings.striker, "Dev");
  EXPECT_EQ(psl->innings.nonStriker, "Cruz");
  Bowl(6, 6);  // Dev out: rows 3 and 2, so row 4
  EXPECT_EQ(psl->innings.striker, "Eli");
  EXPECT_EQ(psl->innings.batting[3].balls, 1);
}

TEST_F(GameplayTest, LastOverOfTheFirstInningsSetsTheTargetAndShowsTheSummary) {
  Bowl({{6, 1}, {6, 1}, {5, 1}, {5, 1}, {5, 1}, {5, 1}});
  Bowl({{4, 1}, {5, 1}, {5, 1}, {5, 1}, {5, 1}, {5, 1}});
  EXPECT_FALSE(Shown("targetscoretext"));
  EXPECT_TRUE(panels->shown.empty());
  FinishOver();
  EXPECT_EQ(psl->innings.target, 17);
  EXPECT_TRUE(Shown("targetscoretext"));
  EXPECT_EQ(Label("targetscoretext"), "17");
  EXPECT_EQ(panels->shown, std::vector<Panels>{Panels::summary});
  EXPECT_EQ(psl->battingSide, BattingSide::Opponent);
  EXPECT_EQ(PlayerPrefs::GetInt("elect"), 1) << "the toss's choice is not rewritten";
  EXPECT_TRUE(psl->innings.breakTaken);
  EXPECT_EQ(psl->innings.bowlerIndex, 0);
  EXPECT_EQ(psl->innings.target, 17) << "no result is asked for in the first innings";
}

TEST_F(GameplayTest, ChaseThatEndsLevelGoesToTheResultAtTheLastOversEnd) {
  Bowl({{6, 1}, {6, 1}, {5, 1}, {5, 1}, {5, 1}, {5, 1}});
  Bowl({{5, 1}, {5, 1}, {5, 1}, {5, 1}, {5, 1}, {5, 1}});
  FinishOver();
  ASSERT_EQ(psl->innings.target, 13);
  // Continuing from the summary, as the season's continue button does.
  psl->ResetCards();
  psl->ResetBoard();
  SetBattingSide();
  EXPECT_TRUE(Shown("targetscoretext")) << "the target stays up through the reset";
  EXPECT_EQ(psl->innings.ballsRemaining, 12);

  psl->myTeam = "Hosts";  // the computer bats now, not the user's team
  Bowl({{6, 2}, {6, 2}});
  EXPECT_EQ(Label("Runs_Status"), "RRR 1");
  EXPECT_EQ(panels->shown.size(), 1u) << "one short: the chase goes on";
  Bowl({{5, 2}, {5, 2}, {5, 2}, {5, 2}});
  Bowl({{5, 2}, {5, 2}, {5, 2}, {5, 2}, {5, 2}, {5, 2}});
  EXPECT_EQ(panels->shown.size(), 1u) << "decided only at the over's end";
  FinishOver();
  EXPECT_EQ(psl->innings.score, 12);
  // Level is short: the user's team defended its total. No second innings break.
  EXPECT_EQ(panels->shown, (std::vector<Panels>{Panels::summary, Panels::Won}));
  EXPECT_EQ(psl->innings.target, 0);
}

// Ten wickets with the tenth on the sixth ball of the second over.
constexpr std::pair<int, int> kTenWickets[] = {{5, 1}, {5, 1}, {4, 4}, {3, 3}, {2, 2}, {6, 6},
                                               {4, 4}, {3, 3}, {2, 2}, {6, 6}, {4, 4}, {3, 3}};

class AllOutTest : public GameplayTest, public ::testing::WithParamInterface<int> {};

TEST_P(AllOutTest, TenthWicketEndsTheFirstInningsAtOnce) {
  modeData.gameData.GameOvers = GetParam();
  for (auto [bat, bowl] : kTenWickets) {
    Bowl(bat, bowl);
  }
  EXPECT_EQ(psl->innings.wickets, 10);
  EXPECT_EQ(psl->innings.target, 1);
  EXPECT_EQ(Label("targetscoretext"), "1");
  EXPECT_TRUE(Shown("targetscoretext"));
  EXPECT_EQ(psl->battingSide, BattingSide::Opponent);
  EXPECT_TRUE(psl->innings.breakTaken);
  EXPECT_EQ(panels->shown, std::vector<Panels>{Panels::summary});
  // The card holds the last ball: the tenth batsman out has faced his ball.
  EXPECT_EQ(Label("balls_10"), "1");
  EXPECT_EQ(Label("bowlers_wickets_1"), "6");

  // The sixth ball's over end is dropped: it would count an over of the finished innings and,
  // on the last over, take the first innings for a failed chase.
  engine->RunFor(1.0);
  EXPECT_EQ(psl->innings.oversDone, 1);
  EXPECT_EQ(panels->shown.size(), 1u) << "no result for the first innings";
  EXPECT_EQ(psl->innings.target, 1);
}

INSTANTIATE_TEST_SUITE_P(Overs, AllOutTest, ::testing::Values(2, 5),
                         [](const auto& info) { return std::to_string(info.param) + "Overs"; });

TEST_F(GameplayTest, TenthWicketOfAChaseLosesIt) {
  psl->innings.target = 40;
  psl->innings.breakTaken = true;
  for (auto [bat, bowl] : kTenWickets) {
    Bowl(bat, bowl);
  }
  // The bare board names no sides, so the batting side counts as the user's: a lost chase, whose
  // card comes first ("YOU LOST" follows on its continue).
  EXPECT_EQ(panels->shown, std::vector<Panels>{Panels::summary});
  EXPECT_EQ(psl->innings.target, 0);
  engine->RunFor(1.0);  // the dropped over end asks nothing more
  EXPECT_EQ(panels->shown, std::vector<Panels>{Panels::summary});
}

}  // namespace
}  // namespace crease
