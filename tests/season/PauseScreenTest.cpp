// The pause screen's way to the points table and the squad screen, in the middle of a match.
#include <gtest/gtest.h>

#include <string>

#include "ads/AdsCalls.h"
#include "common/SeasonFixture.h"

namespace crease {
namespace {

class PauseScreenTest : public testing::SeasonTest {
 protected:
  void SetUp() override {
    SeasonTest::SetUp();
    AdsCalls::Interstitial.Subscribe(this, &PauseScreenTest::Requested);
  }
  void TearDown() override {
    AdsCalls::Interstitial.Unsubscribe(this, &PauseScreenTest::Requested);
    SeasonTest::TearDown();
  }
  void Requested() { ++requests; }

  static std::string Slot(int k) {
    return "Canvas/ManagedPlayers/ManagedPlayers/swaptab_" + std::to_string(k);
  }
  std::string CardName(int row) { return Text("*/batsmenname_" + std::to_string(row)); }
  void PauseToTable() {
    Click("*/PauseButton");
    Click("Canvas/pause/TableButton");
    ASSERT_EQ(Panel(), "Pointtable");
  }

  int requests = 0;
};

TEST_F(PauseScreenTest, ADismissedBatsmanStaysOutAfterTheSquadScreen) {
  NewSeasonScene(1);
  // Before the first ball the squad screen reorders the innings: slots 1 and 2 trade places.
  const std::string second = CardName(1);
  const std::string third = CardName(2);
  Click("Canvas/Pointtable/SquadButton");
  Click(Slot(1));
  Click(Slot(2));
  Click("Canvas/ManagedPlayers/BackButton");
  EXPECT_EQ(CardName(1), third);
  EXPECT_EQ(Text("*/NonStrikernametext"), third);

  Click("Canvas/Pointtable/PlayButton");
  Bowl(5, 3);  // a dot
  Bowl(3, 3);  // the opener is out on ball 2
  const std::string incoming = CardName(2);
  ASSERT_EQ(incoming, second);
  ASSERT_EQ(Text("*/Strikernametext"), incoming);

  // Mid-innings the squad screen only shows the order.
  PauseToTable();
  Click("Canvas/Pointtable/SquadButton");
  EXPECT_FALSE(Interactable(Slot(3)));
  EXPECT_NE(Do("click " + Slot(3)), "ok");
  EXPECT_EQ(Text("Canvas/ManagedPlayers/ManagedPlayers/Hint"),
            "The batting order is set until this innings is over");
  Click("Canvas/ManagedPlayers/BackButton");
  Click("Canvas/Pointtable/PlayButton");
  ASSERT_EQ(Panel(), "gameplay");

  EXPECT_EQ(Text("*/Strikernametext"), incoming) << "the dismissed opener came back";
  EXPECT_EQ(Text("*/NonStrikernametext"), third);
  EXPECT_EQ(CardName(0), kUser);
  EXPECT_EQ(CardName(2), incoming);
  EXPECT_EQ(Text("*/balls_0"), "2");
  Bowl(2, 3);  // the new batsman's two runs go to his own row
  EXPECT_EQ(Text("*/runs_2"), "2");
  EXPECT_EQ(Text("*/runs_0"), "0");
  EXPECT_EQ(Text("*/Overballs"), "0 . 3");
}

TEST_F(PauseScreenTest, TheTableFromThePauseScreenAsksForNoInterstitialBallInPlayOrNot) {
  NewSeasonScene(1);
  Click("Canvas/Pointtable/PlayButton");
  // Between balls.
  Bowl(2, 3);
  PauseToTable();
  EXPECT_EQ(requests, 0);
  Click("Canvas/Pointtable/PlayButton");

  // Within a ball: the die is tapped, the table opened while it rolls, and the ball resolves.
  engine->random().Script({3, 3, 3, 3, 3, 3, 3, 3, 3, 3, 3, 3, 3, 3, 3, 3, 3, 3, 3, 3, 3, 1});
  Click("*/dicebutton");
  PauseToTable();
  EXPECT_EQ(Do("step 6"), "ok");
  EXPECT_EQ(requests, 0);
  EXPECT_EQ(Text("*/Scoretext"), "4") << "the ball resolved behind the table";

  // Positive control: the table after the decided match and the next toss asks for one.
  Click("Canvas/Pointtable/PlayButton");
  AllOut();
  ASSERT_EQ(Panel(), "summary");
  Click("Canvas/summary/ContinueButton");
  Sixes(1);
  AfterResult(false);
  WinTossAndBat();
  EXPECT_EQ(requests, 1);
  // And only once: the squad screen's way back to it asks for none.
  Click("Canvas/Pointtable/SquadButton");
  Click("Canvas/ManagedPlayers/BackButton");
  EXPECT_EQ(requests, 1);
}

}  // namespace
}  // namespace crease
