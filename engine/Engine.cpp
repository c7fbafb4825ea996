#include "engine/Engine.h"

#include <algorithm>
#include <cmath>
#include <exception>

#include "engine/Log.h"

namespace crease {
namespace {
Engine* gCurrent = nullptr;

// No exception escapes a frame: a throwing callback is logged and the frame goes on.
template <class F>
void Guarded(const char* what, F&& f) noexcept {
  try {
    f();
  } catch (const std::exception& e) {
    LogCaughtException(what, e.what());
  } catch (...) {
    LogCaughtException(what);
  }
}
}  // namespace

std::int64_t SecondsToMicros(double seconds) {
  if (!(seconds > 0)) {  // also catches NaN
    return 0;
  }
  if (seconds > 1e12) {
    return static_cast<std::int64_t>(1e18);
  }
  return std::llround(seconds * kMicrosPerSecond);
}

std::int64_t FixedStepClock::NextStepUs() {
  auto end = [](std::int64_t n) { return (n * kMicrosPerSecond + 59) / 60; };
  ++frames_;
  return end(frames_) - end(frames_ - 1);
}

Engine::Engine(std::unique_ptr<PrefStore> store, std::uint64_t seed)
    : store_(std::move(store)), random_(seed) {
  if (gCurrent != nullptr) {
    Log("Engine: a second engine replaces the running one as the current engine");
  }
  gCurrent = this;
}

Engine::~Engine() {
  // Tear the scene down with the usual callbacks so components can leave their slots.
  for (auto& root : roots_) {
    root->destroyed_ = true;
  }
  for (std::size_t i = 0; i < roots_.size(); ++i) {
    DestroyNow(roots_[i].get());
  }
  roots_.clear();
  for (auto& r : routines_) {
    if (r.handle) {
      r.handle.destroy();
    }
  }
  routines_.clear();
  Shutdown();
  if (gCurrent == this) {
    gCurrent = nullptr;
  }
}

Engine* Engine::Current() {
  return gCurrent;
}

void Engine::Shutdown() {
  if (store_) {
    store_->CommitAndWait();
  }
}

void Engine::SetCommitsDeferred(bool deferred) {
  commitsDeferred_ = deferred;
  if (!deferred && store_) {
    // The caller is about to report the frames as run.
    store_->CommitAndWait();
  }
}

// ---------------------------------------------------------------- scenes

void Engine::RegisterScene(int buildIndex, SceneBuilder builder) {
  builders_[buildIndex] = std::move(builder);
}

void Engine::LoadScene(int buildIndex) {
  pendingScene_ = buildIndex;
  hasPendingScene_ = true;
}

void Engine::LoadSceneNow(int buildIndex) {
  DoSceneLoad(buildIndex);
}

void Engine::DoSceneLoad(int buildIndex) {
  auto it = builders_.find(buildIndex);
  if (it == builders_.end()) {
    Log("LoadScene: no scene has build index ", buildIndex, "; scene ", activeScene_, " keeps running");
    return;
  }
  // Disable everything that goes first, then destroy it, so no component of the old scene sees a
  // half-destroyed neighbour in its OnDisable.
  std::vector<GameObject*> leaving;
  for (auto& root : roots_) {
    if (!root->dontDestroyOnLoad_) {
      leaving.push_back(root.get());
    }
  }
  for (GameObject* root : leaving) {
    root->destroyed_ = true;
    root->RefreshHierarchy();
  }
  for (GameObject* root : leaving) {
    DestroyNow(root);
  }
  std::erase_if(roots_, [](const auto& r) { return r->destroyed_; });
  activeScene_ = buildIndex;
  store_->Checkpoint();  // a quiet moment: no ball is in play during a scene change
  Guarded("scene builder", [&] { it->second(*this); });
  // Survivors of the load (message boxes, ad screens) stay above the new scene: drawn after it
  // and first to take the pointer.
  std::stable_partition(roots_.begin(), roots_.end(), [](const auto& r) { return !r->dontDestroyOnLoad_; });
}

// ---------------------------------------------------------------- objects

GameObject* Engine::CreateObject(std::string name, GameObject* parent) {
  std::unique_ptr<GameObject> owned(new GameObject(*this, std::move(name)));
  GameObject* raw = owned.get();
  if (parent != nullptr) {
    raw->parent_ = parent;
    parent->children_.push_back(std::move(owned));
  } else {
    roots_.push_back(std::move(owned));
  }
  return raw;
}

GameObject* Engine::GetRoot(std::size_t index) const {
  return index < roots_.size() ? roots_[index].get() : nullptr;
}

GameObject* Engine::Find(std::string_view path) const {
  return GameObject::FindAmong(roots_, path);
}

void Engine::Destroy(GameObject* object) {
  if (object == nullptr || object->destroyed_) {
    return;
  }
  destroyQueue_.push_back(object);
}

void Engine::Destroy(Component* component) {
  if (component == nullptr || component->destroyed_ || component->gameObject_->destroyed_) {
    return;
  }
  componentDestroyQueue_.push_back(component);
}

void Engine::DontDestroyOnLoad(GameObject* object) {
  if (object == nullptr) {
    return;
  }
  // Only a root survives a load, as a whole.
  while (object->parent_ != nullptr) {
    object = object->parent_;
  }
  object->dontDestroyOnLoad_ = true;
}

void Engine::ReleaseComponent(Component* c) {
  CancelDelayedCalls(c, {}, true);
  StopRoutines(c);
  std::erase(components_, c);
}

// Calls OnDisable/OnDestroy below `object` and releases its components; the caller removes it
// from its parent's list.
void Engine::DestroyNow(GameObject* object) {
  std::vector<GameObject*> order;
  auto collect = [&](auto&& self, GameObject* o) -> void {
    order.push_back(o);
    for (auto& child : o->children_) {
      self(self, child.get());
    }
  };
  collect(collect, object);
  for (GameObject* o : order) {
    o->destroyed_ = true;
  }
  object->RefreshHierarchy();  // OnDisable for everything still live
  // Mark every component first, so a Destroy(component) from an OnDestroy finds it gone already.
  std::vector<std::pair<Component*, bool>> dying;  // component, needs OnDestroy
  for (GameObject* o : order) {
    for (auto& c : o->components_) {
      dying.emplace_back(c.get(), !c->destroyed_ && c->awoken_);
      c->destroyed_ = true;
    }
  }
  for (auto [c, call] : dying) {
    if (call) {
      c->OnDestroy();
    }
    ReleaseComponent(c);
  }
}

void Engine::FlushDestroyed() {
  // Destroy calls made by OnDestroy handlers join the same flush.
  while (!destroyQueue_.empty() || !componentDestroyQueue_.empty()) {
    auto components = std::move(componentDestroyQueue_);
    componentDestroyQueue_.clear();
    for (Component* c : components) {
      if (c->destroyed_) {
        continue;
      }
      c->destroyed_ = true;
      if (c->live_) {
        c->live_ = false;
        c->OnDisable();
      }
      if (c->awoken_) {
        c->OnDestroy();
      }
      ReleaseComponent(c);
      GameObject* owner = c->gameObject_;
      std::erase_if(owner->components_, [c](const auto& p) { return p.get() == c; });
    }

    auto objects = std::move(destroyQueue_);
    destroyQueue_.clear();
    // First every callback, then the freeing: an object queued after its parent must not be
    // touched once the parent has freed it.
    for (GameObject* o : objects) {
      if (!o->destroyed_) {
        DestroyNow(o);
      }
    }
    std::vector<GameObject*> tops;
    for (GameObject* o : objects) {
      const bool parentGoes = o->parent_ != nullptr && o->parent_->destroyed_;
      if (!parentGoes && std::find(tops.begin(), tops.end(), o) == tops.end()) {
        tops.push_back(o);
      }
    }
    for (GameObject* o : tops) {
      auto& siblings = o->parent_ != nullptr ? o->parent_->children_ : roots_;
      std::erase_if(siblings, [o](const auto& p) { return p.get() == o; });  // frees the subtree
    }
  }
}

// ---------------------------------------------------------------- delayed calls

void Engine::AddDelayedCall(Component* owner, std::string name, double seconds, std::function<void()> fn) {
  delayed_.emplace(CallKey{nowUs_ + SecondsToMicros(seconds), callSeq_++},
                   DelayedCall{owner, std::move(name), std::move(fn)});
}

void Engine::CancelDelayedCalls(const Component* owner, std::string_view name, bool allNames) {
  std::erase_if(delayed_, [&](const auto& entry) {
    return entry.second.owner == owner && (allNames || entry.second.name == name);
  });
}

bool Engine::HasDelayedCall(const Component* owner, std::string_view name) const {
  return std::any_of(delayed_.begin(), delayed_.end(),
                     [&](const auto& e) { return e.second.owner == owner && e.second.name == name; });
}

void Engine::RunDelayedCalls() {
  // Calls scheduled while this pass runs wait for the next frame, even with a delay of 0.
  const std::uint64_t seqLimit = callSeq_;
  auto it = delayed_.begin();
  while (it != delayed_.end() && it->first.first <= nowUs_) {
    if (it->first.second >= seqLimit) {
      ++it;
      continue;
    }
    DelayedCall call = std::move(it->second);
    delayed_.erase(it);
    Guarded(call.name.c_str(), [&call] { call.fn(); });
    it = delayed_.begin();  // the call may have added or cancelled others
  }
}

// ---------------------------------------------------------------- routines

void Engine::AddRoutine(Component* owner, Routine routine) {
  Routine::Handle h = routine.Release();
  if (!h) {
    return;
  }
  routines_.push_back(RoutineEntry{owner, h});
  ResumeRoutine(routines_.size() - 1);
}

void Engine::ResumeRoutine(std::size_t index) {
  // The entry may move while the routine runs (it can start others), so refer to it by index.
  Routine::Handle h = routines_[index].handle;
  routines_[index].running = true;
  h.resume();
  RoutineEntry& entry = routines_[index];
  entry.running = false;
  if (h.done() || entry.stopped) {
    h.destroy();
    entry.handle = {};
    entry.stopped = true;
  }
}

void Engine::StopRoutines(const Component* owner) {
  for (auto& r : routines_) {
    if (r.owner == owner && !r.stopped) {
      r.stopped = true;
      // A routine that stops itself is destroyed once it has suspended.
      if (!r.running && r.handle) {
        r.handle.destroy();
        r.handle = {};
      }
    }
  }
}

void Engine::RunRoutines() {
  const std::size_t count = routines_.size();  // routines started during this pass wait a frame
  for (std::size_t i = 0; i < count; ++i) {
    RoutineEntry& r = routines_[i];
    if (r.stopped || !r.handle) {
      continue;
    }
    const auto& p = r.handle.promise();
    if (p.wakeFrame <= frame_ && p.wakeUs <= nowUs_) {
      ResumeRoutine(i);
    }
  }
  std::erase_if(routines_, [](const RoutineEntry& r) { return r.stopped && !r.running; });
}

void WaitSeconds::await_suspend(Routine::Handle h) const noexcept {
  Engine* e = Engine::Current();
  h.promise().wakeUs = (e ? e->nowUs_ : 0) + SecondsToMicros(seconds);
  h.promise().wakeFrame = (e ? e->frame_ : 0) + 1;
}

void NextFrame::await_suspend(Routine::Handle h) const noexcept {
  Engine* e = Engine::Current();
  h.promise().wakeUs = 0;
  h.promise().wakeFrame = (e ? e->frame_ : 0) + 1;
}

void Routine::promise_type::unhandled_exception() noexcept {
  LogCaughtException("a timed routine, which it ended");
}

// ---------------------------------------------------------------- the frame

std::vector<Component*> Engine::LiveSnapshot() const {
  std::vector<Component*> live;
  live.reserve(components_.size());
  for (Component* c : components_) {
    if (c->live_) {
      live.push_back(c);
    }
  }
  return live;
}

void Engine::RunPendingStarts() {
  // Only a component that came alive since the last pass can be owed its Start; most frames none
  // did, and the pass need not walk every component. One coming alive during this pass sets the
  // flag again, for the next.
  if (!startsOwed_) {
    return;
  }
  startsOwed_ = false;
  for (Component* c : LiveSnapshot()) {
    if (c->live_ && !c->started_) {
      c->started_ = true;
      Guarded("Start", [c] { c->Start(); });
    }
  }
}

void Engine::Frame(std::int64_t stepUs) {
  inFrame_ = true;
  deltaUs_ = std::max<std::int64_t>(stepUs, 0);
  nowUs_ += deltaUs_;
  ++frame_;

  // 1. Input: pointer presses and releases reach the UI before anything moves.
  if (inputPhase_) {
    Guarded("input", [this] { inputPhase_(); });
  }

  // 2. Physics in fixed steps, as many as the frame's time covers.
  RunPendingStarts();
  fixedAccumulatorUs_ += deltaUs_;
  while (fixedAccumulatorUs_ >= kFixedStepUs) {
    fixedAccumulatorUs_ -= kFixedStepUs;
    for (Component* c : LiveSnapshot()) {
      if (c->live_ && c->started_) {
        Guarded("FixedUpdate", [c] { c->FixedUpdate(); });
      }
    }
  }

  // 3. Update. The list is a snapshot: components added now get their first Update next frame.
  RunPendingStarts();
  for (Component* c : LiveSnapshot()) {
    if (c->live_ && c->started_) {
      Guarded("Update", [c] { c->Update(); });
    }
  }

  // 4-5. Delayed calls and routines that are due.
  RunDelayedCalls();
  RunRoutines();

  // 6. LateUpdate.
  for (Component* c : LiveSnapshot()) {
    if (c->live_ && c->started_) {
      Guarded("LateUpdate", [c] { c->LateUpdate(); });
    }
  }

  // 7. End of frame: destructions, then the store's commit (so the frame lands as one unit),
  // then a pending scene load.
  FlushDestroyed();
  if (!commitsDeferred_) {
    store_->Commit();
  }
  if (hasPendingScene_) {
    hasPendingScene_ = false;
    DoSceneLoad(pendingScene_);
    FlushDestroyed();
  }
  inFrame_ = false;
}

void Engine::RunFor(double seconds) {
  const std::int64_t target = nowUs_ + SecondsToMicros(seconds);
  while (nowUs_ < target && !quitRequested_) {
    Frame(headlessClock_.NextStepUs());
  }
}

void Engine::RunFrames(int count) {
  for (int i = 0; i < count && !quitRequested_; ++i) {
    Frame(headlessClock_.NextStepUs());
  }
}

}  // namespace crease
