// The camera the stage is seen through: the object's position and rotation (it looks along its
// local +z with local +y up, as the figures face theirs), a vertical field of view and clip
// distances, and the direction of the sunlight that lights the stage and casts its shadows.
// The first active, enabled StageCamera of the scene is used; with none the renderer stands a
// broadcast camera behind the bowler.
#pragma once

#include <cmath>

#include "engine/Component.h"
#include "engine/Math.h"

namespace crease {

class StageCamera : public Component {
 public:
  float fieldOfView = 32;                     // vertical, degrees
  float nearClip = 0.3f;                      // metres
  float farClip = 600;                        // metres
  Vec3 lightDirection{0.38f, -1.0f, -0.52f};  // the way the sunlight travels, world space

  // The rotation that turns an object at `from` to look at `target`, level (world +y as up).
  static Quat LookAt(Vec3 from, Vec3 target) {
    Vec3 f = target - from;
    const float len = f.Length();
    if (!(len > 1e-6f)) {
      return {};
    }
    f = f / len;
    // Yaw about world y, then pitch about the turned x: no roll, as a camera on a tripod.
    const float yaw = std::atan2(f.x, f.z) * 57.2957795f;
    const float pitch = -std::asin(std::fmax(-1.0f, std::fmin(1.0f, f.y))) * 57.2957795f;
    return Quat::AngleAxis(yaw, {0, 1, 0}) * Quat::AngleAxis(pitch, {1, 0, 0});
  }
};

}  // namespace crease
