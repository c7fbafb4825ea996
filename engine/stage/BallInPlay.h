// The ball in play as the stage draws it: plain data that the game's presentation writes each
// frame after its updates and the stage's renderer reads, so the figures' swings meet the ball
// and the struck ball's path can be dotted without the renderer knowing the game's classes.
// The first enabled BallInPlay of the scene is used; with none, no figure is timed to a ball.
#pragma once

#include <vector>

#include "engine/Component.h"
#include "engine/Math.h"

namespace crease {

class BallInPlay : public Component {
 public:
  // Where the delivery meets the bat (or the stumps), in world space.
  Vec3 contact{};
  // Whether the time to contact is known: a delivery on its way, or a struck ball flying.
  bool timed = false;
  // Seconds until the delivery meets the bat; once struck, minus the seconds since it was.
  double untilContact = 0;
  bool struck = false;  // the struck ball is flying
  Vec3 struckBall{};    // where it is
  // The points of the arc the struck ball was launched on while it is in the air; empty otherwise.
  std::vector<Vec3> arc;
};

}  // namespace crease
