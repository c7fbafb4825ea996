// The side screens on a headless engine: a canvas with host panels as the menu and gameplay
// scenes give them, the wallet, fresh data assets from the real content, and a user's taps.
#pragma once

#include <gtest/gtest.h>

#include <string>

#include "common/ContentFixture.h"
#include "common/EngineFixture.h"
#include "common/Lookup.h"
#include "engine/Facades.h"
#include "engine/ui/UiInput.h"
#include "game/records/PlayerPrefsData.h"
#include "scenes/common/UiBuilder.h"

namespace crease::testing {

class SideScreenTest : public EngineTest {
 protected:
  SideScreenTest() : assets(FreshAssets()) {
    canvas = ui::Node(*engine, nullptr, "Canvas", ui::Layout::Fill());
    engine->CreateObject("PlayerPrefsData")->AddComponent<PlayerPrefsData>();
  }

  // A host panel as the scenes make it: named after its kind, a backdrop, hidden.
  GameObject* Host(const char* kind) {
    GameObject* host =
        ui::MakeImage(*engine, canvas, kind, ui::Layout::Fill(), ui::palette::kBackground)->gameObject();
    host->SetActive(false);
    return host;
  }
  void Show(const std::string& kind, bool shown = true) {
    GameObject* host = FindOrFail(*engine, "Canvas/" + kind);
    ASSERT_NE(host, nullptr);
    host->SetActive(shown);
    engine->RunFrames(1);
  }

  bool Tap(const std::string& path) {
    GameObject* o = FindOrFail(*engine, path);
    Button* b = o != nullptr ? o->GetComponent<Button>() : nullptr;
    return b != nullptr && o->activeInHierarchy() && b->interactable && input.Click(*b);
  }
  bool Usable(const std::string& path) const {
    GameObject* o = FindOrFail(*engine, path);
    const Button* b = o != nullptr ? o->GetComponent<Button>() : nullptr;
    return b != nullptr && o->activeInHierarchy() && b->interactable;
  }
  std::string Label(const std::string& path) const {
    GameObject* o = FindOrFail(*engine, path);
    const Text* t = o != nullptr ? o->GetComponent<Text>() : nullptr;
    return t != nullptr ? t->text : "<no label " + path + ">";
  }
  template <class T>
  T* Get(const std::string& path) const {
    GameObject* o = engine->Find(path);
    return o != nullptr ? o->GetComponent<T>() : nullptr;
  }

  GameAssets& assets;
  GameObject* canvas = nullptr;
  UiInput input{*engine};
};

}  // namespace crease::testing
