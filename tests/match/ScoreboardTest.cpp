// The scene the match is played on: object names outside scripts rely on, the layout, and the
// reset of the board and both cards between innings.
#include <string>
#include <vector>

#include "common/GameplayFixture.h"
#include "common/LayoutCheck.h"
#include "engine/ui/RectTransform.h"

namespace crease {
namespace {

using testing::GameplayTest;

// Builds the name of a repeated label: Indexed("runs", 3) gives "runs_3", counting from 0.
std::string Indexed(const char* field, std::size_t k) {
  return std::string(field) + "_" + std::to_string(k);
}

TEST_F(GameplayTest, EveryLabelIsNamedAfterTheFieldThatRefersToIt) {
  const ScoreboardLabels& g = psl->view.board;
  // Pairs each object name with the component the controller holds for it. The Component base lets
  // texts, images and the button share one list, and an unwired field is stored as null here and
  // reported by the loop at the end.
  std::vector<std::pair<std::string, const Component*>> expected = {
      {"strikerscoretext", g.strikerScoreText},
      {"wickettext", g.wicketText},
      {"NonStrikerscoretext", g.nonStrikerScoreText},
      {"Scoretext", g.scoreText},
      {"teamnametext", g.teamNameText},
      {"targetscoretext", g.targetScoreText},
      {"Strikernametext", g.strikerNameText},
      {"NonStrikernametext", g.nonStrikerNameText},
      {"totalovertext", g.totalOversText},
      {"Playernum", g.battingDieText},
      {"AInum", g.bowlingDieText},
      {"Overballs", g.oversAndBallsText},
      {"Runs_Status", g.runsStatus},
      {"PerBallStatus", g.perBallStatus},
      {"TeamBatting", g.teamBatting},
      {"TeamBowling", g.teamBowling},
      {"Diceimagesprite", psl->userDieImage},
      {"AIDiceImg", psl->computerDieImage},
      {"dicebutton", scene.diceButton},
  };
  for (std::size_t k = 0; k < g.perBallText.size(); ++k) {
    expected.emplace_back(Indexed("perballtext", k), g.perBallText[k]);
  }
  const BattingCardLabels& bat = psl->view.battingCard;
  // Row k of the card must own the labels ending in _k, so two rows swapped in the wiring fail
  // even though all the names exist.
  for (std::size_t k = 0; k < static_cast<std::size_t>(kBattingRows); ++k) {
    expected.emplace_back(Indexed("batsmenname", k), bat.batsmanName[k]);
    expected.emplace_back(Indexed("runs", k), bat.runs[k]);
    expected.emplace_back(Indexed("balls", k), bat.balls[k]);
    expected.emplace_back(Indexed("four", k), bat.four[k]);
    expected.emplace_back(Indexed("six", k), bat.six[k]);
    expected.emplace_back(Indexed("strikerate", k), bat.strikeRate[k]);
    expected.emplace_back(Indexed("playerindentity", k), psl->view.battingCard.roleIcon[k]);
  }
  const BowlingCardLabels& bowl = psl->view.bowlingCard;
  for (std::size_t k = 0; k < static_cast<std::size_t>(kBowlingRows); ++k) {
    expected.emplace_back(Indexed("bowlers_name", k), bowl.bowlerName[k]);
    expected.emplace_back(Indexed("bowlers_overs", k), bowl.bowlerOvers[k]);
    expected.emplace_back(Indexed("bowlers_wickets", k), bowl.bowlerWickets[k]);
    expected.emplace_back(Indexed("bowlers_runs", k), bowl.bowlerRuns[k]);
  }
  for (const auto& [name, component] : expected) {
    GameObject* found = engine->Find("*/" + name);
    ASSERT_NE(found, nullptr) << name;
    ASSERT_NE(component, nullptr) << name << " is not wired";
    // Comparing the owning object, not just testing for null, catches a field wired to the wrong
    // label, such as runs[3] pointing at runs_4.
    EXPECT_EQ(component->gameObject(), found) << name;
  }
  EXPECT_EQ(engine->Find("Canvas/gameplay"), scene.gameplay);
  // The summary starts hidden, yet the lookup by path must still find it.
  EXPECT_EQ(engine->Find("Canvas/summary"), scene.summary);
  EXPECT_TRUE(scene.gameplay->activeInHierarchy());
  EXPECT_FALSE(scene.summary->activeSelf());
  EXPECT_FALSE(Shown("targetscoretext")) << "no target before the innings break";
  EXPECT_EQ(GameplayController::Instance, psl);
  EXPECT_EQ(psl->diceSides.size(), 6u);
}

TEST_F(GameplayTest, EveryUiObjectHasARectangleInsideTheCanvasClearOfItsSiblings) {
  EXPECT_GT(testing::ExpectLaidOutInsideTheCanvas(canvas), 100);
}

TEST_F(GameplayTest, ResetClearsTheBoardAndBothCardsButKeepsTheTarget) {
  // Fills the board and cards so that the reset has something to clear. The first over gives 6 +
  // 6, a wicket, two dots and 3, so 15; the second gives 2 + 4 and four dots. That makes 21, and
  // the target is one more, 22.
  Bowl({{6, 1}, {6, 1}, {4, 4}, {5, 1}, {5, 1}, {3, 1}});
  Bowl({{2, 1}, {4, 1}, {5, 1}, {5, 1}, {5, 1}, {5, 1}});
  // The target is set when the last over ends, not on its sixth ball, so this must come before the
  // check.
  FinishOver();
  ASSERT_EQ(psl->innings.target, 22);
  Bowl(4, 2);  // a ball after the break, as a stray tap would play (the computer bats now)
  // The same two calls, in the same order, as when play continues from the summary. Together they
  // must clear the cards and the board while leaving the target alone.
  psl->ResetCards();
  psl->ResetBoard();

  EXPECT_EQ(Label("Runs_Status"), "Run Rate,0");
  EXPECT_EQ(Label("Scoretext"), "0");
  EXPECT_EQ(Label("wickettext"), "0");
  EXPECT_EQ(Label("strikerscoretext"), "0");
  EXPECT_EQ(Label("NonStrikerscoretext"), "0");
  // The label is compared as a whole string, so the uneven spaces around the dot count: four
  // before it and five after.
  EXPECT_EQ(Label("Overballs"), "0    .     0");
  EXPECT_EQ(Label("Playernum"), "0");
  EXPECT_EQ(Label("AInum"), "0");
  for (std::size_t k = 0; k < 6; ++k) {
    EXPECT_EQ(Label(Indexed("perballtext", k)), "0");
  }
  // Every batting row is checked, including those that never batted. Names, strike rates and role
  // icons are left out of the comparison.
  for (std::size_t k = 0; k < static_cast<std::size_t>(kBattingRows); ++k) {
    for (const char* column : {"runs", "balls", "four", "six"}) {
      EXPECT_EQ(Label(Indexed(column, k)), "0") << column << " " << k;
    }
  }
  for (std::size_t k = 0; k < static_cast<std::size_t>(kBowlingRows); ++k) {
    for (const char* column : {"bowlers_overs", "bowlers_wickets", "bowlers_runs"}) {
      EXPECT_EQ(Label(Indexed(column, k)), "0") << column << " " << k;
    }
  }
  // Two overs of six balls: the ball played after the break must not be missing from the new
  // innings' count.
  EXPECT_EQ(psl->innings.ballsRemaining, 12);
  EXPECT_EQ(psl->innings.target, 22);
  EXPECT_TRUE(Shown("targetscoretext"));
  EXPECT_EQ(Label("targetscoretext"), "22");

  // Dropping the target is a step of its own: it zeroes the number and hides the label, which
  // neither reset above does.
  psl->ClearTarget();
  EXPECT_EQ(psl->innings.target, 0);
  EXPECT_FALSE(Shown("targetscoretext"));
}

}  // namespace
}  // namespace crease
