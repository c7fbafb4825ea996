// A first start played to the end of a quick-play season by a person at the window, once with the
// pointer alone and once with the keyboard alone: every step goes through WindowInput, so a button
// that is covered, out of the focus order or unreachable by a key would stop the journey. The
// advertising layer runs as in the game, so its interstitials have to be closed the same way.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "app/WindowInput.h"
#include "content/records/GameData.h"
#include "engine/Facades.h"
#include "engine/GameObject.h"
#include "engine/json/Record.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/UiInput.h"
#include "game/GameAssets.h"
#include "journey/InProcessGame.h"

namespace crease {
namespace {

enum class Hands { Pointer, Keyboard };

class KeysAndPointerTest : public testing::InProcessGame, public ::testing::WithParamInterface<Hands> {
 protected:
  void SetUp() override {
    InProcessGame::SetUp();
    content = Assets().content;
    ui = std::make_unique<UiInput>(*engine);
    hands = std::make_unique<WindowInput>(*engine, *ui);
    engine->SetInputPhase(ui->Phase());
    engine->LoadSceneNow(0);
  }
  void TearDown() override {
    engine->SetInputPhase({});
    hands.reset();
    ui.reset();
    InProcessGame::TearDown();
  }

  void Step(double seconds) { engine->RunFrames(static_cast<int>(seconds * 60 + 0.5)); }

  const WindowInput::Target* Find(std::string_view name) {
    targets = hands->Reachable();
    const auto it = std::find_if(targets.begin(), targets.end(),
                                 [name](const WindowInput::Target& t) { return t.object->name() == name; });
    return it != targets.end() ? &*it : nullptr;
  }

  // Tabs round the focus order until `target` has the focus; false when it never does.
  bool TabTo(const WindowInput::Target& target) {
    for (std::size_t i = 0; i <= targets.size() && hands->Overlay().focused != target.object; ++i) {
      hands->KeyDown(Key::Tab, false);
    }
    return hands->Overlay().focused == target.object;
  }

  // What a person does to press the button they see: tap it, or walk the focus to it and press
  // Enter (Space for the die). False when they could not reach it.
  bool Press(std::string_view name) {
    const WindowInput::Target* target = Find(name);
    if (target == nullptr) {
      return false;
    }
    if (GetParam() == Hands::Pointer) {
      hands->PointerDown(target->centre);
      hands->PointerUp(target->centre);
    } else if (name == "dicebutton") {
      hands->KeyDown(Key::Space, false);
    } else {
      if (!TabTo(*target)) {
        return false;
      }
      hands->KeyDown(Key::Enter, false);
    }
    engine->RunFrames(1);  // the press is handled in the next frame's input phase
    return true;
  }

  void Type(std::string_view fieldName, std::u32string_view text) {
    const WindowInput::Target* field = Find(fieldName);
    ASSERT_NE(field, nullptr) << "the name field cannot be reached";
    if (GetParam() == Hands::Pointer) {
      hands->PointerDown(field->centre);
      hands->PointerUp(field->centre);
    } else {
      ASSERT_TRUE(TabTo(*field)) << "Tab never reaches the name field";
    }
    engine->RunFrames(1);
    for (char32_t c : text) {
      hands->Character(c);
    }
    engine->RunFrames(1);
  }

  // What the player could press now, for a failure's message.
  std::string OnScreen() {
    std::string names;
    for (const WindowInput::Target& t : hands->Reachable()) {
      names += (names.empty() ? "" : ", ") + t.object->name();
    }
    return "reachable: " + names;
  }

  bool Active(const std::string& path) {
    GameObject* o = engine->Find(path);
    return o != nullptr && o->activeInHierarchy();
  }
  std::string Label(const std::string& path) {
    GameObject* o = engine->Find(path);
    Text* t = o != nullptr ? o->GetComponent<Text>() : nullptr;
    return t != nullptr ? t->text : "<none>";
  }
  GameData Season() { return FromJson<GameData>(PlayerPrefs::GetString("GameData3")).value_or(GameData{}); }

  // Whatever the screen asks of the player, in the order a player would see it; the die last.
  // Returns the season-end panel the season finished on.
  std::string PlaySeason() {
    static constexpr std::string_view kWhatToPress[] = {"AdClose",     "ConsentAccept", "ContinueButton",
                                                        "ClaimButton", "BatButton",     "HeadButton",
                                                        "PlayButton",  "dicebutton"};
    std::string seasonEnd;
    for (int turn = 0; turn < 20000 && engine->ActiveSceneIndex() != 2; ++turn) {
      const bool won = Active("Canvas/seasonwon"), lost = Active("Canvas/seasonloss");
      bool pressed = false;
      for (std::string_view name : kWhatToPress) {
        if (Press(name)) {
          pressed = true;
          ++presses[std::string(name)];
          if (name == "ContinueButton" && (won || lost)) {
            seasonEnd = won ? "seasonwon" : "seasonloss";
          }
          break;
        }
      }
      if (!pressed) {
        Step(0.25);
      }
    }
    engine->RunFrames(1);  // the menu's first frame
    return seasonEnd;
  }

  const GameContent* content = nullptr;
  std::unique_ptr<UiInput> ui;
  std::unique_ptr<WindowInput> hands;
  std::vector<WindowInput::Target> targets;
  std::map<std::string, int> presses;  // by the season's buttons
};

TEST_P(KeysAndPointerTest, FirstStartToTheEndOfAQuickPlaySeason) {
  // Splash, then the tutorial's three balls and the way on.
  Step(3.05);
  ASSERT_EQ(engine->ActiveSceneIndex(), 1);
  for (int ball = 0; ball < 3; ++ball) {
    ASSERT_TRUE(Press("dicebutton")) << "ball " << ball;
    Step(7);  // the ball acted out to its end
  }
  ASSERT_TRUE(Press("dicebutton"));
  engine->RunFrames(1);
  ASSERT_EQ(engine->ActiveSceneIndex(), 2);

  // The menu: the mode, a name, a team, the season confirmed.
  ASSERT_TRUE(Active("Canvas/Menu"));
  ASSERT_TRUE(Press("quick_play"));
  ASSERT_TRUE(Active("Canvas/playername"));
  Type("playername", U"Ada Quill");
  ASSERT_TRUE(Press("Playername_text"));
  ASSERT_TRUE(Active("Canvas/TeamSelectionQuick")) << OnScreen();
  ASSERT_TRUE(Press("quickbuttons_1"));
  ASSERT_TRUE(Press("Confirm_GameEdition"));
  const GameData started = Season();
  EXPECT_EQ(started.Player_name, "Ada Quill");
  EXPECT_EQ(started.MyTeam, content->Mode(3).Pointtable_Teams[1]);

  // The toss, won and batting first, then the loading panel into the match.
  ASSERT_TRUE(Active("Canvas/TossSelection"));
  engine->random().Script({0});
  ASSERT_TRUE(Press("HeadButton"));
  Step(4.55);
  EXPECT_EQ(Label("*/TossSelection/statustext"), "YOU WON THE TOSS");
  ASSERT_TRUE(Press("BatButton"));
  Step(2.1);
  ASSERT_EQ(engine->ActiveSceneIndex(), 5);
  EXPECT_EQ(Label("*/Strikernametext"), "Ada Quill");

  // The whole season, and the menu after it.
  const std::string end = PlaySeason();
  ASSERT_EQ(engine->ActiveSceneIndex(), 2) << "the season could not be played to its end";
  EXPECT_TRUE(end == "seasonwon" || end == "seasonloss") << end;
  const GameData finished = Season();
  EXPECT_EQ(finished.Completed_edition, finished.GameEdition);
  EXPECT_TRUE(Active("Canvas/Menu")) << OnScreen();
  EXPECT_GE(presses["AdClose"], 1) << "the interstitials between matches were closed by hand";
  EXPECT_GE(presses["PlayButton"], 3) << "one match a matchday from the points table";
}

INSTANTIATE_TEST_SUITE_P(Hands, KeysAndPointerTest, ::testing::Values(Hands::Pointer, Hands::Keyboard),
                         [](const ::testing::TestParamInfo<Hands>& info) {
                           return info.param == Hands::Pointer ? "PointerAlone" : "KeyboardAlone";
                         });

}  // namespace
}  // namespace crease
