// The innings' parts on their own: the ball from two dice, the bowlers' figures, and the state of
// an innings through a sixth ball.
#include <gtest/gtest.h>

#include <vector>

#include "game/match/Ball.h"
#include "game/match/BowlingFigures.h"
#include "game/match/Innings.h"

namespace crease {
namespace {

TEST(ResolveBallTest, EveryPairOfDice) {
  for (int bat = 1; bat <= 6; ++bat) {
    for (int bowl = 1; bowl <= 6; ++bowl) {
      const BallResult r = ResolveBall(bat, bowl);
      SCOPED_TRACE(std::to_string(bat) + " against " + std::to_string(bowl));
      if (bat == 5) {
        EXPECT_EQ(r.kind, BallKind::Dot) << "a batting 5 is a dot, even against a 5";
        EXPECT_EQ(BatsmanAction(bat, bowl), BatsmanEnums::Dot);
      } else if (bat == bowl) {
        EXPECT_EQ(r.kind, BallKind::Wicket);
        EXPECT_EQ(BatsmanAction(bat, bowl), BatsmanEnums::Out);
      } else {
        EXPECT_EQ(r.kind, BallKind::Runs);
        EXPECT_EQ(r.runs, bat);
        EXPECT_EQ(BatsmanAction(bat, bowl), bat == 4   ? BatsmanEnums::Four
                                            : bat == 6 ? BatsmanEnums::Six
                                                       : BatsmanEnums::Runs);
      }
    }
  }
}

// The squad's four bowlers share every innings of up to sixteen overs; a 20-over innings needs
// the part-timer as a fifth, so that nobody bowls more than four overs.
TEST(BowlingFiguresTest, FourBowlersShareTheShortMatchesAndFiveTheTwentyOverOne) {
  const struct {
    int overs;
    int bowlers;
  } kCases[] = {{2, 4},  {5, 4},  {10, 4}, {16, 4}, {17, 5},
                {20, 5}, {50, 5}, {0, 4},  {-3, 4}, {2147483647, 5}};
  for (const auto& c : kCases) {
    EXPECT_EQ(BowlersFor(c.overs), c.bowlers) << c.overs << " overs";
  }
  for (const int overs : {2, 5, 10, 20}) {
    std::vector<int> spells(static_cast<std::size_t>(kBowlingRows), 0);
    for (int over = 0; over < overs; ++over) {
      ++spells[static_cast<std::size_t>(BowlingFigures::BowlerOfOver(over, BowlersFor(overs)))];
    }
    for (const int spell : spells) {
      EXPECT_LE(spell, kMostOversPerBowler) << overs << " overs";
    }
  }
}

// Four bowlers, any number of overs: the fifth over is the first bowler's again, and his figures
// go on from his first over.
TEST(BowlingFiguresTest, TheBowlersTakeTurnsBeyondFourOvers) {
  const int four = BowlersFor(10);
  ASSERT_EQ(four, 4);
  BowlingFigures figures;
  EXPECT_EQ(BowlingFigures::BowlerOfOver(0, four), 0);
  EXPECT_EQ(BowlingFigures::BowlerOfOver(3, four), 3);
  EXPECT_EQ(BowlingFigures::BowlerOfOver(4, four), 0);
  EXPECT_EQ(BowlingFigures::BowlerOfOver(9, four), 1);
  for (int over = 0; over < 5; ++over) {
    for (int ball = 0; ball < 6; ++ball) {
      figures.AddBall(BowlingFigures::BowlerOfOver(over, four), 2, ball == 0);
    }
  }
  EXPECT_EQ(figures.Of(0).balls, 12);
  EXPECT_EQ(figures.Of(0).runs, 24);
  EXPECT_EQ(figures.Of(0).wickets, 2);
  EXPECT_EQ(figures.Of(3).runs, 12);
  EXPECT_EQ(figures.Of(7).balls, 0) << "a bowler who has not bowled";
  EXPECT_EQ(OversText(figures.Of(0).balls), "2");
  EXPECT_EQ(OversText(3), "0.3");
  EXPECT_EQ(OversText(6), "1");
  EXPECT_EQ(OversText(8), "1.2");
  EXPECT_EQ(OversText(0), "0");
}

class InningsPartTest : public ::testing::Test {
 protected:
  void SetUp() override {
    for (int r = 0; r < kBattingRows; ++r) {
      innings.battingOrder[static_cast<std::size_t>(r)] = "P" + std::to_string(r);
    }
    innings.striker = "P0";
    innings.nonStriker = "P1";
    innings.strikerRow = 0;
    innings.nonStrikerRow = 1;
    innings.Reset(2);
  }
  Innings innings;
};

// The ball a batsman faced is his, also on the over's sixth ball, where the ends change after it.
TEST_F(InningsPartTest, ADotOnTheSixthBallCountsForTheBatsmanWhoFacedIt) {
  for (int ball = 0; ball < 5; ++ball) {
    innings.PlayBall(2, 3, 2);  // two runs a ball: the opener keeps the strike
  }
  ASSERT_EQ(innings.striker, "P0");
  const BallReport sixth = innings.PlayBall(5, 3, 2);
  EXPECT_TRUE(sixth.overComplete);
  EXPECT_EQ(innings.batting[0].balls, 6) << "the opener faced all six";
  EXPECT_EQ(innings.batting[1].balls, 0);
  EXPECT_EQ(innings.striker, "P1") << "the ends change for the next over";
}

TEST_F(InningsPartTest, AWicketOnTheSixthBallSendsTheNewBatsmanToTheOtherEnd) {
  for (int ball = 0; ball < 5; ++ball) {
    innings.PlayBall(2, 3, 2);
  }
  const BallReport sixth = innings.PlayBall(3, 3, 2);
  EXPECT_FALSE(sixth.allOut);
  EXPECT_EQ(innings.wickets, 1);
  EXPECT_EQ(innings.striker, "P1") << "the survivor faces the next over";
  EXPECT_EQ(innings.nonStriker, "P2");
  EXPECT_EQ(innings.batting[0].balls, 6);
  innings.EndOver();
  EXPECT_EQ(innings.oversDone, 1);
  EXPECT_EQ(innings.runRate, 10);
  EXPECT_EQ(innings.ballsThisOver, 0);
}

TEST_F(InningsPartTest, TheTenthWicketIsAllOut) {
  innings.wickets = 9;
  innings.strikerRow = 9;
  innings.nonStrikerRow = 8;
  innings.striker = "P9";
  innings.nonStriker = "P8";
  EXPECT_TRUE(innings.PlayBall(4, 4, 2).allOut);
  EXPECT_EQ(innings.wickets, 10);
}

}  // namespace
}  // namespace crease
