/*
 * Sends text commands to a driver over a small canvas built in code and compares the exact answer
 * strings. The fixture's constructor sets up a working button, a locked one, one under an inactive
 * parent and a text field with a limit. Listeners copy clicks and submitted text into fixture
 * members, so a test can check the effect as well as the answer. The tests run no frames
 * themselves: engine time moves through the callback handed to the driver.
 */
#include <gtest/gtest.h>

#include "app/Driver.h"
#include "common/EngineFixture.h"
#include "scenes/common/UiBuilder.h"

namespace crease {
namespace {

class DriverCommandsTest : public testing::EngineTest {
 protected:
  // The base fixture has already built the engine, so the driver can bind to it here; each call of
  // the callback advances one frame.
  DriverCommandsTest() : driver(*engine, [this] { engine->RunFrames(1); }) {
    using namespace ui;
    GameObject* canvas = Node(*engine, nullptr, "Canvas", Layout::Fill());
    play = MakeButton(*engine, canvas, "Play", Layout::Centered({0, 0}, {300, 100}), "Play");
    play->onClick.AddListener([this] { ++clicks; });
    locked = MakeButton(*engine, canvas, "Locked", Layout::Centered({0, -200}, {300, 100}), "Locked");
    locked->interactable = false;
    GameObject* hidden = Node(*engine, canvas, "Hidden", Layout::Fill());
    MakeButton(*engine, hidden, "Inner", Layout::Fill(), "Inner");
    // Only the parent is switched off. Inner keeps its own active flag, yet counts as inactive
    // because of Hidden.
    hidden->SetActive(false);
    GameObject* nameField = Node(*engine, canvas, "Name", Layout::Centered({0, 200}, {600, 80}));
    field = nameField->AddComponent<InputField>();
    field->characterLimit = 5;
    field->onEndEdit.AddListener([this](std::string t) { submitted = t; });
  }

  Driver driver;
  Button* play = nullptr;
  Button* locked = nullptr;
  InputField* field = nullptr;
  int clicks = 0;
  std::string submitted;
};

TEST_F(DriverCommandsTest, ClickActsAtOnceAndRefusesWhatAUserCouldNotPress) {
  EXPECT_EQ(driver.Execute("click Canvas/Play"), "ok");
  EXPECT_EQ(clicks, 1);
  EXPECT_EQ(driver.Execute("click Canvas/Locked"), "err Canvas/Locked is not interactable");
  EXPECT_EQ(driver.Execute("click */Inner"), "err */Inner is not active");
  EXPECT_EQ(driver.Execute("interactable */Locked"), "ok false");
  EXPECT_EQ(driver.Execute("active */Inner"), "ok false");
  EXPECT_EQ(driver.Execute("click"), "err click needs a PATH");
  // A panel over the button takes the tap, as it would take a finger's.
  GameObject* cover = ui::Node(*engine, engine->Find("Canvas"), "Cover", ui::Layout::Fill());
  // Cover fills the canvas and was added after the buttons, so it lies over Play until it is
  // switched off again.
  cover->AddComponent<Image>();
  EXPECT_EQ(driver.Execute("click Canvas/Play"), "err covered by Canvas/Cover");
  cover->SetActive(false);
  EXPECT_EQ(driver.Execute("click Canvas/Play"), "ok");
  EXPECT_EQ(clicks, 2);
  EXPECT_EQ(engine->frameCount(), 0u) << "no command but step and wait runs frames";
}

TEST_F(DriverCommandsTest, PathsWithSpacesAreQuoted) {
  GameObject* team = ui::Node(*engine, engine->Find("Canvas"), "Harbour Gulls", ui::Layout::Fill());
  ui::MakeText(*engine, team, "Label", ui::Layout::Fill(), "Gulls");
  EXPECT_EQ(driver.Execute("text \"Canvas/Harbour Gulls/Label\""), "ok Gulls");
  EXPECT_EQ(driver.Execute("active \"*/Harbour Gulls\""), "ok true");
  EXPECT_EQ(driver.Execute("type \"*/Name\" Ann"), "ok");
  EXPECT_EQ(driver.Execute("text */Name"), "ok Ann");
}

TEST_F(DriverCommandsTest, TypeHonoursTheFieldAndSubmits) {
  // The text is the rest of the line, spaces included, cut to the field's five characters: "Ravi
  // Shastri" becomes "Ravi " with its trailing space.
  EXPECT_EQ(driver.Execute("type */Name Ravi Shastri"), "ok");
  EXPECT_EQ(driver.Execute("text */Name"), "ok Ravi ");
  EXPECT_EQ(submitted, "Ravi ");
  EXPECT_EQ(driver.Execute("type */Play x"), "err */Play is not an input field");
}

TEST_F(DriverCommandsTest, ReadsStoreAndScriptsDice) {
  EXPECT_EQ(driver.Execute("pref-set-int Coins 150"), "ok");
  EXPECT_EQ(driver.Execute("pref-int Coins"), "ok 150");
  // 99999999999 is above 2147483647, the largest 32-bit signed value, so it is refused rather than
  // wrapped.
  EXPECT_EQ(driver.Execute("pref-set-int Coins 99999999999"),
            "err pref-set-int needs KEY and a 32-bit whole number");
  EXPECT_EQ(driver.Execute("pref-del Coins"), "ok");
  EXPECT_EQ(driver.Execute("pref-has Coins"), "ok false");
  // A missing string reads as empty, and the answer is then a bare "ok" with no trailing space.
  EXPECT_EQ(driver.Execute("pref-str Missing"), "ok");
  EXPECT_EQ(driver.Execute("rng 3 4 x"), "err rng takes whole numbers, not 'x'");
  EXPECT_EQ(driver.Execute("rng 3 4"), "ok");
  // Two values, not four: the refused command before queued neither its 3 nor its 4.
  EXPECT_EQ(engine->random().ScriptedLeft(), 2u);
  // Nothing draws these values, and the base fixture's TearDown fails a test that leaves scripted
  // values behind.
  engine->random().ClearScript();
}

TEST_F(DriverCommandsTest, WaitRunsFramesUntilActiveOrTimesOut) {
  GameObject* hidden = engine->Find("*/Hidden");
  class ShowLater : public Component {
   public:
    GameObject* target = nullptr;
    void Start() override {
      // The lambda reads target when it fires, so assigning it after AddComponent is early enough.
      Invoke("show", 0.5, [this] { target->SetActive(true); });
    }
  };
  engine->CreateObject("Timer")->AddComponent<ShowLater>()->target = hidden;
  EXPECT_EQ(driver.Execute("wait */Inner 0.2"), "err timed out after 0.2 s waiting for */Inner to be active");
  // The first wait used up 0.2 s, so Inner appears about 0.3 s into this one, well inside its
  // limit of 1 s. The bounds below check that it stops soon after.
  EXPECT_EQ(driver.Execute("wait */Inner 1"), "ok");
  EXPECT_GE(engine->nowUs(), 500'000);
  EXPECT_LT(engine->nowUs(), 600'000);
}

// A button locked for a while, then covered, then free: the wait ends only when a tap would land.
TEST_F(DriverCommandsTest, WaitClickableRunsFramesUntilATapWouldBeTaken) {
  class UnlockLater : public Component {
   public:
    Button* target = nullptr;
    void Start() override {
      Invoke("unlock", 0.5, [this] { target->interactable = true; });
    }
  };
  engine->CreateObject("Timer")->AddComponent<UnlockLater>()->target = locked;
  EXPECT_EQ(driver.Execute("wait-clickable */Locked 0.2"),
            "err timed out after 0.2 s waiting for */Locked to take a click (*/Locked is not interactable)");
  GameObject* cover = ui::Node(*engine, engine->Find("Canvas"), "Cover", ui::Layout::Fill());
  cover->AddComponent<Image>();
  // The button unlocks at 0.5 s, during this wait, so the reason reported at the time-out changes
  // from the lock to the cover.
  EXPECT_EQ(driver.Execute("wait-clickable */Locked 1"),
            "err timed out after 1 s waiting for */Locked to take a click (covered by Canvas/Cover)");
  EXPECT_GE(engine->nowUs(), 500'000) << "unlocked by now, but still under the cover";
  cover->SetActive(false);
  const std::int64_t before = engine->nowUs();
  EXPECT_EQ(driver.Execute("wait-clickable */Locked 1"), "ok");
  EXPECT_EQ(engine->nowUs(), before) << "takes taps already: no frame run";
  EXPECT_EQ(driver.Execute("click */Locked"), "ok");
  // An object of the wrong kind is refused outright, while a missing one, as below, is waited for
  // until the time runs out.
  EXPECT_EQ(driver.Execute("wait-clickable */Name 1"), "err */Name is not a button");
  EXPECT_EQ(driver.Execute("wait-clickable */Nowhere 0.1"),
            "err timed out after 0.1 s waiting for */Nowhere to take a click (no object at */Nowhere)");
  EXPECT_EQ(driver.Execute("wait-clickable */Locked"), "err wait-clickable needs PATH and SECONDS");
}

TEST_F(DriverCommandsTest, TreeListsObjectsWithFlagsAndTexts) {
  const std::string tree = driver.Execute("tree Canvas/Hidden");
  // Each level indents by two spaces. The sign is the object's own flag, so Inner shows + under an
  // inactive Hidden.
  EXPECT_EQ(tree, "Hidden -\n  Inner +\n    Text + \"Inner\"\nok");
  EXPECT_EQ(driver.Execute("tree Nope"), "err no object at Nope");
}

}  // namespace
}  // namespace crease
