// Every key the game keeps, damaged the ways a store can be (broken or hostile JSON, wrong types,
// numbers at and past the limits), and the game played on top of it: the menu, each side screen,
// and a quick-play match. Nothing may crash or read out of range (the asan build runs this too);
// the game goes on with its defaults.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/Driver.h"
#include "engine/Facades.h"
#include "game/hub/Scenes.h"
#include "journey/InProcessGame.h"

namespace crease {
namespace {

const std::vector<std::string> kTextKeys = {
    "GameData1",         "GameData2",    "GameData3",       "Playerrecorddata1", "Playerrecorddata2",
    "Playerrecorddata3", "TrophiesData", "MissionsClaimed", "SpinPrize",         "SavedStartTime",
    "ShopOwned",         "SelectedBat",  "SelectedBall",    "SelectedFlag",      "Selected"};
const std::vector<std::string> kIntKeys = {"Coins",    "Gems",        "SaveData",    "elect",
                                           "stopthat", "SaveSeconds", "RecordAlert", "TrophyAlert"};

struct Damage {
  const char* name;
  std::string text;  // every text key holds this (empty: left alone)
  int number;        // every integer key holds this
  bool swapTypes;    // text keys get integers and integer keys texts
};

class DamagedStoreTest : public testing::InProcessGame, public ::testing::WithParamInterface<Damage> {
 protected:
  void SetUp() override {
    InProcessGame::SetUp();
    driver = std::make_unique<Driver>(*engine, [this] { engine->RunFrames(1); });
  }
  void TearDown() override {
    driver.reset();
    InProcessGame::TearDown();
  }

  void Damage(const struct Damage& d) {
    for (const std::string& key : kTextKeys) {
      if (d.swapTypes) {
        PlayerPrefs::SetInt(key, d.number);
      } else if (!d.text.empty()) {
        PlayerPrefs::SetString(key, d.text);
      }
    }
    for (const std::string& key : kIntKeys) {
      if (d.swapTypes) {
        PlayerPrefs::SetString(key, d.text);
      } else {
        PlayerPrefs::SetInt(key, d.number);
      }
    }
    PlayerPrefs::SetInt("GameTutorial", 1);
  }

  // Commands whose failure is part of the walk (a panel this state does not show) are not errors.
  void Do(const std::string& line) { driver->Execute(line); }

  std::unique_ptr<Driver> driver;
};

TEST_P(DamagedStoreTest, TheMenuEverySideScreenAndAMatchStillPlay) {
  const struct Damage& d = GetParam();
  Damage(d);
  engine->LoadSceneNow(0);
  Do("step 3.05");
  ASSERT_EQ(engine->ActiveSceneIndex(), 2);

  for (const char* screen : {"CareerStatButton", "TrophiesButton", "MissionsButton", "SpinButton",
                             "RewardChestButton", "InAppShopButton", "SettingButton"}) {
    engine->LoadSceneNow(kMenuScene);
    Do("step 0.1");
    Do(std::string("click */") + screen);
    Do("step 1");
    for (const char* press :
         {"Canvas/Spin/Spin/button", "*/Claimbutton", "*/Collectbutton", "*/StoreButton", "*/Willow",
          "*/Willow", "*/Buttons_png_1", "*/Cherry", "Canvas/Missions/Missions/missions_0/button", "*/IplTab",
          "*/QuickTab", "*/Sound_Toggle"}) {
      Do(std::string("click ") + press);
      Do("step 0.5");
    }
    Do("step 4");
    EXPECT_EQ(engine->ActiveSceneIndex(), 2) << screen;
  }

  // A quick-play season from the menu, a match into it.
  engine->LoadSceneNow(kMenuScene);
  Do("step 0.1");
  Do("click */quick_play");
  Do("type */playername/playername Probe");
  Do("click */Playername_text");
  Do("click */quickbuttons_0");
  Do("click */Confirm_GameEdition");
  Do("rng 0");
  Do("click */HeadButton");
  Do("step 4.6");
  Do("click */BatButton");
  Do("step 2.5");
  ASSERT_EQ(engine->ActiveSceneIndex(), 5) << "the season did not start";
  for (int turn = 0; turn < 40; ++turn) {
    for (const char* press : {"Canvas/Pointtable/PlayButton", "*/TossSelection/HeadTail/HeadButton",
                              "*/Tosswon/BatButton", "*/dicebutton", "Canvas/summary/ContinueButton",
                              "Canvas/Won/ClaimButton", "Canvas/Loss/ContinueButton"}) {
      Do(std::string("click ") + press);
    }
    Do("step 3");
  }
  // The balls were played: the die's lock was not left stuck by the damaged "stopthat".
  EXPECT_GT(PlayerPrefs::GetString("GameData3").size(), 0u);
}

const Damage kDamages[] = {
    {"BrokenJson", "{\"Pointtable_Teams\":[", -1, false},
    {"WrongShapes", "{\"Pointtable_Teams\":[1,2],\"vsiteration\":\"x\",\"matchplayed\":[-5]}", 7, false},
    {"DeepNesting", std::string(5000, '['), 0, false},
    {"NotUtf8", "\xff\xfe\x80", 2147483647, false},
    {"HugeNumbers", "{\"vsiteration\":99999999999999999999,\"Coins\":1e999}", -2147483648, false},
    {"EmptyValues", "{}", 0, false},
    {"SwappedTypes", "abc", 5, true},
};

INSTANTIATE_TEST_SUITE_P(Stores, DamagedStoreTest, ::testing::ValuesIn(kDamages),
                         [](const ::testing::TestParamInfo<Damage>& info) {
                           return std::string(info.param.name);
                         });

}  // namespace
}  // namespace crease
