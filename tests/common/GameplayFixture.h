// The match part of the gameplay scene, built by the same code as the real scene, on a headless
// engine. Tests play balls the way a user does: script both dice, tap the die button, run frames,
// read labels. A batting side of eleven fictional names stands in for the season's squads.
#pragma once

#include <gtest/gtest.h>

#include <array>
#include <string>
#include <string_view>
#include <vector>

#include "common/EngineFixture.h"
#include "common/Lookup.h"
#include "engine/Facades.h"
#include "engine/Log.h"
#include "game/gameplay/GameplayController.h"
#include "game/hub/EventSystem.h"
#include "game/records/CurrentModeData.h"
#include "scenes/common/UiBuilder.h"
#include "scenes/gameplay/MatchScene.h"

namespace crease::testing {

// Frames from the tap to the resolved ball: 21 waits of 0.05 s, three frames each.
inline constexpr int kRollFrames = 63;

// Records every panel request, as the panel switcher would receive them.
class PanelRecorder : public Component {
 public:
  std::vector<Panels> shown;
  void OnEnable() override { EventSystem::PanelRequests.Subscribe(this, &PanelRecorder::LoadPanels); }
  void OnDisable() override { EventSystem::PanelRequests.Unsubscribe(this, &PanelRecorder::LoadPanels); }
  void LoadPanels(Panels panel) { shown.push_back(panel); }
};

class GameplayTest : public EngineTest {
 protected:
  static constexpr int kFillerFace = 3;  // the faces shown while the die tumbles
  static inline const std::array<std::string, 11> kSide = {"Ash", "Blake", "Cruz", "Dev", "Eli", "Finn",
                                                           "Gus", "Hal",   "Ivo",  "Jax", "Kit"};

  void SetUp() override {
    previousSink_ = SetLogSink([this](std::string_view line) { logLines.emplace_back(line); });
    SetVerboseLog(true);  // the ball's outcome lines are the developer's trail
    modeData.gameData.GameOvers = 2;
    canvas = ui::Node(*engine, nullptr, "Canvas", ui::Layout::Fill());
    scene = BuildMatchScene(*engine, canvas, modeData);
    psl = scene.controller;
    panels = engine->CreateObject("PanelRecorder")->AddComponent<PanelRecorder>();
    PlayerPrefs::SetInt("elect", 1);
    psl->ReadTossChoice();
    SetBattingSide();
    engine->RunFrames(1);
  }

  void TearDown() override {
    EngineTest::TearDown();
    SetLogSink(previousSink_);
    SetVerboseLog(false);
  }

  // What the season's set-up of a batting side does: names on the card, the first two at the crease.
  void SetBattingSide() {
    for (std::size_t r = 0; r < kSide.size(); ++r) {
      psl->innings.battingOrder[r] = kSide[r];
    }
    psl->innings.striker = kSide[0];
    psl->innings.nonStriker = kSide[1];
    psl->innings.strikerRow = 0;
    psl->innings.nonStrikerRow = 1;
    const int overs = psl->currentModeData != nullptr ? psl->currentModeData->gameData.GameOvers : 0;
    psl->view.ShowSides(psl->innings, {}, BowlersFor(overs));
  }

  // Queues one roll: the computer's die, twenty tumbling faces, then the face the user's die stops
  // on (a draw of 1 to 5 that shows userDie).
  void ScriptRoll(int userDie, int computerDie) {
    ASSERT_TRUE(userDie >= 2 && userDie <= 6) << "the user's die shows 2 to 6";
    ASSERT_TRUE(computerDie >= 1 && computerDie <= 6);
    std::vector<int> values{computerDie};
    values.insert(values.end(), 20, kFillerFace);
    values.push_back(userDie - 1);
    engine->random().Script(values);
  }

  // A user's tap on the die button: refused, like the driver's click, when the button is not there.
  void Tap() {
    Button* button = scene.diceButton;
    ASSERT_TRUE(button->gameObject()->activeInHierarchy() && button->interactable);
    button->onClick.Invoke();
  }

  // One ball from the tap to its resolution, with the dice as the user and the computer roll them.
  void Roll(int userDie, int computerDie) {
    ScriptRoll(userDie, computerDie);
    Tap();
    engine->RunFrames(kRollFrames);
    EXPECT_EQ(PlayerPrefs::GetInt("stopthat"), 0) << "the roll has not finished";
  }

  // One ball by batting and bowling die; which die is the user's follows from Elect.
  void Bowl(int bat, int bowl) {
    if (psl->battingSide == BattingSide::Opponent) {
      Roll(bowl, bat);
    } else {
      Roll(bat, bowl);
    }
  }
  void Bowl(std::initializer_list<std::pair<int, int>> balls) {
    for (auto [bat, bowl] : balls) {
      Bowl(bat, bowl);
    }
  }
  // Runs the delayed over end of a sixth ball.
  void FinishOver() { engine->RunFor(0.5); }

  std::string Label(std::string_view name) const {
    GameObject* o = FindOrFail(*engine, "*/" + std::string(name));
    const Text* t = o != nullptr ? o->GetComponent<Text>() : nullptr;
    return t != nullptr ? t->text : "<no label " + std::string(name) + ">";
  }
  bool Shown(std::string_view name) const {
    GameObject* o = FindOrFail(*engine, "*/" + std::string(name));
    return o != nullptr && o->activeInHierarchy();
  }
  int LogCount(std::string_view prefix) const {
    int n = 0;
    for (const std::string& line : logLines) {
      n += line.starts_with(prefix) ? 1 : 0;
    }
    return n;
  }

  CurrentModeData modeData;
  GameObject* canvas = nullptr;
  MatchScene scene;
  GameplayController* psl = nullptr;
  PanelRecorder* panels = nullptr;
  std::vector<std::string> logLines;

 private:
  LogSink previousSink_;
};

}  // namespace crease::testing
