// The small widgets: the radio toggle, the press effect and the two-page switcher.
#include <gtest/gtest.h>

#include "SideScreensFixture.h"
#include "game/frontend/ButtonSizeController.h"
#include "game/frontend/ImageToggle.h"
#include "game/frontend/PageSwitcher.h"
#include "scenes/common/UprightLayout.h"

namespace crease {
namespace {

using Widgets = testing::SideScreenTest;
using ui::Layout;

// Exercises three independent widgets on the fixture's canvas: a toggle driven by direct Select
// calls, a press effect driven by pointer input, and a page switcher driven by next and prev. The
// press tests run a frame after each press or release before they read the size, and one frame up
// front so the component can start.
TEST_F(Widgets, ToggleShowsTheSelectedSpriteOnOneButtonOnly) {
  Sprite on, off;
  on.name = "on";
  off.name = "off";
  auto* toggle = canvas->AddComponent<ImageToggle>();
  toggle->selectedSprite = &on;
  toggle->unselectedSprite = &off;
  for (int i = 0; i < 4; ++i) {
    toggle->buttons.push_back(ui::MakeImage(*engine, canvas, "b" + std::to_string(i), Layout::Fill(), {}));
  }
  const struct {
    int value;
    // Expected sprite per button, in order. Value 2 lights only the third button; -1 and 4 fall
    // outside the indices 0 to 3 and so light none.
    std::vector<const Sprite*> shown;
  } cases[] = {{2, {&off, &off, &on, &off}}, {-1, {&off, &off, &off, &off}}, {4, {&off, &off, &off, &off}}};
  for (const auto& c : cases) {
    toggle->Select(c.value);
    for (std::size_t i = 0; i < 4; ++i) {
      EXPECT_EQ(toggle->buttons[i]->sprite, c.shown[i]) << c.value << " " << i;
    }
  }
}

TEST_F(Widgets, ThePressEffectRestoresTheSizeRememberedAtStart) {
  Button* button = ui::MakeButton(*engine, canvas, "Pressed", Layout::Centered({0, 0}, {300, 100}), "GO");
  auto* press = button->gameObject()->AddComponent<ButtonSizeController>();
  press->targetButton = button;
  press->Width = 280;
  press->Height = 90;
  // This frame must come before the size is changed below: it is when the effect remembers 300 by
  // 100. Otherwise the release would bring back 500 by 120.
  engine->RunFrames(1);
  auto* rect = button->gameObject()->GetComponent<RectTransform>();
  rect->sizeDelta = {500, 120};  // a later layout pass

  // The button is centred on the canvas, so the press lands on it at the canvas's middle.
  input.Press({960, 540});
  engine->RunFrames(1);
  EXPECT_EQ(rect->sizeDelta, (Vec2{280, 90}));
  input.Release({960, 540});
  engine->RunFrames(1);
  EXPECT_EQ(rect->sizeDelta, (Vec2{300, 100}));

  input.Press({960, 540});
  engine->RunFrames(1);
  button->gameObject()->SetActive(false);  // hidden while held: it must not come back shrunk
  // Checked with no frame in between, so the size has to be restored during the deactivation
  // itself.
  EXPECT_EQ(rect->sizeDelta, (Vec2{300, 100}));
}

// Upright the button has its own place and size: the press shrinks that in the same proportion,
// where the player sees it, and the release gives it back.
TEST_F(Widgets, UprightThePressEffectShrinksTheUprightSizeInProportion) {
  Button* button = ui::MakeButton(*engine, canvas, "Pressed", Layout::Centered({0, 0}, {400, 100}), "GO");
  ui::PlaceUpright(button->gameObject(), Layout::Centered({0, 0}, {800, 150}));
  auto* press = button->gameObject()->AddComponent<ButtonSizeController>();
  press->targetButton = button;
  press->Width = 360;
  press->Height = 90;
  // Taller than wide, which puts the upright placement in force; the middle to press moves to 540,
  // 960.
  engine->SetCanvasSize({1080, 1920});
  engine->RunFrames(1);
  auto* rect = button->gameObject()->GetComponent<RectTransform>();

  input.Press({540, 960});
  engine->RunFrames(1);
  // The landscape press goes from 400 by 100 to 360 by 90, a factor of 0.9 each way; applied to
  // the upright 800 by 150 that gives 720 by 135.
  EXPECT_EQ(rect->portrait->sizeDelta, (Vec2{720, 135}));
  input.Release({540, 960});
  engine->RunFrames(1);
  EXPECT_EQ(rect->portrait->sizeDelta, (Vec2{800, 150}));
  // The landscape size must come through the upright press and release unchanged.
  EXPECT_EQ(rect->sizeDelta, (Vec2{400, 100}));
}

TEST_F(Widgets, PagesSwitchBetweenTheFirstTwoChildren) {
  GameObject* pages = ui::Node(*engine, canvas, "Pages", Layout::Fill());
  auto* summary = pages->AddComponent<PageSwitcher>();
  GameObject* first = ui::Node(*engine, pages, "First", Layout::Fill());
  GameObject* second = ui::Node(*engine, pages, "Second", Layout::Fill());
  // The starting state is set by hand: first page shown, second hidden.
  second->SetActive(false);
  summary->next();
  // A second next on the last page must change nothing; if it wrapped around, the first page would
  // be showing again.
  summary->next();
  EXPECT_FALSE(first->activeSelf());
  EXPECT_TRUE(second->activeSelf());
  summary->prev();
  EXPECT_TRUE(first->activeSelf());
  EXPECT_FALSE(second->activeSelf());
}

}  // namespace
}  // namespace crease
