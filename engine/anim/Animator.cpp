/*
 * Runs one state of a controller at a time as a clock in whole microseconds and sends the clip's
 * events to components on the same object. Update turns the frame's step into microseconds,
 * Advance moves the clock through the passes of the clip, and FireDue hands over the events the
 * clock has reached through Dispatch. State changes go through Enter, which resets the playback
 * fields and bumps serial_. Receivers may change the animator while an event is firing, so the
 * code compares serial_ after each dispatch before it touches playback again.
 */
#include "engine/anim/Animator.h"

#include <algorithm>
#include <cmath>
#include <exception>

#include "engine/Engine.h"
#include "engine/Log.h"

namespace crease {
namespace {

// A step this many times a clip's length skips the extra passes instead of firing each of them.
constexpr int kMaxPassesPerFrame = 64;

// Gives currentState() something lasting to refer to when there is no state.
const std::string kNoState;

}  // namespace

void Animator::SetController(AnimatorController controller) {
  controller_ = std::move(controller);
  if (!controller_.defaultState.empty() && controller_.Find(controller_.defaultState) == nullptr) {
    Log("Animator on ", gameObject()->Path(), ": no default state '", controller_.defaultState,
        "'; the first state stands in");
  }
  // The old index and event list belong to the replaced controller, so they must be rebuilt before
  // anything reads them.
  ResetToDefault();
}

void Animator::ResetToDefault() {
  int index = controller_.states.empty() ? -1 : 0;
  if (const AnimatorState* s = controller_.Find(controller_.defaultState)) {
    // Find returns a pointer into the states vector, so subtracting its start gives the index.
    index = static_cast<int>(s - controller_.states.data());
  }
  Enter(index);
}

bool Animator::Play(std::string_view state) {
  const AnimatorState* s = controller_.Find(state);
  if (s == nullptr) {
    Log("Animator on ", gameObject()->Path(), ": no state '", state, "'; '", currentState(), "' goes on");
    return false;
  }
  if (!isActiveAndEnabled()) {
    Log("Animator on ", gameObject()->Path(), ": not running; Play('", state, "') ignored");
    return false;
  }
  Enter(static_cast<int>(s - controller_.states.data()));
  return true;
}

void Animator::Enter(int stateIndex) {
  ++serial_;
  state_ = stateIndex;
  timeUs_ = 0;
  carryUs_ = 0;
  nextEvent_ = 0;
  loops_ = 0;
  finished_ = false;
  events_.clear();
  lengthUs_ = 0;
  if (state_ < 0) {
    return;
  }
  const AnimationClip& clip = controller_.states[static_cast<std::size_t>(state_)].clip;
  lengthUs_ = SecondsToMicros(clip.length);
  for (std::size_t i = 0; i < clip.events.size(); ++i) {
    // An event past the end is held to the clip's length, or the clock would never reach it: one
    // at 2 s in a 1 s clip fires at 1 s.
    events_.emplace_back(std::min(SecondsToMicros(clip.events[i].time), lengthUs_), i);
  }
  // Stable, so events with equal times keep the clip's order.
  std::stable_sort(events_.begin(), events_.end(),
                   [](const auto& a, const auto& b) { return a.first < b.first; });
}

const AnimationClip* Animator::currentClip() const {
  return state_ < 0 ? nullptr : &controller_.states[static_cast<std::size_t>(state_)].clip;
}

const std::string& Animator::currentState() const {
  return state_ < 0 ? kNoState : controller_.states[static_cast<std::size_t>(state_)].name;
}

double Animator::time() const {
  return static_cast<double>(timeUs_) / kMicrosPerSecond;
}

float Animator::normalizedTime() const {
  if (lengthUs_ == 0) {
    return finished_ ? 1.0f : 0.0f;
  }
  return static_cast<float>(static_cast<double>(timeUs_) / static_cast<double>(lengthUs_));
}

void Animator::OnEnable() {
  ResetToDefault();
}

void Animator::Update() {
  // Written as a negation so that a NaN speed also holds the frame.
  if (!(speed > 0)) {
    return;
  }
  // The part of a microsecond a slowed or hastened step leaves over is carried to the next frame,
  // so playback at any speed does not drift.
  const double step = static_cast<double>(engine().deltaUs()) * speed + carryUs_;
  // The negation also catches NaN, and the carry is cleared because infinity minus its floor would
  // be NaN.
  if (!(step < 1e15)) {  // far beyond any real frame; keeps the sums from overflowing
    carryUs_ = 0;
    Advance(static_cast<std::int64_t>(1e15));
    return;
  }
  const double whole = std::floor(step);
  // At half speed a 16667 us frame gives 8333.5: 8333 is played now, and the 0.5 makes the next
  // such frame 8334.
  carryUs_ = step - whole;
  Advance(static_cast<std::int64_t>(whole));
}

void Animator::Advance(std::int64_t stepUs) {
  const AnimationClip* clip = currentClip();
  if (clip == nullptr || finished_) {
    return;
  }
  const std::uint64_t serial = serial_;
  // Read before any event fires, since a receiver that replaces the controller leaves clip
  // dangling. A looping clip of no length must not enter the loop below, where pos would never
  // shrink.
  const bool loop = clip->loop && lengthUs_ > 0;
  std::int64_t pos = timeUs_ + stepUs;
  int passes = 0;
  // With a 1 s clip at 0.9 s and a step of 0.3 s, pos is 1.2 s: events up to 1 s fire, the pass
  // restarts, and the last FireDue covers 0 to 0.2 s.
  while (loop && pos >= lengthUs_) {
    timeUs_ = lengthUs_;
    if (!FireDue(serial)) {
      return;
    }
    pos -= lengthUs_;
    timeUs_ = 0;
    nextEvent_ = 0;
    ++loops_;
    if (++passes == kMaxPassesPerFrame) {
      // Passes beyond the limit are counted but fire nothing. A 10 ms clip stepped by 1 s from 0
      // fires 64 passes, adds the other 36 here and ends at 0. The cap keeps the cast within int.
      loops_ += static_cast<int>(std::min<std::int64_t>(pos / lengthUs_, 1 << 20));
      pos %= lengthUs_;
    }
  }
  timeUs_ = loop ? pos : std::min(pos, lengthUs_);
  // Set before firing: if an event at the end calls Play, Enter clears this flag, and setting it
  // afterwards would mark the new state as finished.
  finished_ = !loop && timeUs_ >= lengthUs_;
  FireDue(serial);
}

bool Animator::FireDue(std::uint64_t serial) {
  while (nextEvent_ < events_.size() && events_[nextEvent_].first <= timeUs_) {
    const std::size_t index = events_[nextEvent_].second;
    ++nextEvent_;  // before the call: a receiver that throws or re-enters must not fire it twice
    // A copy: a receiver may replace the controller that holds the name.
    const std::string function = currentClip()->events[index].function;
    Dispatch(function);
    // After a state change, nextEvent_ and events_ describe the new state, so the old pass must
    // stop here.
    if (serial_ != serial || !isActiveAndEnabled()) {
      return false;
    }
  }
  return true;
}

void Animator::Dispatch(const std::string& function) {
  std::vector<AnimationEventReceiver*> receivers;  // a receiver may add components
  for (const auto& c : gameObject()->components()) {
    if (auto* r = dynamic_cast<AnimationEventReceiver*>(c.get())) {
      receivers.push_back(r);
    }
  }
  bool handled = false;
  for (AnimationEventReceiver* r : receivers) {
    try {
      // The call stands left of the || so that every receiver gets the event even after one has
      // handled it.
      handled = r->OnAnimationEvent(function) || handled;
    } catch (const std::exception& e) {
      // A receiver that throws counts as having known the event, so no missing-receiver message
      // follows.
      handled = true;
      LogCaughtException("animation event '" + function + "' on " + gameObject()->Path(), e.what());
    } catch (...) {
      handled = true;
      LogCaughtException("animation event '" + function + "' on " + gameObject()->Path());
    }
  }
  if (!handled) {
    Log("Animator on ", gameObject()->Path(), ": no receiver for event '", function, "'");
  }
}

}  // namespace crease
