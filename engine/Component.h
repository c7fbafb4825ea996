// Base of every scene component: the lifecycle hooks, delayed calls and timed routines.
//
// Awake runs once, when the component's object is first active in hierarchy. OnEnable runs each
// time the component becomes enabled and active in hierarchy, OnDisable on the reverse and before
// destruction. Start runs once, before the first Update. Order and timing are kept by Engine.
#pragma once

#include <functional>
#include <string>
#include <string_view>

#include "engine/Routine.h"

namespace crease {

class Engine;
class GameObject;
class Transform;

class Component {
 public:
  Component() = default;
  Component(const Component&) = delete;
  Component& operator=(const Component&) = delete;
  virtual ~Component() = default;

  GameObject* gameObject() const { return gameObject_; }
  Transform& transform() const;
  Engine& engine() const;

  bool enabled() const { return enabled_; }
  void SetEnabled(bool value);
  // Enabled, on an object active in hierarchy, and not destroyed: the component gets frame calls.
  bool isActiveAndEnabled() const { return live_; }

  // Calls fn once, `seconds` of game time from now. The name is kept for logs and cancelling.
  // A delayed call survives the object's deactivation and ends with the component.
  void Invoke(std::string name, double seconds, std::function<void()> fn);
  void CancelInvoke();
  void CancelInvoke(std::string_view name);
  bool IsInvoking(std::string_view name) const;

  // Runs the routine at once up to its first wait; the engine resumes it later.
  void StartRoutine(Routine routine);
  void StopAllRoutines();

  virtual void Awake() {}
  virtual void OnEnable() {}
  virtual void Start() {}
  virtual void FixedUpdate() {}
  virtual void Update() {}
  virtual void LateUpdate() {}
  virtual void OnDisable() {}
  virtual void OnDestroy() {}

 private:
  friend class Engine;
  friend class GameObject;

  GameObject* gameObject_ = nullptr;
  bool enabled_ = true;
  bool awoken_ = false;
  bool live_ = false;  // OnEnable has run and OnDisable has not
  bool started_ = false;
  bool destroyed_ = false;
};

}  // namespace crease
