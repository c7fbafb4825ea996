// The career statistics screen through its tabs.
#include <gtest/gtest.h>

#include "SideScreensFixture.h"
#include "engine/json/Record.h"
#include "game/records/AlertFlags.h"
#include "game/records/PlayerRecords.h"
#include "scenes/menu/CareerStatPanel.h"

namespace crease {
namespace {

// Shows the career statistics panel on a headless engine and reads back its labels, its tab
// colours and the stored record alert. Records go into PlayerPrefs as JSON, one per mode, before
// the panel is shown. Showing it opens the first tab and deals with the alert; tapping another tab
// replaces the figures and moves the highlight.
constexpr const char* kAt = "Canvas/CareerStat/CareerStat/";

// The constructor builds the panel under a hidden host, so a test can still store its data before
// Show activates the screen.
class CareerStatTest : public testing::SideScreenTest {
 protected:
  CareerStatTest() { BuildCareerStatPanel(*engine, Host("CareerStat")); }
  std::string Stat(const char* field) { return Label(std::string(kAt) + "Records/" + field); }
  // Tab names and label numbers share the index: 1 gives "IplTab/TextTap_1".
  Color TabColour(int i) {
    return Get<Text>(std::string(kAt) + kTabs[i] + "/TextTap_" + std::to_string(i))->color;
  }

  static constexpr const char* kTabs[] = {"PslTab", "IplTab", "QuickTab"};
};

TEST_F(CareerStatTest, OpeningClearsTheRecordAlertOncePerVisit) {
  auto* alerts = engine->CreateObject("Alarts_Notification")->AddComponent<AlertFlags>();
  ASSERT_EQ(AlertFlags::Instance, alerts);
  PlayerPrefs::SetInt("RecordAlert", 2);
  Show("CareerStat");
  EXPECT_FALSE(PlayerPrefs::HasKey("RecordAlert"));

  // A record set while the menu is up waits for the next visit of the menu scene.
  PlayerPrefs::SetInt("RecordAlert", 1);
  // Hiding and showing the panel in the same scene is not a new visit, so the alert stored just
  // above must survive the second opening.
  Show("CareerStat", false);
  Show("CareerStat");
  EXPECT_TRUE(PlayerPrefs::HasKey("RecordAlert"));
}

TEST_F(CareerStatTest, ASceneWithoutTheAlertsComponentStillClearsTheAlert) {
  // Guards the premise: no instance is left over from another test, so the clearing below happens
  // without the component.
  ASSERT_EQ(AlertFlags::Instance, nullptr);
  PlayerPrefs::SetInt("RecordAlert", 1);
  Show("CareerStat");
  EXPECT_FALSE(PlayerPrefs::HasKey("RecordAlert"));
}

TEST_F(CareerStatTest, EachTabShowsItsModeAsStoredAndMarksItself) {
  // The figures checked below all differ from each other, so a label wired to the wrong field
  // would show up as a mismatch.
  PlayerStats ipl{.Runsinseason = 75,
                  .HighestRuns = 45,
                  .TeamHighscore = 88,
                  .TeamLowestScore = 60,
                  .WicketsinSeason = 7,
                  .BestFigure = "3/30",
                  .Mostwicketstemp = 3,
                  .MostSixes = 4,
                  .MostFours = 8,
                  .MostWins = 5};
  // Modes are numbered from 1 and tabs from 0, so Key(2) belongs to kTabs[1], the Ipl tab.
  PlayerPrefs::SetString(PlayerRecords::Key(2), ToJson(ipl));
  PlayerPrefs::SetString(PlayerRecords::Key(1), ToJson(PlayerStats{.Runsinseason = 12, .BestFigure = "1/9"}));
  Show("CareerStat");
  EXPECT_EQ(Stat("Runsinseason"), "12") << "the screen opens on the Psl tab";
  EXPECT_EQ(TabColour(0), Color::White());

  ASSERT_TRUE(Tap(std::string(kAt) + "IplTab"));
  const std::pair<const char*, const char*> shown[] = {
      {"Runsinseason", "75"},    {"HighestRuns", "45"},    {"TeamHighscore", "88"},
      {"TeamLowestScore", "60"}, {"WicketsinSeason", "7"}, {"BestFigure", "3/30"},
      {"MostSixes", "4"},        {"MostFours", "8"},       {"MostWins", "5"},
  };
  for (const auto& [field, text] : shown) {
    EXPECT_EQ(Stat(field), text) << field;
  }
  // Cyan marks the tabs that are not selected; the selected one is white.
  const Color cyan{0, 1, 1, 1};
  EXPECT_EQ(TabColour(0), cyan);
  EXPECT_EQ(TabColour(1), Color::White());
  EXPECT_EQ(TabColour(2), cyan);

  // Nothing stored for quick play: zeros, not the Ipl figures left over.
  ASSERT_TRUE(Tap(std::string(kAt) + "QuickTab"));
  EXPECT_EQ(Stat("Runsinseason"), "0");
  EXPECT_EQ(Stat("BestFigure"), "0/0");
}

}  // namespace
}  // namespace crease
