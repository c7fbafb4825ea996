// The tutorial scene as a first-time user plays it: three scripted balls, the die button locked
// while each is acted out, the way on after the third, and the script's content checks.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "common/ContentFixture.h"
#include "common/DriverProcess.h"
#include "common/EngineFixture.h"
#include "content/TutorialContent.h"
#include "engine/anim/Tween.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiInput.h"
#include "game/hub/EventSystem.h"
#include "game/hub/Scenes.h"
#include "game/tutorial/TutorialController.h"
#include "scenes/tutorial/TutorialScene.h"

namespace crease {
namespace {

// At 60 frames a second one wait is three frames, so a roll takes 21 * 3 = 63 frames, or 1.05 s.
// The first test checks the stage at frame 62 and again at 63, so a change to the number or length
// of the waits has to be matched here.
constexpr int kRollFrames = 63;  // 21 waits of 0.05 s, three frames each

// What the stage is asked to act out: the bowler's style with the outcome stored at that moment.
class BowlerRecorder : public Component {
 public:
  std::vector<std::pair<BowlerEnum, BatsmanEnums>> balls;
  // The event is static and not tied to one scene, so the subscription is paired with its removal
  // in OnDisable; otherwise a recorder from one test could still be called in the next.
  void OnEnable() override { EventSystem::BowlerFunc.Subscribe(this, &BowlerRecorder::Bowl); }
  void OnDisable() override { EventSystem::BowlerFunc.Unsubscribe(this, &BowlerRecorder::Bowl); }
  // The outcome is read at the moment of the call, so a pair comes out right only if BallOutcome
  // is stored before BowlerFunc is raised.
  void Bowl(BowlerEnum style) { balls.emplace_back(style, EventSystem::BallOutcome); }
};

class TutorialTest : public testing::EngineTest {
 protected:
  // Order matters: the script is filled before the load because the scene builder reads it, and
  // tutorial stays null until that builder has run, so the button and its pulse can be looked up
  // only afterwards.
  void SetUp() override {
    testing::FreshAssets();
    // Faces that the match rules would read otherwise: a batting 5 is a dot, not a six.
    script.tutorials = {
        {"one", "Guide one", 5, 2, BatsmanEnums::Six, BowlerEnum::Fast},
        {"two", "Guide two", 3, 3, BatsmanEnums::Four, BowlerEnum::Spinner},
        {"three", "Guide three", 6, 1, BatsmanEnums::Out, BowlerEnum::LegSpin},
    };
    engine->RegisterScene(1, [this](Engine& e) { tutorial = BuildTutorialScene(e, script); });
    engine->RegisterScene(2, [](Engine& e) { e.CreateObject("Menu"); });
    engine->LoadSceneNow(kTutorialScene);
    recorder = engine->CreateObject("BowlerRecorder")->AddComponent<BowlerRecorder>();
    button = tutorial->diceButton;
    pulse = button->gameObject()->GetComponent<Tween>();
    engine->RunFrames(1);
  }

  // A user's tap: only on a usable button.
  bool Tap() {
    // The click event is invoked directly, without a pointer or hit test, so visibility and the
    // lock have to be checked here. False means that no listener ran.
    if (!button->gameObject()->activeInHierarchy() || !button->interactable) {
      return false;
    }
    button->onClick.Invoke();
    return true;
  }
  const std::string& Face(const Image* die) const { return die->sprite->name; }

  TutorialSteps script;
  TutorialController* tutorial = nullptr;
  BowlerRecorder* recorder = nullptr;
  Button* button = nullptr;
  Tween* pulse = nullptr;
};

TEST_F(TutorialTest, ThreeTapsPlayTheScriptedBallsInOrderWhateverTheTumblingFaces) {
  const std::vector<std::pair<BowlerEnum, BatsmanEnums>> expected = {
      {BowlerEnum::Fast, BatsmanEnums::Six},
      {BowlerEnum::Spinner, BatsmanEnums::Four},
      {BowlerEnum::LegSpin, BatsmanEnums::Out}};
  for (std::size_t g = 0; g < 3; ++g) {
    SCOPED_TRACE(g);
    // One value for each wait, and a drawn value v shows face v + 1: for the first ball 2 gives
    // face3, while the script ends on 5. The tumbling face differs from the scripted one in all
    // three rounds (3, 4, 5 against 5, 3, 6), so the later face check proves that the script took
    // over.
    engine->random().Script(std::vector<int>(21, static_cast<int>(g) + 2));  // faces 3, 4, 5 while tumbling
    ASSERT_TRUE(Tap());
    // No frame has run since the tap, so the guide text, the lock and the stopped pulse must all
    // come from the click handler itself.
    EXPECT_EQ(tutorial->GuideText->text, script.tutorials[g].guideText);
    EXPECT_FALSE(button->interactable);
    EXPECT_FALSE(pulse->isPlaying());
    engine->RunFrames(kRollFrames - 1);
    EXPECT_EQ(recorder->balls.size(), g) << "the bowler sets off only once the dice have settled";
    EXPECT_EQ(Face(tutorial->DiceImageSprite), "face" + std::to_string(g + 3));
    engine->RunFrames(1);
    // Fatal on failure, since the next line indexes balls[g].
    ASSERT_EQ(recorder->balls.size(), g + 1);
    EXPECT_EQ(recorder->balls[g], expected[g]);
    EXPECT_EQ(Face(tutorial->DiceImageSprite), "face" + std::to_string(script.tutorials[g].userFace));
    EXPECT_EQ(Face(tutorial->AIDiceSprite), "face" + std::to_string(script.tutorials[g].computerFace));
    EXPECT_EQ(tutorial->userFace, script.tutorials[g].userFace);
    EXPECT_EQ(tutorial->computerFace, script.tutorials[g].computerFace);
    EXPECT_EQ(tutorial->ballsPlayed, static_cast<int>(g) + 1);
    if (g < 2) {
      // Locked while the ball is acted out: at least 3 s after the dice settle, and until the
      // shot has been played and its ball is gone.
      engine->RunFor(2.95);
      EXPECT_FALSE(Tap());
      double waited = 2.95;
      // Polls in steps of 0.05 s and gives up at 12 s, so a die that never unlocks fails the check
      // below instead of hanging the test.
      for (; waited < 12 && !button->interactable; waited += 0.05) {
        engine->RunFor(0.05);
      }
      EXPECT_TRUE(button->interactable);
      EXPECT_TRUE(pulse->isPlaying());
      EXPECT_GT(waited, 4.0) << "the shot is played after the 3 s wait, and the die waits for it";
    }
  }
  EXPECT_EQ(engine->ActiveSceneIndex(), 1) << "nothing is scored and nothing moves on by itself";
}

TEST_F(TutorialTest, AfterTheThirdBallTheWayOnIsOfferedAndTheFourthTapLoadsTheMenu) {
  for (int g = 0; g < 3; ++g) {
    ASSERT_TRUE(Tap());
    engine->RunFrames(kRollFrames);
    if (g < 2) {
      // Long enough for the die to unlock again; without it the next round's tap would be refused
      // and the assertion would end the test.
      engine->RunFor(6);  // the ball acted out
    }
  }
  int wayOn = 0;
  tutorial->ButtonsChanged.AddListener([&wayOn] { ++wayOn; });
  // 3.95 s and then 0.1 s more bracket the 4 s mark after the dice settle: no signal before it,
  // exactly one by 4.05 s.
  engine->RunFor(3.95);
  EXPECT_EQ(wayOn, 0);
  EXPECT_FALSE(Tap()) << "the die stays locked after the third ball";
  engine->RunFor(0.1);
  EXPECT_EQ(wayOn, 1);
  EXPECT_EQ(button->gameObject()->Child("Text")->GetComponent<Text>()->text, "CONTINUE");
  // The new label and the unlocking are separate events: the text changes at about 4 s, but the
  // button becomes usable only within the 2 s that follow.
  EXPECT_FALSE(button->interactable) << "not while the third ball's shot is still being played";
  engine->RunFor(2);
  EXPECT_TRUE(button->interactable);

  ASSERT_TRUE(Tap());
  EXPECT_FALSE(button->interactable) << "the fourth tap locks the button too";
  EXPECT_FALSE(pulse->isPlaying());
  EXPECT_EQ(recorder->balls.size(), 3u) << "no fourth ball";
  // The tap only requests the menu; the scene change shows after the next frame, so the lock and
  // the ball count are checked before it.
  engine->RunFrames(1);
  EXPECT_EQ(engine->ActiveSceneIndex(), 2);
}

// ------------------------------------------------------------------------------------------------
// The script as authored content.

TEST(TutorialContentTest, AuthoredScriptHasThreePlayableBalls) {
  // Reads the content in the default directory, unlike the scene tests, which use the script built
  // in SetUp.
  const TutorialContentResult loaded = LoadTutorialContent(DefaultContentDir());
  ASSERT_TRUE(loaded.content) << loaded.error;
  ASSERT_EQ(loaded.content->tutorials.size(), 3u);
  for (const TutorialStep& step : loaded.content->tutorials) {
    EXPECT_FALSE(step.Guide_text.empty());
  }
  const TutorialSteps script = TutorialSteps::FromContent(*loaded.content);
  EXPECT_EQ(script.tutorials[2].BatsmenState, BatsmanEnums::Out);
}

TEST(TutorialContentTest, FaultsNameTheFileAndTheField) {
  const std::string good =
      R"({"Name":"a","Guide_text":"Roll","Dicenum":4,"AIDiceNum":2,"BatsmenState":0,"bowlernenum":1})";
  // Puts the step under test behind two good ones, so an error must name index 2 and can't pass by
  // always blaming the first step.
  auto three = [&](const std::string& last) {
    return R"({"tutorials":[)" + good + "," + good + "," + last + "]}";
  };
  struct Case {
    std::string text;  // empty: no file at all
    std::string fault;
  };
  // Each case breaks one thing. The dice are tried just past both ends of 1..6, with 7 for one and
  // 0 for the other, and the last case misnames a key so that the required one is absent.
  const Case cases[] = {
      {"", "tutorial.json: file not found"},
      {"{\"tutorials\": [", "tutorial.json"},
      {R"({"tutorials":[)" + good + "," + good + "]}", "tutorials: 2 steps"},
      {three(
           R"({"Name":"a","Guide_text":"Roll","Dicenum":7,"AIDiceNum":2,"BatsmenState":0,"bowlernenum":1})"),
       "tutorials[2].Dicenum: must lie in 1..6, found 7"},
      {three(
           R"({"Name":"a","Guide_text":"Roll","Dicenum":4,"AIDiceNum":0,"BatsmenState":0,"bowlernenum":1})"),
       "tutorials[2].AIDiceNum"},
      {three(
           R"({"Name":"a","Guide_text":"Roll","Dicenum":4,"AIDiceNum":2,"BatsmenState":9,"bowlernenum":1})"),
       "tutorials[2].BatsmenState"},
      {three(
           R"({"Name":"a","Guide_text":"Roll","Dicenum":4,"AIDiceNum":2,"BatsmenState":0,"bowlernenum":4})"),
       "tutorials[2].bowlernenum"},
      {three(R"({"Name":"a","Guide_text":"","Dicenum":4,"AIDiceNum":2,"BatsmenState":0,"bowlernenum":1})"),
       "tutorials[2].Guide_text: must not be empty"},
      {three(R"({"Name":"a","Guide_text":"Roll","Dicenum":4,"AIDiceNum":2,"BatsmenState":0,"bowler":1})"),
       "tutorials[2].bowlernenum: missing"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.fault);
    // A new directory for each case, so no file is left over from the one before.
    testing::TempDir dir;
    std::filesystem::create_directories(dir.path() + "/data");
    if (!c.text.empty()) {
      // The temporary stream closes at the end of the statement, so the text is on disk before the
      // loader opens the file.
      std::ofstream(dir.path() + "/data/tutorial.json") << c.text;
    }
    const TutorialContentResult loaded = LoadTutorialContent(dir.path());
    EXPECT_FALSE(loaded.content);
    EXPECT_NE(loaded.error.find(c.fault), std::string::npos) << loaded.error;
  }
}

// Upright, the die button sits along the bottom, as wide as the phone, and a tap there rolls it.
TEST_F(TutorialTest, UprightATapOnTheDieWhereItIsDrawnRollsIt) {
  // The canvas for a 780x1688 screen: 1080 * 1688 / 780 is about 2337. It is set before the
  // rectangle is read, because the layout depends on it.
  engine->SetCanvasSize({1080, 2337});
  const Rect die = button->gameObject()->GetComponent<RectTransform>()->CanvasRect();
  EXPECT_GE(die.width, 900);
  EXPECT_LT(die.y + die.height, 400) << "within a thumb's reach of the bottom edge";
  UiInput input(*engine);
  // Unlike Tap, this goes through the input code, so it also depends on where the button is laid
  // out.
  EXPECT_TRUE(input.Click(*button));
  engine->RunFrames(1);
  EXPECT_FALSE(button->interactable) << "the die did not roll";
  engine->RunFor(6);
}

}  // namespace
}  // namespace crease
