// The menu's reward screens on a headless engine: a canvas with a host panel per screen (as the
// menu scene gives them), the wallet, a fake wall clock, and a user's taps through the pointer.
#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "common/EngineFixture.h"
#include "common/Lookup.h"
#include "engine/Facades.h"
#include "engine/ui/UiInput.h"
#include "game/records/PlayerPrefsData.h"
#include "game/rewards/WallClock.h"
#include "scenes/common/UiBuilder.h"

namespace crease::testing {

inline WallTime At(const char* iso) {
  return *ParseIsoUtc(iso);
}

class RewardsTest : public EngineTest {
 protected:
  static constexpr int kScene = 2;

  void SetUp() override {
    SetDefaultWallClock(&clock);
    engine->RegisterScene(kScene, [this](Engine& e) {
      GameObject* canvas = ui::Node(e, nullptr, "Canvas", ui::Layout::Fill());
      e.CreateObject("PlayerPrefsData")->AddComponent<PlayerPrefsData>();
      BuildScreens(e, canvas);
    });
    engine->LoadSceneNow(kScene);
  }
  void TearDown() override {
    EngineTest::TearDown();
    SetDefaultWallClock(nullptr);
  }

  virtual void BuildScreens(Engine& e, GameObject* canvas) = 0;

  // A host panel as the menu scene makes it: named after its kind, a backdrop, hidden.
  static GameObject* Host(Engine& e, GameObject* canvas, const char* kind) {
    GameObject* host =
        ui::MakeImage(e, canvas, kind, ui::Layout::Fill(), ui::palette::kBackground)->gameObject();
    host->SetActive(false);
    return host;
  }

  // The scene loaded again: what a restart of the game shows (the store keeps its keys).
  void Restart() {
    engine->LoadScene(kScene);
    engine->RunFrames(1);
  }

  void Show(const std::string& kind) {
    GameObject* host = engine->Find("Canvas/" + kind);
    ASSERT_NE(host, nullptr) << kind;
    host->SetActive(true);
  }

  // A user's tap at the button's centre: true only when that button took it.
  bool Tap(const std::string& path) {
    GameObject* o = FindOrFail(*engine, path);
    Button* b = o != nullptr ? o->GetComponent<Button>() : nullptr;
    return b != nullptr && o->activeInHierarchy() && b->interactable && input.Click(*b);
  }

  std::string Label(const std::string& path) const {
    GameObject* o = FindOrFail(*engine, path);
    const Text* t = o != nullptr ? o->GetComponent<Text>() : nullptr;
    return t != nullptr ? t->text : "<no label " + path + ">";
  }
  bool Shown(const std::string& path) const {
    GameObject* o = FindOrFail(*engine, path);
    return o != nullptr && o->activeInHierarchy();
  }
  bool Usable(const std::string& path) const {
    GameObject* o = FindOrFail(*engine, path);
    const Button* b = o != nullptr ? o->GetComponent<Button>() : nullptr;
    return b != nullptr && o->activeInHierarchy() && b->interactable;
  }

  FakeWallClock clock{At("2026-12-23T10:00:00Z")};
  UiInput input{*engine};
};

}  // namespace crease::testing
