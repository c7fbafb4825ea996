// A body moving under gravity, stepped in the engine's fixed steps of 0.02 s.
//
// Each step is semi-implicit Euler: the velocity takes the step's gravity first, then the
// position moves by the new velocity. The motion is in world space; the object's transform is
// moved there. A kinematic body is moved only by the code that owns it.
#pragma once

#include "engine/Component.h"
#include "engine/Math.h"

namespace crease {

class Rigidbody : public Component {
 public:
  Vec3 velocity{};  // metres per second, world space
  bool useGravity = true;
  Vec3 gravity{0, -9.81f, 0};
  bool isKinematic = false;

  void FixedUpdate() override;
};

}  // namespace crease
