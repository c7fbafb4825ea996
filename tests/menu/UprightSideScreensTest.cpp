// Upright on a phone, each of the menu's side screens is laid out anew for the phone's width (see
// common/UprightCheck.h), opened and left by taps where its buttons are drawn.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "MenuFixture.h"
#include "common/UprightCheck.h"

namespace crease {
namespace {

using testing::MenuTest;

struct SideScreen {
  const char* panel;
  std::vector<std::string> open;  // taps from the main menu
  const char* leave;              // the tap that goes back
  const char* after;              // the panel it goes back to
  bool online = true;
};

const SideScreen kScreens[] = {
    {"CareerStat", {"Canvas/Menu/CareerStatButton"}, "Canvas/CareerStat/BackButton", "Menu"},
    {"Trophies", {"Canvas/Menu/TrophiesButton"}, "Canvas/Trophies/BackButton", "Menu"},
    {"Missions", {"Canvas/Menu/MissionsButton"}, "Canvas/Missions/BackButton", "Menu"},
    {"Spin", {"Canvas/Menu/SpinButton"}, "Canvas/Spin/BackButton", "Menu"},
    {"RewardChest", {"Canvas/Menu/RewardChestButton"}, "Canvas/RewardChest/BackButton", "Menu"},
    {"InAppShop", {"Canvas/Menu/InAppShopButton"}, "Canvas/InAppShop/BackButton", "Menu"},
    {"Store",
     {"Canvas/Menu/InAppShopButton", "Canvas/InAppShop/StoreButton", "Canvas/Store/Store/Bats/Emberblade"},
     "Canvas/Store/BackButton",
     "Menu"},
    {"shopcurrency", {"Canvas/Menu/Wallet"}, "Canvas/shopcurrency/BackButton", "Menu"},
    {"Setting", {"Canvas/Menu/SettingButton"}, "Canvas/Setting/BackButton", "Menu"},
    {"nointernet",
     {"Canvas/Menu/SettingButton", "Canvas/Setting/ConnectionButton"},
     "Canvas/nointernet/BackButton",
     "Setting"},
    {"quit", {"Canvas/Menu/Exit"}, "Canvas/quit/BackButton", "Menu"},
    {"NoInternet", {}, "Canvas/NoInternet/PlayOffline", "Menu", false},
};

TEST_F(MenuTest, UprightEverySideScreenSpansThePhoneAndAnswersTapsWhereItsButtonsAreDrawn) {
  for (const Vec2 canvasSize : {Vec2{1080, 1920}, Vec2{1080, 2337}}) {
    for (const SideScreen& screen : kScreens) {
      SCOPED_TRACE(std::string(screen.panel) + " at 1080x" + std::to_string(static_cast<int>(canvasSize.y)));
      networkUp = screen.online;
      MenuController::playOffline = false;  // as at a fresh start of the game
      StartMenu();
      engine->SetCanvasSize(canvasSize);
      for (const std::string& tap : screen.open) {
        TapOrFail(tap);
      }
      ASSERT_EQ(ShownPanel(), screen.panel);
      if (std::string(screen.panel) == "Spin") {
        // The countdown and the claim show once a spin has ended: they must fit as well.
        Object("*/Spin/Spin/timertext")->SetActive(true);
        Object("*/Spin/Spin/timertext")->GetComponent<Text>()->text = "05:59:59:";
        Object("*/Spin/Spin/Claimbutton")->SetActive(true);
      }
      testing::ExpectUprightScreen(Object(std::string("Canvas/") + screen.panel));
      TapOrFail(screen.leave);
      EXPECT_EQ(ShownPanel(), screen.after);
    }
  }
}

// The loading panel between the toss and the match: the two sides stacked, the bar under them.
TEST_F(MenuTest, UprightTheLoadingPanelStacksTheTwoSidesAcrossThePhone) {
  StartMenu();
  engine->SetCanvasSize({1080, 1920});
  GameData& season = assets->currentModeData.gameData;
  season = assets->content->Mode(1);
  season.MyTeam = season.Pointtable_Teams[0];
  season.vsteams.assign(season.Pointtable_Teams.begin() + 1, season.Pointtable_Teams.end());
  EventSystem::ModeSceneIndex = 3;
  menu->LoadPanels(MenuPanels::Loading);
  engine->RunFrames(1);
  ASSERT_EQ(Label("*/MyTeamName"), season.MyTeam);
  testing::ExpectUprightScreen(Object("Canvas/Loading"));
  const Rect mine = Object("Canvas/Loading/MyTeamCard")->GetComponent<RectTransform>()->CanvasRect();
  const Rect theirs = Object("Canvas/Loading/VsTeamCard")->GetComponent<RectTransform>()->CanvasRect();
  EXPECT_GE(theirs.y + theirs.height, 0);
  EXPECT_LT(theirs.y + theirs.height, mine.y) << "one above the other (y runs up)";
}

}  // namespace
}  // namespace crease
