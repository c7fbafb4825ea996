// The result panels say what happened: both sides' totals and the margin, for a win batting first,
// a win chasing, a tie (which goes to the side that batted first), an all-out chase and a loss;
// and the innings summary shows the innings' total.
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "common/SeasonFixture.h"
#include "game/gameplay/MatchResult.h"

namespace crease {
namespace {

using Balls = std::vector<std::pair<int, int>>;  // batting die, bowling die

class ResultMarginTest : public testing::SeasonTest {
 protected:
  // The balls, then dot balls until the innings (or the match) is over.
  void PlayInnings(const Balls& balls) {
    for (auto [bat, bowl] : balls) {
      if (Panel() == "gameplay") {
        Bowl(bat, bowl);
      }
    }
    for (int k = 0; k < 40 && Panel() == "gameplay"; ++k) {
      Bowl(5, 3);
    }
  }
};

// Ten wickets on ten balls, after the runs.
Balls AllOutAfter(Balls balls) {
  for (int k = 0; k < 10; ++k) {
    balls.push_back({3, 3});
  }
  return balls;
}

TEST_F(ResultMarginTest, TheResultPanelShowsBothTotalsAndTheMargin) {
  struct Case {
    const char* name;
    int elect;  // 1: the user's team bats first
    Balls first, second;
    const char* panel;
    const char* firstTotal;  // after the side's name
    const char* secondTotal;
    const char* margin;
  };
  const Case cases[] = {
      {"win batting first", 1, {{2, 3}, {2, 3}}, {{2, 3}}, "Won", "4/0", "2/0", "You won by 2 runs"},
      {"win chasing", 2, {{2, 3}, {2, 3}}, {{6, 2}}, "Won", "4/0", "6/0", "You won by 10 wickets"},
      {"tie",
       1,
       {{2, 3}, {2, 3}},
       {{2, 3}, {2, 3}},
       "Won",
       "4/0",
       "4/0",
       "Scores level: a tie goes to the side that batted first"},
      {"all out", 1, AllOutAfter({{2, 3}, {2, 3}}), AllOutAfter({}), "Won", "4 all out", "0 all out",
       "You won by 4 runs"},
      {"loss chasing",
       2,
       {{2, 3}, {2, 3}, {2, 3}},
       {{3, 3}, {2, 3}},
       "Loss",
       "6/0",
       "2/1",
       "You lost by 4 runs"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Restart();
    NewSeasonScene(3, 0, c.elect);
    const std::string mine = StoredSeason(3).MyTeam;
    const std::string theirs = StoredSeason(3).vsteams[0];
    const std::string& batsFirst = c.elect == 1 ? mine : theirs;
    const std::string& chases = c.elect == 1 ? theirs : mine;
    Click("Canvas/Pointtable/PlayButton");
    PlayInnings(c.first);
    ASSERT_EQ(Panel(), "summary");
    EXPECT_EQ(Text("Canvas/summary/InningsTotal"), batsFirst + " " + c.firstTotal);
    Click("Canvas/summary/ContinueButton");
    PlayInnings(c.second);
    if (std::string(c.panel) == "Loss") {
      // The chase's card first, then YOU LOST.
      ASSERT_EQ(Panel(), "summary");
      EXPECT_EQ(Text("Canvas/summary/InningsTotal"), chases + " " + c.secondTotal);
      Click("Canvas/summary/ContinueButton");
    }
    ASSERT_EQ(Panel(), c.panel);
    const std::string panel = std::string("Canvas/") + c.panel + "/";
    EXPECT_EQ(Text(panel + "Margin"), c.margin);
    EXPECT_EQ(Text(panel + "FirstInnings"), batsFirst + " " + c.firstTotal);
    EXPECT_EQ(Text(panel + "SecondInnings"), chases + " " + c.secondTotal);
  }
}

TEST(MatchResultText, MarginsCountRunsAndWicketsInTheSingularAndPlural) {
  MatchOutcome o{{"A", 40, 3}, {"B", 39, 10}, 41, true, true};
  EXPECT_EQ(MarginText(o), "You lost by 1 run");
  o.second = {"B", 41, 9};
  EXPECT_EQ(MarginText(o), "You won by 1 wicket");
  EXPECT_EQ(TotalText(o.second), "B 41/9");
  EXPECT_EQ(TotalText({"B", 12, 10}), "B 12 all out");
}

}  // namespace
}  // namespace crease
