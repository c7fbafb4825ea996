// A window taller than wide plays upright, as a phone held upright does: the menu and a match drawn
// by the real binary in a 405x720 window, each key label drawn in its box in its own colour, the
// die button along the bottom, and a click on it (which hit-tests like the pointer) rolling it.
#include <gtest/gtest.h>

#include <string>

#include "ScreenshotSession.h"
#include "common/Lookup.h"
#include "game/hub/Scenes.h"

namespace crease::testing {
namespace {

constexpr int kWidth = 405;
constexpr int kHeight = 720;

class Upright {
 public:
  bool skipped() const { return game_.skipped(); }
  const std::string& skipReason() const { return game_.skipReason(); }
  std::string Send(const std::string& command) { return game_.Send(command); }
  void Ok(const std::string& command) { EXPECT_EQ(Send(command), "ok") << command; }
  bool Usable(const std::string& path) {
    return Send("active " + path) == "ok true" && Send("interactable " + path) == "ok true";
  }

  render::Picture Capture(const std::string& name) {
    render::Picture shot = game_.Capture(name);
    EXPECT_EQ(shot.width, kWidth);
    EXPECT_EQ(shot.height, kHeight);
    EXPECT_GE(DistinctColours(shot), 24u) << name << " is blank or nearly so";
    return shot;
  }
  // As the landscape screenshots check it: some of the box is the label's colour, not all of it.
  void ExpectLabel(const render::Picture& shot, int scene, const std::string& path) {
    SCOPED_TRACE(path);
    ASSERT_EQ(Send("active " + path), "ok true") << "the label is not shown";
    const PixelBox box = PixelBoxOf(shot, Box(scene, path));
    ASSERT_GT(box.x1 - box.x0, 4);
    ASSERT_GT(box.y1 - box.y0, 4);
    const double share = ShareOfColour(shot, box, game_.ColourOf(path));
    EXPECT_GT(share, 0.01);
    EXPECT_LT(share, 0.8);
  }
  static Rect Box(int scene, const std::string& path) {
    return CanvasRectOf(scene, path, CanvasSizeFor(kWidth, kHeight));
  }

 private:
  ScreenshotSession game_{{"--window", std::to_string(kWidth) + "x" + std::to_string(kHeight)}};
};

TEST(UprightScreensTest, TheMenuAndAMatchAreArrangedForATallWindow) {
  Upright s;
  if (s.skipped()) {
    GTEST_SKIP() << s.skipReason();
  }
  s.Ok("pref-set-int GameTutorial 1");
  s.Ok("step 3.2");
  ASSERT_EQ(s.Send("scene"), "ok " + std::to_string(kMenuScene));
  s.Ok("ads-fill off");
  {
    SCOPED_TRACE("menu");
    const render::Picture shot = s.Capture("upright_menu");
    for (const char* label : {"Canvas/Menu/Title", "Canvas/Menu/quick_play/Text",
                              "Canvas/Menu/SpinButton/Text", "Canvas/Menu/Wallet/Coinstext"}) {
      s.ExpectLabel(shot, kMenuScene, label);
    }
    // Stacked: the modes one above the other, each nearly as wide as the window.
    const Rect psl = Upright::Box(kMenuScene, "Canvas/Menu/pslmode");
    const Rect quick = Upright::Box(kMenuScene, "Canvas/Menu/quick_play");
    EXPECT_GT(psl.y, quick.y + quick.height);
    EXPECT_GT(PixelBoxOf(shot, quick).x1 - PixelBoxOf(shot, quick).x0, kWidth * 3 / 4);
  }

  s.Ok("click */quick_play");
  s.Ok("type */playername/playername Sam Stone");
  s.Ok("click */Playername_text");
  s.Ok("click */quickbuttons_0");
  s.Ok("click */TeamSelectionQuick/Confirm_GameEdition");
  s.Ok("rng 0");
  s.Ok("click */HeadButton");
  s.Ok("step 4.6");
  s.Ok("click Canvas/TossSelection/Tosswon/BatButton");
  s.Ok("step 2.2");
  const int match = GameplaySceneOf(kQuickPlayMode);
  for (int k = 0; k < 40 && !s.Usable("*/dicebutton"); ++k) {
    if (s.Usable("Canvas/Pointtable/PlayButton")) {
      s.Ok("click Canvas/Pointtable/PlayButton");
    }
    s.Ok("step 0.25");
  }
  ASSERT_TRUE(s.Usable("*/dicebutton"));
  {
    SCOPED_TRACE("match");
    const render::Picture shot = s.Capture("upright_match");
    for (const char* label : {"*/dicebutton/Text", "*/Strikernametext", "*/teamnametext", "*/Runs_Status",
                              "*/UserCaption", "*/ComputerCaption"}) {
      s.ExpectLabel(shot, match, label);
    }
    // The die button along the bottom, within a thumb's reach; the board along the top.
    const PixelBox die = PixelBoxOf(shot, Upright::Box(match, "Canvas/gameplay/Dice/dicebutton"));
    EXPECT_GT(die.y0, kHeight * 4 / 5);
    EXPECT_GT(die.x1 - die.x0, kWidth * 3 / 4);
    EXPECT_LT(PixelBoxOf(shot, Upright::Box(match, "Canvas/gameplay/Scoreboard")).y1, kHeight / 4);
  }
  s.Ok("click */dicebutton");
  s.Ok("step 0.1");
  EXPECT_EQ(s.Send("interactable */dicebutton"), "ok false") << "the die did not roll";
}

}  // namespace
}  // namespace crease::testing
