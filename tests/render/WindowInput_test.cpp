// The keyboard and pointer as the window delivers them, on a headless engine: focus moves, key
// presses reach only what a tap could, and typing edits the focused field.
#include "app/WindowInput.h"
#include "common/Lookup.h"

#include <gtest/gtest.h>

#include <map>

#include "common/EngineFixture.h"
#include "scenes/common/UiBuilder.h"

namespace crease {
namespace {

using testing::EngineTest;

class WindowInputTest : public EngineTest {
 protected:
  void SetUp() override {
    input = std::make_unique<UiInput>(*engine);
    keys = std::make_unique<WindowInput>(*engine, *input);
    engine->SetInputPhase(input->Phase());
    canvas = ui::Node(*engine, nullptr, "Canvas", ui::Layout::Fill());
  }
  void TearDown() override {
    engine->SetInputPhase({});
    EngineTest::TearDown();
  }
  Button* Add(const std::string& name, Vec2 at, GameObject* parent = nullptr) {
    Button* b =
        ui::MakeButton(*engine, parent ? parent : canvas, name, ui::Layout::Centered(at, {200, 80}), name);
    b->onClick.AddListener([this, name] { ++clicks[name]; });
    return b;
  }
  void Key(crease::Key key, bool shift = false) {
    keys->KeyDown(key, shift);
    engine->RunFrames(1);  // posted taps are handled in the next frame's input phase
  }
  std::string Focused() {
    const GameObject* o = keys->Overlay().focused;
    return o != nullptr ? o->name() : "";
  }

  std::unique_ptr<UiInput> input;
  std::unique_ptr<WindowInput> keys;
  GameObject* canvas = nullptr;
  std::map<std::string, int> clicks;
};

TEST_F(WindowInputTest, TabAndArrowsVisitOnlyReachableButtonsAndEnterPressesTheFocusedOne) {
  Add("Play", {-400, 0});
  Add("Shop", {0, 0});
  Add("Locked", {400, 0})->interactable = false;
  Add("Below", {0, -300});
  Add("Covered", {-400, 300});
  // A panel drawn over the last button: a finger could not reach it, so neither can a key.
  ui::MakeImage(*engine, canvas, "Cover", ui::Layout::Centered({-400, 300}, {300, 150}), Color::Black());
  engine->RunFrames(1);

  EXPECT_EQ(Focused(), "");  // no ring until the keyboard is used
  Key(crease::Key::Tab);
  EXPECT_EQ(Focused(), "Play");
  Key(crease::Key::Tab);
  EXPECT_EQ(Focused(), "Shop");
  Key(crease::Key::Tab);
  EXPECT_EQ(Focused(), "Below");
  Key(crease::Key::Tab);
  EXPECT_EQ(Focused(), "Play");  // round again: Locked and Covered are skipped
  Key(crease::Key::Tab, true);
  EXPECT_EQ(Focused(), "Below");
  Key(crease::Key::Up);
  EXPECT_EQ(Focused(), "Shop");
  Key(crease::Key::Left);
  EXPECT_EQ(Focused(), "Play");
  Key(crease::Key::Left);
  EXPECT_EQ(Focused(), "Play");  // nothing further left

  Key(crease::Key::Enter);
  EXPECT_EQ(clicks["Play"], 1);
  EXPECT_EQ(clicks.count("Covered"), 0u);

  // The pointer hides the ring; a hidden button takes the focus away with it.
  keys->PointerDown({0, 1000});
  keys->PointerUp({0, 1000});
  EXPECT_EQ(Focused(), "");
  Key(crease::Key::Tab);
  testing::MustFind(*engine, "*/Play").SetActive(false);
  EXPECT_EQ(Focused(), "");
}

TEST_F(WindowInputTest, SpaceRollsTheDieAndEscapeGoesBackFromTheTopmostPanel) {
  Add("dicebutton", {600, -400});
  GameObject* lower = ui::Node(*engine, canvas, "Shop", ui::Layout::Fill());
  Add("Back", {-800, 450}, lower);
  GameObject* upper = ui::Node(*engine, canvas, "Settings", ui::Layout::Centered({0, 0}, {800, 600}));
  Add("Close", {300, 200}, upper);
  Add("Quit", {800, 450});
  engine->RunFrames(1);

  Key(crease::Key::Space);
  EXPECT_EQ(clicks["dicebutton"], 1);
  Key(crease::Key::Enter);  // with no focus shown, Enter rolls too
  EXPECT_EQ(clicks["dicebutton"], 2);

  Key(crease::Key::Escape);
  EXPECT_EQ(clicks["Close"], 1);  // the panel drawn last is the one on top
  EXPECT_EQ(clicks.count("Back"), 0u);
  upper->SetActive(false);
  Key(crease::Key::Escape);
  EXPECT_EQ(clicks["Back"], 1);
  lower->SetActive(false);
  Key(crease::Key::Escape);
  EXPECT_EQ(clicks["Quit"], 1);  // no way back: the quit panel's opener
}

TEST_F(WindowInputTest, TypingEditsTheFocusedFieldAndEnterEndsTheEditAndMovesOn) {
  Image* box =
      ui::MakeImage(*engine, canvas, "Playername", ui::Layout::Centered({0, 100}, {600, 90}), Color::White());
  auto* field = box->gameObject()->AddComponent<InputField>();
  field->characterLimit = 5;
  std::string ended;
  field->onEndEdit.AddListener([&ended](std::string text) { ended = std::move(text); });
  Add("Confirm", {0, -100});
  Add("dicebutton", {600, -400});
  engine->RunFrames(1);

  keys->Character('x');  // no field focused: nothing to type into
  Key(crease::Key::Tab);
  ASSERT_EQ(Focused(), "Playername");
  EXPECT_TRUE(field->focused) << "focusing a field by key starts its edit";
  for (char32_t c : std::u32string(U"Zoé 12")) {
    keys->Character(c);
  }
  keys->KeyDown(crease::Key::Space, false);  // a space is typed, not a roll
  engine->RunFrames(1);
  EXPECT_EQ(field->text(), "Zoé 1");  // held to five characters
  EXPECT_EQ(clicks.count("dicebutton"), 0u);
  Key(crease::Key::Backspace);
  Key(crease::Key::Backspace);
  EXPECT_EQ(field->text(), "Zoé");

  Key(crease::Key::Enter);
  EXPECT_FALSE(field->focused);
  EXPECT_EQ(ended, "Zoé");
  EXPECT_EQ(Focused(), "Confirm");
  Key(crease::Key::Enter);
  EXPECT_EQ(clicks["Confirm"], 1);
}

TEST_F(WindowInputTest, KeysFasterThanTheFramesActOnWhatTheEarlierKeysLeft) {
  Image* box =
      ui::MakeImage(*engine, canvas, "Playername", ui::Layout::Centered({0, 100}, {600, 90}), Color::White());
  auto* field = box->gameObject()->AddComponent<InputField>();
  std::string ended;
  field->onEndEdit.AddListener([&ended](std::string text) { ended = std::move(text); });
  Add("Confirm", {0, -100});
  engine->RunFrames(1);

  // Tab into the field, type, Tab on to the button and press it, all before the next frame.
  keys->KeyDown(crease::Key::Tab, false);
  for (char32_t c : std::u32string(U"Ann")) {
    keys->Character(c);
  }
  keys->KeyDown(crease::Key::Tab, false);
  keys->KeyDown(crease::Key::Enter, false);
  engine->RunFrames(1);
  EXPECT_EQ(ended, "Ann");
  EXPECT_EQ(clicks["Confirm"], 1);
}

}  // namespace
}  // namespace crease
