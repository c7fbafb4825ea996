// Upright in a tall window, each side screen drawn by the real binary: its key labels in their
// boxes in their own colours, and every usable button of the screen taken by the driver's click
// (which hit-tests like the pointer) where it is drawn, inside the canvas. Pictures are kept as
// <build>/screenshots/upright_<panel>.png.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "ScreenshotSession.h"
#include "common/Lookup.h"
#include "game/hub/Scenes.h"
#include "scenes/SceneTable.h"

namespace crease::testing {
namespace {

// Plays the game through driver commands in a tall window, while a second copy of the scene, built
// inside the test process, supplies the rectangles of labels and buttons. For each side screen the
// test opens the panel, takes one picture, measures the labels in it, asks the running game about
// the buttons, and clicks the way back. The screens of one test share one game process, so each
// must leave the game where the next one's first command expects it.
constexpr int kWidth = 405;
constexpr int kHeight = 720;

// The paths in labels and leave are full paths from Canvas, while panel is only the name below it.
// An empty open means that the panel is already up when the visit starts.
struct SideScreen {
  const char* panel;
  std::vector<std::string> open;    // driver commands from where the previous screen left off
  std::vector<std::string> labels;  // what must be drawn in its box
  const char* leave;                // the click that goes back
};

class UprightSides {
 public:
  explicit UprightSides(std::vector<std::string> extra = {}) : game_(Args(std::move(extra))) {}
  bool skipped() const { return game_.skipped(); }
  const std::string& skipReason() const { return game_.skipReason(); }
  std::string Send(const std::string& command) { return game_.Send(command); }
  void Ok(const std::string& command) { EXPECT_EQ(Send(command), "ok") << command; }

  // A failed ASSERT returns from this method alone, before the leave click, so the caller goes on
  // to its next screen with this panel still open. Read the first failure of a test before the
  // later ones.
  void Visit(int scene, const SideScreen& screen) {
    SCOPED_TRACE(screen.panel);
    for (const std::string& command : screen.open) {
      Ok(command);
    }
    // At the fixed step of 1/60 s this is 24 frames, run before the panel is checked and drawn to
    // the picture.
    Ok("step 0.4");
    const std::string root = std::string("Canvas/") + screen.panel;
    ASSERT_EQ(Send("active " + root), "ok true");
    const render::Picture shot = game_.Capture(std::string("upright_") + screen.panel);
    ASSERT_EQ(shot.width, kWidth);
    ASSERT_EQ(shot.height, kHeight);
    // A blank or nearly blank picture has only a few colours, so this floor reports it as such
    // before the label checks do.
    EXPECT_GE(DistinctColours(shot), 24u);
    Engine& built = Built(scene);
    for (const std::string& label : screen.labels) {
      SCOPED_TRACE(label);
      ASSERT_EQ(Send("active " + label), "ok true");
      // The rectangle is in canvas units from the scene built here, and PixelBoxOf turns it into
      // pixels of the picture. The two agree only while both sides use the same window size.
      const PixelBox box = PixelBoxOf(shot, RectOf(built, label));
      ASSERT_GT(box.x1 - box.x0, 4);
      ASSERT_GT(box.y1 - box.y0, 4);
      // The colour is asked of the running game, not of the local copy. In a box of 100 by 20
      // pixels, more than 20 and fewer than 1600 of the 2000 must count as the label's colour: too
      // few means the words are not there, too many means a filled block.
      const double share = ShareOfColour(shot, box, game_.ColourOf(label));
      EXPECT_GT(share, 0.01);
      EXPECT_LT(share, 0.8);
    }
    // Every button the screen shows now, usable, answers a click where it is drawn.
    const Vec2 canvas = CanvasSizeFor(kWidth, kHeight);
    int usable = 0;
    // The local scene is never driven, so its own shown and usable states say nothing about the
    // game. It only lists candidates, and the game is asked about each by path. A button that the
    // game adds while running, absent from the built scene, is not visited.
    for (const Button* b : built.Find(root)->GetComponentsInChildren<Button>(true)) {
      const std::string path = b->gameObject()->Path();
      if (Send("active " + path) != "ok true" || Send("interactable " + path) != "ok true") {
        continue;
      }
      ++usable;
      const Rect r = RectOf(built, path);
      // The bounds are canvas units, not window pixels, and touching an edge is allowed: a button
      // at x 0 that is exactly as wide as the canvas passes.
      EXPECT_TRUE(r.x >= 0 && r.y >= 0 && r.x + r.width <= canvas.x && r.y + r.height <= canvas.y) << path;
      // The wait of 0 gives the button no extra time to become clickable.
      EXPECT_EQ(Send("wait-clickable " + path + " 0"), "ok") << path;
    }
    // Without this count, a screen whose buttons were all skipped would pass with nothing checked.
    // The way back is one of them, so at least one more is needed.
    EXPECT_GT(usable, 1) << "the screen's own buttons and its way back";
    Ok(std::string("click ") + screen.leave);
    Ok("step 0.2");
  }

 private:
  // Takes the list by value so that the window size can go in front of it: "--offline" becomes
  // "--window", "405x720", "--offline".
  static std::vector<std::string> Args(std::vector<std::string> extra) {
    extra.insert(extra.begin(), {"--window", std::to_string(kWidth) + "x" + std::to_string(kHeight)});
    return extra;
  }
  // The scene built in this process on a headless engine of the window's canvas, for the
  // objects' rectangles and the screen's buttons (layout does not depend on what is shown).
  Engine& Built(int scene) {
    // Rebuilt only when the scene changes: the menu screens share one engine, and the squad screen
    // replaces it. A reference returned earlier is dead after that. The canvas size is set before
    // the scene loads, so that it is laid out for the tall window.
    if (!built_ || builtScene_ != scene) {
      FreshAssets();
      built_ = std::make_unique<Engine>(std::make_unique<MemoryPrefStore>());
      built_->SetCanvasSize(CanvasSizeFor(kWidth, kHeight));
      RegisterScenes(*built_);
      built_->LoadSceneNow(scene);
      builtScene_ = scene;
    }
    return *built_;
  }
  // A path that is not found fails the test here and gives a default Rect, so the caller can go on
  // without a null pointer.
  static Rect RectOf(Engine& engine, const std::string& path) {
    GameObject* o = engine.Find(path);
    EXPECT_NE(o, nullptr) << path;
    return o != nullptr ? o->GetComponent<RectTransform>()->CanvasRect() : Rect{};
  }

  ScreenshotSession game_;
  std::unique_ptr<Engine> built_;
  int builtScene_ = -1;
};

TEST(UprightSideScreensTest, EachSideScreenIsDrawnAcrossATallWindowAndAnswersClicksWhereDrawn) {
  UprightSides s;
  if (s.skipped()) {
    GTEST_SKIP() << s.skipReason();
  }
  // Set before the steps that lead to the menu; the scene check below confirms that 3.2 s were
  // enough to arrive there.
  s.Ok("pref-set-int GameTutorial 1");
  s.Ok("step 3.2");
  ASSERT_EQ(s.Send("scene"), "ok " + std::to_string(kMenuScene));
  s.Ok("ads-fill off");
  // Each entry starts with the menu showing and must end there. Store is reached through
  // InAppShop, and its Willow is tapped before the picture, so the status line measured is the one
  // that tap wrote.
  const SideScreen screens[] = {
      {"CareerStat",
       {"click Canvas/Menu/CareerStatButton"},
       {"Canvas/CareerStat/Title", "Canvas/CareerStat/CareerStat/PslTab/TextTap_0",
        "Canvas/CareerStat/CareerStat/Records/RunsinseasonCaption"},
       "Canvas/CareerStat/BackButton"},
      {"Trophies",
       {"click Canvas/Menu/TrophiesButton"},
       {"Canvas/Trophies/PslBox/Psl", "Canvas/Trophies/PslTab/TextTap_0",
        "Canvas/Trophies/PslTeams/trophiestextdata_0/TeamName"},
       "Canvas/Trophies/BackButton"},
      {"Missions",
       {"click Canvas/Menu/MissionsButton"},
       {"Canvas/Missions/Missions/missions_0/name", "Canvas/Missions/Missions/missions_0/Reward",
        "Canvas/Missions/Missions/missions_4/button/buttontext"},
       "Canvas/Missions/BackButton"},
      {"Spin",
       {"click Canvas/Menu/SpinButton"},
       {"Canvas/Spin/Spin/Hint", "Canvas/Spin/Spin/button/Text"},
       "Canvas/Spin/BackButton"},
      {"RewardChest",
       {"pref-set-int SpinPrize 3", "click Canvas/Menu/RewardChestButton"},
       {"Canvas/RewardChest/RewardChest/Prizetext", "Canvas/RewardChest/Title"},
       "Canvas/RewardChest/BackButton"},
      {"InAppShop",
       {"click Canvas/Menu/InAppShopButton"},
       {"Canvas/InAppShop/StoreButton/Text", "Canvas/InAppShop/shopcurrencyButton/Text"},
       "Canvas/InAppShop/BackButton"},
      {"Store",
       {"click Canvas/Menu/InAppShopButton", "click Canvas/InAppShop/StoreButton",
        "click Canvas/Store/Store/Bats/Willow"},
       {"Canvas/Store/Store/Categories/Buttons_png_1/Text", "Canvas/Store/Store/Bats/Willow/Text",
        "Canvas/Store/Store/Bats/Willow/pricetext", "Canvas/Store/Store/Statustext"},
       "Canvas/Store/BackButton"},
      {"shopcurrency",
       {"click Canvas/Menu/Wallet"},
       {"Canvas/shopcurrency/Coins", "Canvas/shopcurrency/StoreButton/Text"},
       "Canvas/shopcurrency/BackButton"},
      {"Setting",
       {"click Canvas/Menu/SettingButton"},
       {"Canvas/Setting/Sound_Toggle/Text", "Canvas/Setting/Sound_Toggle/soundtext",
        "Canvas/Setting/MoreGames/Text"},
       "Canvas/Setting/BackButton"},
      {"quit",
       {"click Canvas/Menu/Exit"},
       {"Canvas/quit/Question", "Canvas/quit/QuitGame/Text"},
       "Canvas/quit/BackButton"},
  };
  for (const SideScreen& screen : screens) {
    s.Visit(kMenuScene, screen);
  }

  // The squad screen, from the points table of a new quick-play season.
  s.Ok("click */quick_play");
  s.Ok("type */playername/playername Sam Stone");
  s.Ok("click */Playername_text");
  s.Ok("click */quickbuttons_0");
  s.Ok("click */TeamSelectionQuick/Confirm_GameEdition");
  // Fixes the random draw before the call of heads, so the toss is won and the Tosswon panel
  // clicked below is the one that appears.
  s.Ok("rng 0");
  s.Ok("click */HeadButton");
  s.Ok("step 4.6");
  s.Ok("click Canvas/TossSelection/Tosswon/BatButton");
  s.Ok("wait Canvas/Pointtable/SquadButton 10");
  s.Visit(GameplaySceneOf(kQuickPlayMode),
          {"ManagedPlayers",
           {"click Canvas/Pointtable/SquadButton"},
           {"Canvas/ManagedPlayers/Title", "Canvas/ManagedPlayers/ManagedPlayers/swaptab_0/playernamestext_0",
            "Canvas/ManagedPlayers/BackButton/Text"},
           "Canvas/ManagedPlayers/BackButton"});
}

TEST(UprightSideScreensTest, OfflineTheNetworkPanelAndItsConnectionScreenAnswerWhereDrawn) {
  UprightSides s({"--offline"});
  if (s.skipped()) {
    GTEST_SKIP() << s.skipReason();
  }
  s.Ok("pref-set-int GameTutorial 1");
  s.Ok("step 3.2");
  // Started offline, the game shows this panel by itself, so there is nothing to open. Its leave
  // click gives the menu that the next visit starts from. NoInternet and nointernet are two
  // different panels whose names differ only in case.
  s.Visit(kMenuScene,
          {"NoInternet",
           {},
           {"Canvas/NoInternet/Message", "Canvas/NoInternet/Hint", "Canvas/NoInternet/PlayOffline/Text"},
           "Canvas/NoInternet/PlayOffline"});
  s.Visit(kMenuScene, {"nointernet",
                       {"click Canvas/Menu/SettingButton", "click Canvas/Setting/ConnectionButton"},
                       {"Canvas/nointernet/connectionstatus", "Canvas/nointernet/RetryConnection/Text"},
                       "Canvas/nointernet/BackButton"});
}

}  // namespace
}  // namespace crease::testing
