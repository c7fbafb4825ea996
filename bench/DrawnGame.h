// Shared by the drawn-frame benchmarks: the game in a window with its content, renderer, input and
// its store on disk, and the bare clear-and-swap loop of the same window that its frames are
// compared with.
#pragma once

#include <GLES3/gl3.h>

#include <cstdio>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>

#include <string_view>

#include "app/Window.h"
#include "app/WindowInput.h"
#include "bench/FrameCost.h"
#include "bench/ProcessMemory.h"
#include "bench/ScratchFolder.h"
#include "bench/SeasonScript.h"
#include "content/Content.h"
#include "engine/Engine.h"
#include "engine/Facades.h"
#include "engine/GameObject.h"
#include "engine/json/Record.h"
#include "engine/store/MemoryPrefStore.h"
#include "engine/store/OpenPrefStore.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/UiInput.h"
#include "game/GameAssets.h"
#include "game/hub/CurrentPlay.h"
#include "game/hub/Scenes.h"
#include "render/Renderer.h"
#include "scenes/SceneTable.h"

namespace crease::bench {

// Members in the order they are made; they go in the reverse order, the window last.
struct DrawnGame {
  std::unique_ptr<Window> window;
  ContentResult content;  // the assets point into it
  render::Renderer renderer;
  std::unique_ptr<Engine> engine;
  std::unique_ptr<UiInput> ui;
  std::unique_ptr<WindowInput> input;
  int w = 0;
  int h = 0;
  Memory bareWindowMemory;        // the process with its window open and one bare frame shown
  std::filesystem::path dataDir;  // the store's folder, removed at the end

  DrawnGame() = default;
  DrawnGame(const DrawnGame&) = delete;
  DrawnGame& operator=(const DrawnGame&) = delete;
  ~DrawnGame() {
    if (engine) {
      engine->SetInputPhase({});
    }
    input.reset();
    ui.reset();
    engine.reset();
    if (!dataDir.empty()) {
      std::error_code ec;
      std::filesystem::remove_all(dataDir, ec);
    }
  }

  // The game's own store in a fresh folder on the disk, as a player's game commits to it each frame
  // that changed something; the memory store (with a note) only where no folder can be made.
  std::unique_ptr<PrefStore> OpenStore(const char* name) {
    dataDir = NewScratchFolder();
    if (dataDir.empty()) {
      std::printf("%s: no folder for the store; playing on the memory store\n", name);
      return std::make_unique<MemoryPrefStore>();
    }
    StoreOpenResult opened = OpenSqlitePrefStore(dataDir, StoreWrites::kInBackground);
    if (!opened.store) {
      std::printf("%s: the store does not open (%s); playing on the memory store\n", name,
                  opened.error.c_str());
      return std::make_unique<MemoryPrefStore>();
    }
    return std::move(opened.store);
  }

  // Opens the window (no vsync: the loop's own cost, not the display's pace), loads the content
  // and starts scene `sceneIndex`. Returns the exit status when the benchmark cannot run: 0 with a
  // note when there is no display, so a headless machine can run every benchmark; 1 on a fault.
  std::optional<int> Open(const char* name, int sceneIndex) {
    std::string error;
    window = Window::Open(error);
    if (!window) {
      std::printf("%s: skipped, no window: %s\n", name, error.c_str());
      return 0;
    }
    window->SetVsync(false);
    w = window->framebufferWidth();
    h = window->framebufferHeight();
    BareFrame();
    bareWindowMemory = ReadMemory();
    content = LoadContent(DefaultContentDir());
    if (!content.content) {
      std::printf("%s: the content does not load: %s\n", name, content.error.c_str());
      return 1;
    }
    InitGameAssets(*content.content);
    if (!renderer.Init(error)) {
      std::printf("%s: cannot draw: %s\n", name, error.c_str());
      return 1;
    }
    renderer.DrawStraightIntoWindow(window->LastFrameCheck());
    engine = std::make_unique<Engine>(OpenStore(name));
    RegisterScenes(*engine);
    ui = std::make_unique<UiInput>(*engine);
    input = std::make_unique<WindowInput>(*engine, *ui);
    engine->SetInputPhase(ui->Phase());
    engine->LoadSceneNow(sceneIndex);
    return std::nullopt;
  }

  // Seeds a quick-play season as the menu leaves it (the user's team first, the toss elected to
  // bat) and loads its scene, which opens on the points table.
  void StartQuickPlaySeason() {
    SeedSeason(*content.content, kQuickPlayMode);
    engine->LoadSceneNow(GameplaySceneOf(kQuickPlayMode));
  }

  // The button at `path` when it can be tapped now, else null.
  Button* Ready(std::string_view path) const {
    GameObject* o = engine->Find(path);
    Button* b = o != nullptr ? o->GetComponent<Button>() : nullptr;
    return b != nullptr && o->activeInHierarchy() && b->interactable ? b : nullptr;
  }

  // Runs drawn frames until the button at `path` can be tapped, then taps it; false when it
  // cannot within `seconds` of game time. `frame` draws one frame.
  template <class Frame>
  bool TapWhenReady(std::string_view path, double seconds, Frame&& frame) {
    const std::int64_t until = engine->nowUs() + static_cast<std::int64_t>(seconds * 1e6);
    Button* b = nullptr;
    while ((b = Ready(path)) == nullptr && engine->nowUs() < until) {
      frame();
    }
    if (b == nullptr) {
      return false;
    }
    b->onClick.Invoke();
    return true;
  }

  // The first match of a fresh quick-play season, its board over the stage and the die ready to
  // tap, as the player sees it after tapping PLAY on the points table. False when it does not get
  // there.
  bool EnterQuickPlayMatch(std::int64_t stepUs) {
    StartQuickPlaySeason();
    if (!TapWhenReady("Canvas/Pointtable/PlayButton", 20, [&] { DrawnFrame(stepUs); })) {
      return false;
    }
    const std::int64_t until = engine->nowUs() + 20'000'000;
    while (Ready("*/dicebutton") == nullptr && engine->nowUs() < until) {
      DrawnFrame(stepUs);
    }
    return Ready("*/dicebutton") != nullptr;
  }

  // Where a frame's wall time went, in seconds, and the CPU the whole process spent in it.
  struct FrameParts {
    double events = 0, game = 0, draw = 0, swap = 0, processCpu = 0;
  };

  // One game frame of `stepUs`, drawn and swapped; with `parts`, timed step by step.
  void DrawnFrame(std::int64_t stepUs, FrameParts* parts = nullptr) {
    const double cpu0 = parts != nullptr ? Seconds(CLOCK_PROCESS_CPUTIME_ID) : 0;
    double mark = parts != nullptr ? Seconds(CLOCK_MONOTONIC) : 0;
    auto lap = [&](double FrameParts::*part) {
      if (parts != nullptr) {
        const double now = Seconds(CLOCK_MONOTONIC);
        parts->*part = now - mark;
        mark = now;
      }
    };
    window->Poll();
    lap(&FrameParts::events);
    engine->Frame(stepUs);
    lap(&FrameParts::game);
    renderer.Draw(*engine, input->Overlay(), w, h);
    lap(&FrameParts::draw);
    window->Swap();
    lap(&FrameParts::swap);
    if (parts != nullptr) {
      parts->processCpu = Seconds(CLOCK_PROCESS_CPUTIME_ID) - cpu0;
    }
  }

  // The bare reference: the same window cleared and swapped, nothing drawn.
  void BareFrame() {
    window->Poll();
    glViewport(0, 0, w, h);
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    glClearColor(0.1f, 0.2f, 0.1f, 1);
    // The colour only: the cheapest frame the window shows, whether or not it has a depth buffer.
    glClear(GL_COLOR_BUFFER_BIT);
    window->Swap();
  }

  Cost MeasureBareClearAndSwap() {
    return Measure([this] { BareFrame(); });
  }
};

}  // namespace crease::bench
