// The real menu scene on a headless engine with the memory store and the authored content. Tests
// act as the user: tap buttons where they are drawn (so a button hidden under another cannot be
// tapped), type into the name field, run frames and read labels and stored records.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <string_view>

#include "common/ContentFixture.h"
#include "common/EngineFixture.h"
#include "common/Lookup.h"
#include "engine/Facades.h"
#include "engine/Log.h"
#include "engine/audio/Audio.h"
#include "engine/json/Record.h"
#include "engine/ui/UiInput.h"
#include "game/frontend/LinkOpener.h"
#include "game/frontend/MenuController.h"
#include "game/frontend/NetworkStatus.h"
#include "game/hub/CurrentPlay.h"
#include "game/hub/EventSystem.h"
#include "game/hub/Scenes.h"
#include "game/season/TossData.h"
#include "scenes/menu/MenuScene.h"

namespace crease::testing {

class MenuTest : public EngineTest {
 protected:
  void SetUp() override {
    previousSink_ = SetLogSink([this](std::string_view line) { logLines.emplace_back(line); });
    assets = &FreshAssets();
    CurrentPlay::mode = 0;
    MenuController::playOffline = false;
    EventSystem::ModeSceneIndex = 0;
    TossDataAsset() = TossData{};
    NetworkStatus::SetOffline(false);
    NetworkStatus::SetProbe([this] { return networkUp; });
    AudioListener::SetVolume(1);
    auto backend = std::make_unique<NullAudioBackend>();
    sound = backend.get();
    Audio::SetBackend(std::move(backend));
    // No test starts a browser.
    SetLinkOpener("/bin/true");
    engine->RegisterScene(2, [](Engine& e) { BuildMenuScene(e); });
    for (int scene = 3; scene <= 5; ++scene) {
      engine->RegisterScene(scene,
                            [scene](Engine& e) { e.CreateObject("Gameplay" + std::to_string(scene)); });
    }
    input = std::make_unique<UiInput>(*engine);
  }

  void TearDown() override {
    input.reset();
    EngineTest::TearDown();
    NetworkStatus::SetProbe({});
    NetworkStatus::SetOffline(false);
    MenuController::playOffline = false;
    SetLinkOpener("");
    Audio::SetBackend(nullptr);
    AudioListener::SetVolume(1);
    SetLogSink(previousSink_);
  }

  // A start of the menu scene, with its first frame run.
  void StartMenu() {
    engine->LoadSceneNow(kMenuScene);
    engine->RunFrames(1);
    menu = MenuController::Instance;
    ASSERT_NE(menu, nullptr);
  }

  GameObject* Object(std::string_view path) const { return FindOrFail(*engine, path); }
  bool Shown(std::string_view path) const {
    GameObject* o = Object(path);
    return o != nullptr && o->activeInHierarchy();
  }
  std::string Label(std::string_view path) const {
    GameObject* o = Object(path);
    const Text* t = o != nullptr ? o->GetComponent<Text>() : nullptr;
    return t != nullptr ? t->text : "<no label at " + std::string(path) + ">";
  }
  bool Interactable(std::string_view path) const {
    GameObject* o = Object(path);
    const Button* b = o != nullptr ? o->GetComponent<Button>() : nullptr;
    return b != nullptr && b->interactable;
  }

  // A user's tap at the button's centre: false when it is not shown, not usable or covered.
  bool Tap(std::string_view path) {
    GameObject* o = Object(path);
    Button* b = o != nullptr ? o->GetComponent<Button>() : nullptr;
    if (b == nullptr || !o->activeInHierarchy()) {
      return false;
    }
    return input->Click(*b);
  }
  void TapOrFail(std::string_view path) { ASSERT_TRUE(Tap(path)) << "could not tap " << path; }

  void TypeName(std::string_view text) {
    GameObject* o = Object("*/playername/playername");
    ASSERT_NE(o, nullptr);
    o->GetComponent<InputField>()->SetText(std::string(text));
  }

  // The one panel shown, by the name of its root.
  std::string ShownPanel() const {
    std::string shown;
    for (const PanelEntry<MenuPanels>& entry : menu->menus) {
      if (entry.root->activeSelf()) {
        shown += shown.empty() ? "" : "+";
        shown += entry.root->name();
      }
    }
    return shown;
  }

  GameData Stored(int mode) const {
    auto record = FromJson<GameData>(PlayerPrefs::GetString("GameData" + std::to_string(mode)));
    EXPECT_TRUE(record.has_value()) << "no readable record for mode " << mode;
    return record.value_or(GameData{});
  }

  int Clicks() const { return static_cast<int>(sound->played.size()); }

  int LogCount(std::string_view part) const {
    int n = 0;
    for (const std::string& line : logLines) {
      n += line.find(part) != std::string::npos ? 1 : 0;
    }
    return n;
  }

  GameAssets* assets = nullptr;
  MenuController* menu = nullptr;
  NullAudioBackend* sound = nullptr;
  std::unique_ptr<UiInput> input;
  bool networkUp = true;
  std::vector<std::string> logLines;

 private:
  LogSink previousSink_;
};

}  // namespace crease::testing
