// The 3D stage of the gameplay and tutorial scenes: ground, pitch and stumps; batsman, bowler and
// umpire as jointed figures with their animators; the release and bounce points; the ball
// templates; and the components that act every ball out (animation director, delivery, struck
// ball, kits). The scene builder calls BuildStage and wires what the stage cannot know:
//   stage.projectile->DiceButtonBack  -> bring the die button back
//   the side assignment's ClothesEvents   -> stage.fetchAvatar->CurrentTeam() and OppositeTeam()
//
// Layout, in metres, in the stage root's space: the pitch runs along +z; the batsman stands at
// the origin facing +z, his stumps just behind him; the bowler runs in from the far end and
// releases about 18 m away; the boundary is a circle around the batsman. Figures face their
// local +z and are built of joints that the renderer poses from the animator's state and time:
// Hips > Torso > Head > Hat, Torso > LeftArm / RightArm (> Bat for the batsman), Hips > LeftLeg /
// RightLeg. The torso and arms of batsman and bowler wear the shared kit materials.
//
// Balls: the delivery ("newObject") and the struck ball ("Balls") are built by the templates
// BallPhysics::Ball and Projectile::projectile as roots of the scene, and removed by their
// components.
#pragma once

#include "engine/Engine.h"

namespace crease {

class AnimationDirector;
class BallPhysics;
class Projectile;
class FetchAvatar;
class AnimEvent;
class Animator;

struct Stage {
  GameObject* root = nullptr;  // "Stage"
  AnimationDirector* animationSystem = nullptr;
  BallPhysics* ballPhysics = nullptr;
  Projectile* projectile = nullptr;
  FetchAvatar* fetchAvatar = nullptr;

  // The figures (each carries its Animator) and the stumps.
  GameObject* batsmen = nullptr;       // "Batsmen"
  GameObject* bowler = nullptr;        // "Bowlerobj"
  GameObject* umpire = nullptr;        // "Umpire"
  GameObject* stumps = nullptr;        // "Stumps"
  AnimEvent* bowlerEvents = nullptr;   // on the bowler: release and bat-swing events
  AnimEvent* batsmenEvents = nullptr;  // on the batsman: end-of-shot event
};

// Builds the stage under `parent` (nullptr: as a root of the scene). Uses the authored animation
// tables and the team kits registered from the content; the kit materials are shared by every
// stage, as a model's material is.
Stage BuildStage(Engine& engine, GameObject* parent);

}  // namespace crease
