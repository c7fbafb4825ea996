// The toss before each further match of the gameplay scene.
#include "common/SeasonFixture.h"
#include "game/hub/CurrentPlay.h"

namespace crease {
namespace {

using testing::SeasonTest;

// Drives the coin toss that follows a finished match by clicking the panel's buttons and stepping
// time, while scripted random draws decide the coin and the computer's choice. ToTheToss plays and
// loses a first match, so each test begins on the toss panel in the same state. A draw has to be
// scripted before the click or step that uses it. Outcomes are read from the panel's texts, the
// stored "elect" value and the controller's batting side.
class TossTest : public SeasonTest {
 protected:
  // A season's first match played and lost, so the next match's toss is up.
  void ToTheToss() {
    NewSeasonScene(1);
    PlayMatch(false);
    AfterResult(false);
    ASSERT_EQ(Panel(), "TossSelection");
  }
  static constexpr const char* kPanel = "Canvas/TossSelection/";
};

// The parity of the draw picks the side: 17 is odd, so tail falls and the tail call wins, while 40
// is even and the same call loses. 0 counts as even, so it is a head.
TEST_F(TossTest, TheCallWinsWhenTheCoinFallsOnItsSide) {
  struct Case {
    const char* call;
    int draw;  // odd: tail
    bool won;
  };
  const Case cases[] = {{"TailButton", 17, true},
                        {"TailButton", 40, false},
                        {"HeadButton", 0, true},
                        {"HeadButton", 49, false}};
  ToTheToss();
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.call) + " " + std::to_string(c.draw));
    // Starting the toss again has to clear what the previous round left, so the checks below look
    // for a hidden coin, no winner's buttons and an empty status line.
    psl->StartToss();  // the next match's toss
    EXPECT_TRUE(Shown(std::string(kPanel) + "HeadTail"));
    EXPECT_FALSE(Shown(std::string(kPanel) + "Tosswon"));
    EXPECT_FALSE(Shown(std::string(kPanel) + "HeadPng"));
    EXPECT_FALSE(Shown(std::string(kPanel) + "TailPng"));
    EXPECT_EQ(Text(std::string(kPanel) + "statustext"), "");
    engine->random().Script({c.draw});
    Click(std::string(kPanel) + "HeadTail/" + c.call);
    EXPECT_FALSE(Shown(std::string(kPanel) + "HeadTail"));
    EXPECT_TRUE(Shown(std::string(kPanel) + "CoinAnim"));
    // The fallen side shows after this step, but the verdict text must still be empty; it comes
    // within the next step of 3.
    ASSERT_EQ(Do("step 1.5"), "ok");  // the coin animation ends
    EXPECT_TRUE(Shown(std::string(kPanel) + (c.draw % 2 == 1 ? "TailPng" : "HeadPng")));
    EXPECT_EQ(Text(std::string(kPanel) + "statustext"), "");
    ASSERT_EQ(Do("step 3"), "ok");
    EXPECT_FALSE(Shown(std::string(kPanel) + "CoinAnim"));
    EXPECT_EQ(Text(std::string(kPanel) + "statustext"), c.won ? "YOU WON THE TOSS" : "YOU LOST THE TOSS");
    EXPECT_EQ(Shown(std::string(kPanel) + "Tosswon"), c.won);
    // Leave the toss for the table, so the next one starts on a panel shown afresh.
    if (c.won) {
      Click(std::string(kPanel) + "Tosswon/BatButton");
    } else {
      // After a lost toss the computer draws once more for its own choice. Either choice would do
      // here, as only the return to the table is checked.
      engine->random().Script({0});
      ASSERT_EQ(Do("step 7.1"), "ok");
    }
    ASSERT_EQ(Panel(), "Pointtable");
  }
}

TEST_F(TossTest, AWonTossStoresTheChoiceOnlyWhenTheUserMakesIt) {
  ToTheToss();
  // Seeded with the value the test does not choose, so the later 2 can only come from the bowl
  // button, and the 1 still there after ten units of waiting shows that winning alone stores
  // nothing.
  PlayerPrefs::SetInt("elect", 1);
  engine->random().Script({2});
  Click(std::string(kPanel) + "HeadTail/HeadButton");
  ASSERT_EQ(Do("step 10"), "ok");
  EXPECT_EQ(Panel(), "TossSelection") << "a won toss waits for the user";
  EXPECT_EQ(PlayerPrefs::GetInt("elect"), 1);
  Click(std::string(kPanel) + "Tosswon/BowlButton");
  EXPECT_EQ(PlayerPrefs::GetInt("elect"), 2);
  EXPECT_EQ(Text(std::string(kPanel) + "statustext"), "You chose to bowl first");
  EXPECT_EQ(Panel(), "Pointtable");
  EXPECT_EQ(psl->battingSide, BattingSide::Opponent);
  const GameData d = StoredSeason(1);
  // The user bowls, so the batting side's name on the board is the current opponent's, found
  // through vsiteration.
  EXPECT_EQ(Text("*/teamnametext"), d.vsteams[static_cast<std::size_t>(d.vsiteration)]);
  EXPECT_EQ(CurrentPlay::bowlingTeam, d.MyTeam);
}

TEST_F(TossTest, ALostTossLetsTheComputerChooseForTheUser) {
  ToTheToss();
  // Starts as 2 so that the 1 expected below proves the computer's choice was stored.
  PlayerPrefs::SetInt("elect", 2);
  engine->random().Script({1, 7});  // tail falls; then odd: the user's team bats
  Click(std::string(kPanel) + "HeadTail/HeadButton");
  ASSERT_EQ(Do("step 4.5"), "ok");
  EXPECT_EQ(Text(std::string(kPanel) + "statustext"), "YOU LOST THE TOSS");
  ASSERT_EQ(Do("step 3"), "ok");
  const GameData season = StoredSeason(1);
  EXPECT_EQ(Text(std::string(kPanel) + "statustext"),
            season.vsteams[static_cast<std::size_t>(season.vsiteration)] + " chose to bowl: you bat first");
  EXPECT_EQ(PlayerPrefs::GetInt("elect"), 1);
  // The steps add up from the click: the choice is announced by 7.5, the toss panel is still up at
  // 11.4 and the table has replaced it at 11.6.
  ASSERT_EQ(Do("step 3.9"), "ok");
  EXPECT_EQ(Panel(), "TossSelection");
  ASSERT_EQ(Do("step 0.2"), "ok");
  EXPECT_EQ(Panel(), "Pointtable");
  EXPECT_EQ(psl->battingSide, BattingSide::User);
  EXPECT_EQ(Text("*/teamnametext"), StoredSeason(1).MyTeam);
  EXPECT_EQ(Text("*/batsmenname_0"), kUser);
}

}  // namespace
}  // namespace crease
