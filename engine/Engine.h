// The engine: the running scene's objects, the frame loop, time, delayed calls, routines, scene
// loading and the services (preference store, random numbers) the components use.
//
// One engine runs at a time; the static facades (Time, PlayerPrefs, SceneManager, Random) reach
// it through Engine::Current(). Game time is integer microseconds, supplied by the backend as
// each frame's step; nothing here reads a clock.
#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/GameObject.h"
#include "engine/Random.h"
#include "engine/Routine.h"
#include "engine/store/PrefStore.h"

namespace crease {

constexpr std::int64_t kMicrosPerSecond = 1'000'000;
constexpr std::int64_t kFixedStepUs = 20'000;  // physics step, 0.02 s

std::int64_t SecondsToMicros(double seconds);

// The headless step of 1/60 s, kept exact: frame n ends at ceil(n * 1e6 / 60) microseconds, so
// 60 frames are exactly one second and a wait of 0.05 s always spans exactly three frames.
class FixedStepClock {
 public:
  std::int64_t NextStepUs();

 private:
  std::int64_t frames_ = 0;
};

class Engine {
 public:
  using SceneBuilder = std::function<void(Engine&)>;

  Engine(std::unique_ptr<PrefStore> store, std::uint64_t seed = 5489u);
  Engine(const Engine&) = delete;
  Engine& operator=(const Engine&) = delete;
  ~Engine();

  static Engine* Current();

  // --- scenes ---
  void RegisterScene(int buildIndex, SceneBuilder builder);
  bool HasScene(int buildIndex) const { return builders_.count(buildIndex) != 0; }
  // Asks for a scene load at the end of the current frame. The last request of a frame wins.
  void LoadScene(int buildIndex);
  // Loads at once; for the first scene, before any frame has run.
  void LoadSceneNow(int buildIndex);
  int ActiveSceneIndex() const { return activeScene_; }

  // --- objects ---
  GameObject* CreateObject(std::string name, GameObject* parent = nullptr);
  GameObject* Find(std::string_view path) const;
  void Destroy(GameObject* object);
  void Destroy(Component* component);
  void DontDestroyOnLoad(GameObject* object);
  std::size_t rootCount() const { return roots_.size(); }
  GameObject* GetRoot(std::size_t index) const;

  // --- frames ---
  void Frame(std::int64_t stepUs);
  // Runs headless frames of the fixed 1/60 s step until `seconds` of game time have passed.
  void RunFor(double seconds);
  void RunFrames(int count);
  std::int64_t nowUs() const { return nowUs_; }
  std::int64_t deltaUs() const { return deltaUs_; }
  std::uint64_t frameCount() const { return frame_; }

  // Input runs first in every frame; the UI system hooks its pointer handling here.
  void SetInputPhase(std::function<void()> phase) { inputPhase_ = std::move(phase); }

  // --- the UI canvas ---
  // The reference size the UI is laid out on (see engine/ui/RectTransform.h): 1920x1080 until the
  // window's backend sets the one its screen's shape asks for.
  Vec2 canvasSize() const { return canvasSize_; }
  void SetCanvasSize(Vec2 size) { canvasSize_ = size; }

  // --- services ---
  PrefStore& prefs() { return *store_; }
  RandomService& random() { return random_; }

  void Quit() { quitRequested_ = true; }
  bool quitRequested() const { return quitRequested_; }
  // Commits the store and waits for its writes; called on quit so the last frame's writes land.
  void Shutdown();
  // Headless fast-forward (the driver's `step`): while deferred, frames leave their writes to be
  // committed together when the switch is turned off, which the caller does before it reports the
  // frames as run (and the answer waits for the store's writes). Windowed play never defers: each
  // frame a player has seen is committed as it ends.
  void SetCommitsDeferred(bool deferred);
  bool commitsDeferred() const { return commitsDeferred_; }

 private:
  friend class Component;
  friend class GameObject;
  friend struct WaitSeconds;
  friend struct NextFrame;

  struct DelayedCall {
    Component* owner;
    std::string name;
    std::function<void()> fn;
  };
  struct RoutineEntry {
    Component* owner;
    Routine::Handle handle;
    bool running = false;
    bool stopped = false;
  };
  using CallKey = std::pair<std::int64_t, std::uint64_t>;  // due time, then first-in order

  void RegisterComponent(Component* c) { components_.push_back(c); }
  // A component has come alive: the next pass of starts looks for it (until then none is owed).
  void NoteComponentLive() { startsOwed_ = true; }
  void AddDelayedCall(Component* owner, std::string name, double seconds, std::function<void()> fn);
  void CancelDelayedCalls(const Component* owner, std::string_view name, bool allNames);
  bool HasDelayedCall(const Component* owner, std::string_view name) const;
  void AddRoutine(Component* owner, Routine routine);
  void StopRoutines(const Component* owner);
  void ResumeRoutine(std::size_t index);

  void RunPendingStarts();
  void RunDelayedCalls();
  void RunRoutines();
  void FlushDestroyed();
  void DestroyNow(GameObject* object);
  void ReleaseComponent(Component* c);
  void DoSceneLoad(int buildIndex);
  std::vector<Component*> LiveSnapshot() const;

  std::unique_ptr<PrefStore> store_;
  RandomService random_;
  std::map<int, SceneBuilder> builders_;
  int activeScene_ = -1;
  int pendingScene_ = -1;
  bool hasPendingScene_ = false;

  std::vector<std::unique_ptr<GameObject>> roots_;
  std::vector<Component*> components_;  // every attached component, in creation order
  bool startsOwed_ = false;             // a component may be live and not yet started
  std::vector<GameObject*> destroyQueue_;
  std::vector<Component*> componentDestroyQueue_;

  std::map<CallKey, DelayedCall> delayed_;
  std::uint64_t callSeq_ = 0;
  std::vector<RoutineEntry> routines_;

  std::int64_t nowUs_ = 0;
  std::int64_t deltaUs_ = 0;
  std::int64_t fixedAccumulatorUs_ = 0;
  std::uint64_t frame_ = 0;
  FixedStepClock headlessClock_;
  std::function<void()> inputPhase_;
  Vec2 canvasSize_{1920, 1080};
  bool quitRequested_ = false;
  bool inFrame_ = false;
  bool commitsDeferred_ = false;
};

}  // namespace crease
