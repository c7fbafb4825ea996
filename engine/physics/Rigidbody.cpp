/*
 * Integrates a non-kinematic body's motion through its transform.
 */
#include "engine/physics/Rigidbody.h"

#include "engine/Engine.h"
#include "engine/Transform.h"

namespace crease {

void Rigidbody::FixedUpdate() {
  // Leaves velocity untouched, so motion resumes with it once isKinematic clears.
  if (isKinematic) {
    return;
  }
  constexpr float dt = static_cast<float>(kFixedStepUs) / kMicrosPerSecond;
  if (useGravity) {
    velocity += gravity * dt;
  }
  transform().SetPosition(transform().position() + velocity * dt);
}

}  // namespace crease
