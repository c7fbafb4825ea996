/*
 * Switches a component between live and idle, and hands its timed work to the engine. Delayed
 * calls and routines are stored there with this component as their owner, so cancelling goes by
 * owner and no list is kept here. The engine is reached through gameObject_, so the component must
 * be attached first.
 */
#include "engine/Component.h"

#include "engine/Engine.h"
#include "engine/GameObject.h"

namespace crease {

Transform& Component::transform() const {
  return gameObject_->transform();
}

Engine& Component::engine() const {
  return gameObject_->engine();
}

// On an inactive object only the flag changes; GameObject::RefreshSelf runs OnEnable when the
// object becomes active.
void Component::SetEnabled(bool value) {
  if (enabled_ == value || destroyed_) {
    return;
  }
  enabled_ = value;
  const bool shouldLive = enabled_ && gameObject_->activeInHierarchy() && !gameObject_->destroyed();
  if (shouldLive && !live_) {
    // Set before the hook, so an OnEnable that disables its own component gets its OnDisable.
    live_ = true;
    engine().NoteComponentLive();
    OnEnable();
  } else if (!shouldLive && live_) {
    live_ = false;
    OnDisable();
  }
}

void Component::Invoke(std::string name, double seconds, std::function<void()> fn) {
  if (destroyed_) {
    return;
  }
  engine().AddDelayedCall(this, std::move(name), seconds, std::move(fn));
}

void Component::CancelInvoke() {
  engine().CancelDelayedCalls(this, {}, true);
}

void Component::CancelInvoke(std::string_view name) {
  engine().CancelDelayedCalls(this, name, false);
}

bool Component::IsInvoking(std::string_view name) const {
  return engine().HasDelayedCall(this, name);
}

void Component::StartRoutine(Routine routine) {
  // An inactive object cannot run routines, as a user of such an engine would expect.
  if (destroyed_ || !gameObject_->activeInHierarchy()) {
    return;
  }
  engine().AddRoutine(this, std::move(routine));
}

void Component::StopAllRoutines() {
  engine().StopRoutines(this);
}

}  // namespace crease
