/*
 * Drives pointer and keyboard input through small trees of rectangles and checks which object
 * receives it. A press goes to the topmost graphic that takes hits and from there up to a button,
 * and a release on the same button makes the click. Typing goes to the field that was focused by a
 * press. Input can be given at once, or posted and handled when the engine runs its input phase.
 * The fixtures record clicks and finished edits in lists, so a test can also see that nothing was
 * called.
 */
#include "engine/ui/UiInput.h"

#include <stdexcept>
#include <string>
#include <vector>

#include "common/EngineFixture.h"
#include "engine/Log.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"

namespace crease {
namespace {

class UiInputTest : public testing::EngineTest {
 protected:
  // A rectangle at (x, y) from its parent's bottom-left corner.
  GameObject* Box(GameObject* parent, std::string name, float x, float y, float w, float h) {
    GameObject* o = engine->CreateObject(std::move(name), parent);
    auto* rt = o->AddComponent<RectTransform>();
    // With both anchors and the pivot at the bottom-left corner, anchoredPosition is the plain
    // offset from the parent's corner and sizeDelta the plain width and height.
    rt->anchorMin = rt->anchorMax = rt->pivot = {0, 0};
    rt->anchoredPosition = {x, y};
    rt->sizeDelta = {w, h};
    return o;
  }
  Button* MakeButton(GameObject* parent, std::string name, float x, float y, float w, float h) {
    // The name is copied, not moved, because the listener below needs it too.
    GameObject* o = Box(parent, name, x, y, w, h);
    // The picture is what the pointer hits; a bare rectangle is passed over.
    o->AddComponent<Image>();
    auto* b = o->AddComponent<Button>();
    b->onClick.AddListener([this, name] { clicks.push_back(name); });
    return b;
  }

  // These initialisers run while the fixture is being constructed, so the base class must have the
  // engine ready by then. Box also relies on it.
  GameObject* canvas = Box(nullptr, "Canvas", 0, 0, kCanvasWidth, kCanvasHeight);
  UiInput input{*engine};
  std::vector<std::string> clicks;
};

TEST_F(UiInputTest, DrawOrderIsDepthFirstAndSkipsWhatIsHiddenOrDisabled) {
  Image* back = Box(canvas, "Back", 0, 0, 100, 100)->AddComponent<Image>();
  GameObject* panel = Box(canvas, "Panel", 0, 0, 100, 100);
  Image* panelImage = panel->AddComponent<Image>();
  Text* label = Box(panel, "Label", 0, 0, 10, 10)->AddComponent<Text>();
  Image* hiddenImage = Box(panel, "Hidden", 0, 0, 10, 10)->AddComponent<Image>();
  hiddenImage->gameObject()->SetActive(false);
  Image* disabled = Box(panel, "Disabled", 0, 0, 10, 10)->AddComponent<Image>();
  disabled->SetEnabled(false);
  Image* front = Box(canvas, "Front", 0, 0, 100, 100)->AddComponent<Image>();
  Image* secondRoot = Box(nullptr, "Overlay", 0, 0, 100, 100)->AddComponent<Image>();

  // A parent comes before its children and siblings follow in order of creation. Hiding acts on
  // the object and disabling on the one component, but both drop out of the list.
  EXPECT_EQ(DrawOrder(*engine), (std::vector<Graphic*>{back, panelImage, label, front, secondRoot}));
}

TEST_F(UiInputTest, TopmostRaycastTargetTakesTheHit) {
  GameObject* under = Box(canvas, "Under", 0, 0, 400, 400);
  under->AddComponent<Image>();
  GameObject* child = Box(under, "Child", 100, 100, 100, 100);  // drawn over its parent
  child->AddComponent<Image>();
  GameObject* later = Box(canvas, "Later", 300, 300, 400, 400);  // a later sibling is on top
  later->AddComponent<Image>();
  // This and the four objects after it lie over the whole canvas and come last in order, yet each
  // lacks something needed to take a hit. One wrongly counted would win at all the points below.
  Box(canvas, "Glass", 0, 0, 1920, 1080)->AddComponent<Image>()->raycastTarget = false;
  Box(canvas, "Caption", 0, 0, 1920, 1080)->AddComponent<Text>();  // text takes no hits by default
  GameObject* gone = Box(canvas, "Gone", 0, 0, 1920, 1080);
  gone->AddComponent<Image>();
  gone->SetActive(false);
  Box(canvas, "Bare", 0, 0, 1920, 1080);  // a rectangle with nothing drawn

  struct Case {
    Vec2 point;
    GameObject* expected;
  };
  // The point (100, 100) is the child's own corner, so the lower left edge counts as inside. (399,
  // 399) lies in both Under, which ends at 400, and Later, which starts at 300, and the later one
  // wins. At (1000, 50) nothing that takes hits is left.
  for (const Case& c : {Case{{50, 50}, under}, Case{{150, 150}, child}, Case{{100, 100}, child},
                        Case{{350, 350}, later}, Case{{399, 399}, later}, Case{{1000, 50}, nullptr}}) {
    EXPECT_EQ(HitTest(*engine, c.point), c.expected) << c.point.x << "," << c.point.y;
  }
}

TEST_F(UiInputTest, ClickIsPressAndReleaseOnTheSameButton) {
  Button* play = MakeButton(canvas, "Play", 0, 0, 200, 100);
  MakeButton(canvas, "Quit", 0, 200, 200, 100);

  input.Press({50, 50});
  EXPECT_TRUE(play->pressed());
  // The pointer has moved by ten units but is still on the same button, and that is enough for a
  // click.
  EXPECT_EQ(input.Release({60, 60}), play);
  EXPECT_FALSE(play->pressed());
  EXPECT_EQ(clicks, (std::vector<std::string>{"Play"}));

  clicks.clear();
  input.Press({50, 50});
  EXPECT_EQ(input.Release({50, 250}), nullptr);  // dragged off onto another button
  input.Press({50, 250});
  EXPECT_EQ(input.Release({1000, 1000}), nullptr);  // released over nothing
  input.Press({1000, 1000});
  EXPECT_EQ(input.Release({50, 50}), nullptr);  // pressed elsewhere first
  EXPECT_TRUE(clicks.empty());
  EXPECT_FALSE(play->pressed());
}

TEST_F(UiInputTest, PressOnAChildReachesTheNearestEnabledButtonAbove) {
  Button* row = MakeButton(canvas, "Row", 0, 0, 400, 100);
  GameObject* icon = Box(row->gameObject(), "Icon", 10, 10, 50, 50);
  icon->AddComponent<Image>();
  Button* inner = MakeButton(row->gameObject(), "Inner", 300, 0, 100, 100);
  inner->SetEnabled(false);  // a disabled button is no receiver: the row gets the press

  // The first point lies on the icon, which has no button of its own. The second lies on Inner,
  // whose picture still takes the hit although its button is disabled. Both presses climb to the
  // row.
  for (Vec2 p : {Vec2{20, 20}, Vec2{350, 50}}) {
    input.Press(p);
    EXPECT_EQ(input.Release(p), row);
  }
  EXPECT_EQ(clicks, (std::vector<std::string>{"Row", "Row"}));
}

TEST_F(UiInputTest, NonInteractableButtonSwallowsThePress) {
  Button* under = MakeButton(canvas, "Under", 0, 0, 400, 400);
  Button* locked = MakeButton(canvas, "Locked", 0, 0, 200, 200);
  locked->interactable = false;

  // Both buttons lie under this point. Unlike a disabled button, a locked one keeps the press to
  // itself, so nothing passes through to the one beneath.
  input.Press({100, 100});
  EXPECT_FALSE(locked->pressed());
  EXPECT_FALSE(under->pressed());
  EXPECT_EQ(input.Release({100, 100}), nullptr);
  EXPECT_FALSE(input.Click(*locked));

  // A button made non-interactable while held does not click on release.
  input.Press({300, 300});
  under->interactable = false;
  EXPECT_EQ(input.Release({300, 300}), nullptr);
  EXPECT_TRUE(clicks.empty());
}

TEST_F(UiInputTest, HidingAHeldButtonLetsItGo) {
  Button* play = MakeButton(canvas, "Play", 0, 0, 200, 100);
  input.Press({50, 50});
  play->gameObject()->SetActive(false);
  EXPECT_FALSE(play->pressed());
  // Shown again before the release, so the pointer is once more over the button. The click still
  // does not come, because hiding ended the press for good.
  play->gameObject()->SetActive(true);
  EXPECT_EQ(input.Release({50, 50}), nullptr);
  EXPECT_TRUE(clicks.empty());
}

TEST_F(UiInputTest, ClickTapsTheCentreAsAUserWould) {
  Button* play = MakeButton(canvas, "Play", 100, 100, 200, 100);
  EXPECT_TRUE(input.Click(*play));

  // Play's centre is (100 + 200 / 2, 100 + 100 / 2) = (200, 150), and Cover spans 150 to 250 by
  // 100 to 200. The tap aimed at Play therefore clicks Cover, which explains both the false result
  // and the "Cover" in the list at the end.
  Button* cover = MakeButton(canvas, "Cover", 150, 100, 100, 100);  // over the centre
  EXPECT_FALSE(input.Click(*play));
  cover->gameObject()->SetActive(false);
  play->gameObject()->SetActive(false);
  EXPECT_FALSE(input.Click(*play));
  EXPECT_EQ(clicks, (std::vector<std::string>{"Play", "Cover"}));
}

TEST_F(UiInputTest, PostedEventsWaitForTheInputPhase) {
  Button* play = MakeButton(canvas, "Play", 0, 0, 200, 100);
  engine->SetInputPhase(input.Phase());
  // Starts at -1 so that an Update that never ran can be told from one that saw no clicks.
  int seenInUpdate = -1;
  class Watcher : public Component {
   public:
    Watcher(const std::vector<std::string>& clicks, int& seen) : clicks_(clicks), seen_(seen) {}
    void Update() override { seen_ = static_cast<int>(clicks_.size()); }
    const std::vector<std::string>& clicks_;
    int& seen_;
  };
  canvas->AddComponent<Watcher>(clicks, seenInUpdate);

  input.PostPress({50, 50});
  input.PostRelease({50, 50});
  EXPECT_FALSE(play->pressed());
  EXPECT_TRUE(clicks.empty());
  engine->RunFrames(1);
  EXPECT_EQ(seenInUpdate, 1) << "input runs before Update in the same frame";

  // A listener that posts more input leaves it for the next frame.
  play->onClick.AddListener([this] {
    // The listener from MakeButton was added first, so the click is already counted here. The
    // second click finds 2 and posts one more tap; the third finds 3 and posts nothing, which
    // stops the chain.
    if (clicks.size() == 2) {
      input.PostPress({50, 50});
      input.PostRelease({50, 50});
    }
  });
  input.PostPress({50, 50});
  input.PostRelease({50, 50});
  engine->RunFrames(1);
  EXPECT_EQ(clicks.size(), 2u);
  engine->RunFrames(1);
  EXPECT_EQ(clicks.size(), 3u);
}

TEST_F(UiInputTest, PhaseOutlivingItsInputDoesNothing) {
  MakeButton(canvas, "Play", 0, 0, 200, 100);
  {
    UiInput shortLived(*engine);
    // The engine keeps this phase after shortLived is destroyed with two events still queued.
    // Running it then must neither touch the dead object nor deliver the events.
    engine->SetInputPhase(shortLived.Phase());
    shortLived.PostPress({50, 50});
    shortLived.PostRelease({50, 50});
  }
  engine->RunFrames(1);
  EXPECT_TRUE(clicks.empty());
}

TEST_F(UiInputTest, AThrowingClickListenerIsLoggedAndTheClickCounts) {
  Button* play = MakeButton(canvas, "Play", 0, 0, 200, 100);
  play->onClick.AddListener([] { throw std::runtime_error("bad listener"); });
  testing::ExpectCaughtExceptions(1);
  std::vector<std::string> lines;
  auto previous = SetLogSink([&](std::string_view l) { lines.emplace_back(l); });
  const bool clicked = input.Click(*play);
  // The sink refers to the local list, so the old one goes back before the ASSERT below can leave
  // the test early.
  SetLogSink(previous);
  EXPECT_TRUE(clicked);
  // The recording listener ran before the one that throws, so its entry stands.
  EXPECT_EQ(clicks, (std::vector<std::string>{"Play"}));
  ASSERT_EQ(lines.size(), 1u);
  EXPECT_NE(lines[0].find("Canvas/Play"), std::string::npos);
  EXPECT_NE(lines[0].find("bad listener"), std::string::npos);
}

class InputFieldFocusTest : public UiInputTest {
 protected:
  // The limit of five and the position from y = 500 to 580 are what the tests below count on;
  // their point (10, 510) lies inside.
  InputFieldFocusTest() {
    GameObject* o = Box(canvas, "Name", 0, 500, 600, 80);  // no picture: the field takes the hits
    field = o->AddComponent<InputField>();
    field->characterLimit = 5;
    field->onEndEdit.AddListener([this](std::string t) { ended.push_back(t); });
    Box(o, "Text", 0, 0, 600, 80)->AddComponent<Text>();
  }
  void Tap(Vec2 p) {
    input.Press(p);
    input.Release(p);
  }

  InputField* field = nullptr;
  std::vector<std::string> ended;
};

TEST_F(InputFieldFocusTest, TypingReachesOnlyTheFocusedFieldAndSubmitEndsTheEdit) {
  EXPECT_FALSE(input.TypeText("lost"));
  Tap({10, 510});
  EXPECT_TRUE(field->focused);
  EXPECT_EQ(input.FocusedField(), field);
  EXPECT_TRUE(input.TypeText("Ab"));
  // The accented letter is two bytes but one code point. After "Ab" there is room for three more,
  // so it and two of the four z's go in. The call still returns true although part of the text was
  // dropped.
  EXPECT_TRUE(input.TypeText("\xC3\xA9zzzz"));  // cut at five code points
  EXPECT_EQ(field->text(), "Ab\xC3\xA9zz");
  EXPECT_TRUE(input.Backspace());
  EXPECT_TRUE(input.Backspace());
  // The third step back removes both bytes of the accented letter at once, leaving "Ab" and not
  // half a character.
  EXPECT_TRUE(input.Backspace());
  EXPECT_EQ(field->text(), "Ab");
  EXPECT_TRUE(input.Submit());
  EXPECT_FALSE(field->focused);
  EXPECT_EQ(ended, (std::vector<std::string>{"Ab"}));
  EXPECT_FALSE(input.Submit());
}

TEST_F(InputFieldFocusTest, PressingElsewhereEndsTheEditAndStillReachesTheButton) {
  MakeButton(canvas, "Save", 0, 0, 200, 100);
  Tap({10, 510});
  input.TypeText("Kit");
  Tap({10, 510});  // pressing the focused field again keeps the edit going
  EXPECT_TRUE(ended.empty());
  // One press does two things: it ends the edit, which reports "Kit", and it starts the click on
  // the button.
  Tap({50, 50});
  EXPECT_FALSE(field->focused);
  EXPECT_EQ(ended, (std::vector<std::string>{"Kit"}));
  EXPECT_EQ(clicks, (std::vector<std::string>{"Save"}));
}

TEST_F(InputFieldFocusTest, HiddenFieldLosesFocus) {
  Tap({10, 510});
  field->gameObject()->SetActive(false);
  // Showing the field again does not give the focus back; that takes another press.
  field->gameObject()->SetActive(true);
  EXPECT_FALSE(input.TypeText("x"));
  EXPECT_EQ(field->text(), "");
}

TEST_F(InputFieldFocusTest, QueuedTypingFollowsTheQueuedTap) {
  engine->SetInputPhase(input.Phase());
  input.PostPress({10, 510});
  input.PostRelease({10, 510});
  input.PostText("Lions");
  input.PostBackspace();
  input.PostSubmit();
  // All five posted events are handled in this one frame and in the order posted. The tap gives
  // the focus first, "Lions" loses its last letter, and the submit then reports "Lion".
  engine->RunFrames(1);
  EXPECT_EQ(ended, (std::vector<std::string>{"Lion"}));
}

}  // namespace
}  // namespace crease
