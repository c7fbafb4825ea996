// Publishes the ball in play for the stage to draw (engine/stage/BallInPlay), after every update
// of the frame: how long until the delivery meets the bat, at its speed along what is left of its
// path, or, once struck, how long since, which the struck ball's even horizontal travel tells;
// and the arc it was launched on.
#pragma once

#include "engine/Component.h"

namespace crease {

class BallPhysics;
class BallInPlay;
class Projectile;

class BallTimingPublisher : public Component {
 public:
  BallInPlay* published = nullptr;
  const BallPhysics* delivery = nullptr;
  const Projectile* struck = nullptr;

  void LateUpdate() override;
  void OnDisable() override;
};

}  // namespace crease
