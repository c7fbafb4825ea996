// The missions screen: progress recomputed from the stored career records of all three modes.
#include <gtest/gtest.h>

#include "SideScreensFixture.h"
#include "content/MenuContent.h"
#include "engine/json/Record.h"
#include "game/records/GameMission.h"
#include "game/records/PlayerRecords.h"
#include "scenes/menu/MissionsPanel.h"

namespace crease {
namespace {

// Runs the missions screen on nine small missions made here, so that goals can be reached with low
// figures. Tests store a PlayerStats record per mode, show the panel and read a row's label, bar
// and button. Progress is worked out when the panel opens, so a record stored later needs Reopen.
// Claiming pays into the Coins and Gems kept in PlayerPrefs.
MenuContent TestMissions() {
  MenuContent c;
  // After the name come target, authored progress, coins and gems: "Gift" stands at 3 of 10, and
  // "Welcome" is already at 1 of 1 and pays 100 coins and 1 gem.
  c.missions = {
      {"Sixes", 20, 0, 0, 0},  {"Spell", 6, 0, 0, 0},  {"Fours", 8, 0, 0, 0},
      {"Wins", 5, 0, 0, 0},    {"Gift", 10, 3, 0, 0},  {"Welcome", 1, 1, 100, 1},
      {"Wickets", 0, 0, 0, 0}, {"Runs", 400, 0, 0, 0}, {"Total", 150, 0, 0, 0},
  };
  return c;
}

class MissionsTest : public testing::SideScreenTest {
 protected:
  MissionsTest() { BuildMissionsPanel(*engine, Host("Missions"), content); }

  // Stores the three modes' records as a season would have left them.
  void Store(int mode, PlayerStats stats) { PlayerPrefs::SetString(PlayerRecords::Key(mode), ToJson(stats)); }
  void Reopen() {
    Show("Missions", false);
    Show("Missions");
  }
  std::string Row(int k) { return "Canvas/Missions/Missions/missions_" + std::to_string(k) + "/"; }
  float Bar(int k) { return Get<Image>(Row(k) + "Track/image_bar")->fillAmount(); }

  // Members are initialised before the constructor's body runs, so the panel is built from the
  // filled list.
  MenuContent content = TestMissions();
};

// 3 + 4 + 5 sixes make 12 of 20, which fills the bar to 0.6 and leaves the button unusable.
TEST_F(MissionsTest, ProgressIsTheSumOverTheThreeModes) {
  Store(1, {.BestFigure = "0/0", .MostSixes = 3});
  Store(2, {.BestFigure = "0/0", .MostSixes = 4});
  Store(3, {.BestFigure = "0/0", .MostSixes = 5});
  Show("Missions");
  EXPECT_EQ(Label(Row(0) + "targettext"), "12");
  EXPECT_FLOAT_EQ(Bar(0), 0.6f);
  EXPECT_FALSE(Usable(Row(0) + "button"));
}

// The second mode's one four brings the sum from 7 to the target of 8. Only the button reacts; the
// label stays at 7 and the bar at 7/8 from the opening before.
TEST_F(MissionsTest, AReachedGoalMakesItsButtonUsableAndLeavesLabelAndBarAsTheyWere) {
  Store(1, {.BestFigure = "0/0", .MostFours = 7});
  Show("Missions");
  EXPECT_EQ(Label(Row(2) + "targettext"), "7");
  Store(2, {.BestFigure = "0/0", .MostFours = 1});
  Reopen();
  EXPECT_TRUE(Usable(Row(2) + "button"));
  EXPECT_EQ(Label(Row(2) + "targettext"), "7");
  EXPECT_FLOAT_EQ(Bar(2), 7.0f / 8.0f);
}

TEST_F(MissionsTest, AuthoredProgressStandsAndATargetOfNothingIsReachedAtOnce) {
  // The 99 sixes are there to show that a career figure does not leak into row 4, which keeps its
  // authored 3 of 10.
  Store(1, {.WicketsinSeason = 0, .BestFigure = "0/0", .MostSixes = 99});
  Show("Missions");
  EXPECT_EQ(Label(Row(4) + "targettext"), "3");
  EXPECT_FLOAT_EQ(Bar(4), 0.3f);
  EXPECT_TRUE(Usable(Row(5) + "button"));
  EXPECT_TRUE(Usable(Row(6) + "button")) << "0 of 0 is reached";
  EXPECT_EQ(Bar(6), 0.0f) << "and its bar is not touched";
}

TEST_F(MissionsTest, AReachedMissionPaysOnceAndStaysClaimed) {
  Show("Missions");
  ASSERT_TRUE(Tap(Row(5) + "button"));
  EXPECT_EQ(PlayerPrefs::GetInt("Coins"), 100);
  EXPECT_EQ(PlayerPrefs::GetInt("Gems"), 1);
  EXPECT_EQ(Label(Row(5) + "button/buttontext"), "Claimed");
  EXPECT_FALSE(Usable(Row(5) + "button"));
  Reopen();
  EXPECT_FALSE(Usable(Row(5) + "button"));
  // Calls the component directly, since the button no longer takes a tap; the claim itself must
  // refuse to pay twice.
  Get<GameMission>("Canvas/Missions/Missions")->ClaimMission(5);
  EXPECT_EQ(PlayerPrefs::GetInt("Coins"), 100);
}

TEST_F(MissionsTest, DamagedClaimsAreKeptAsideAndTheMissionCanBeClaimed) {
  // This is valid JSON, but "names" holds a number, so the text parses and still cannot be used as
  // a record of claims.
  PlayerPrefs::SetString(GameMission::kClaimedKey, "{\"names\":7}");
  Show("Missions");
  EXPECT_EQ(PlayerPrefs::GetString("MissionsClaimed.damaged"), "{\"names\":7}");
  EXPECT_TRUE(Usable(Row(5) + "button"));
}

}  // namespace
}  // namespace crease
