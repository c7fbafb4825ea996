// Poses of the stage's jointed figures, computed from an animator's state name and its time into
// the clip. Clips carry no poses: each state name is read as a pose family by the words in it
// (a "Cover_Drive" is a drive aimed at the off side, a "Signal_Six" both arms up), and each family
// is a few key poses in time. Pure functions: the renderer applies the result to its own copy of
// the transforms and never to the scene.
//
// Figure space: the figure's own frame, origin at its feet, facing +z with its right at +x. For
// the batsman +z points at the bowler and +x is his off side.
#pragma once

#include <string_view>

#include "engine/GameObject.h"
#include "engine/Math.h"
#include "render/StageFixedList.h"

namespace crease::render {

enum class FigureRole { Batsman, Bowler, Umpire, Stumps };

enum class PoseFamily {
  Stance,  // waiting: the batsman's guard, the bowler at his mark, the umpire watching
  Delivery,
  Drive,
  Push,
  Flick,
  Loft,
  Pull,
  Hook,
  Sweep,
  Cut,
  Defend,
  BackDefend,
  Leave,
  WicketMiss,
  WicketEdge,
  WicketBeaten,
  SignalFour,
  SignalSix,
  SignalOut,
  SignalDot,
  SignalRuns,
  StumpsStanding,
  StumpsOff,
  StumpsMiddle,
  StumpsLeg,
};

struct PoseChoice {
  PoseFamily family = PoseFamily::Stance;
  float aim = 0;  // a shot's direction in degrees: + toward the off side, - toward the leg side
};

// The family a state plays, by the words of its name (case does not matter). A name that says
// nothing known plays a plain swing for a batsman and the waiting pose otherwise.
PoseChoice ClassifyState(FigureRole role, std::string_view state);
std::string_view FamilyName(PoseFamily family);

// When the ball's own timing is not known (no delivery or struck ball in play), the bat meets it
// this long into a shot's clip, as in the authored timeline; other clip lengths keep the share.
inline constexpr double kShotContactSeconds = 0.65;
inline constexpr double kShotReferenceLength = 1.6;

struct PoseMoment {
  std::string_view state;
  double time = 0;        // seconds into the current pass through the clip
  double length = 1;      // the clip's length
  int loops = 0;          // passes completed (a looping clip)
  double releaseAt = -1;  // the bowler's release, seconds into the clip, if the clip marks it
  bool hasContact = false;
  Vec3 contact{};  // where the shot meets the ball, in figure space
  // Seconds from now until the delivery meets the bat (or the stumps), negative once it has,
  // when a ball in play tells: the swing and the stumps' fall are timed to it.
  bool timed = false;
  double contactIn = 0;
};

// One joint's pose. Figure joints take `rotation` as their local rotation; the stumps' pieces
// turn by it on top of their own. `offset` moves the joint in its parent's frame, except for the
// figure itself, which moves in its own (facing) frame.
struct JointPose {
  std::string_view joint;  // empty: the figure itself; else the joint object's own name
  Quat rotation{};
  Vec3 offset{};
  bool replacesRotation = true;
};

struct FigurePose {
  FixedList<JointPose, 16> joints;
  const JointPose* Find(std::string_view joint) const;
};

// A figure's rest layout, read from its joints (Hips > Torso > Head, Torso > LeftArm / RightArm,
// Hips > LeftLeg / RightLeg); a missing joint keeps the standard measure.
struct FigureRig {
  Vec3 hips{0, 0.95f, 0};
  Vec3 torso{0, 0.08f, 0};
  Vec3 leftArm{-0.22f, 0.52f, 0};
  Vec3 rightArm{0.22f, 0.52f, 0};
  Vec3 leftLeg{-0.1f, -0.04f, 0};
  Vec3 rightLeg{0.1f, -0.04f, 0};
  float armLength = 0.6f;
  float legLength = 0.91f;
  float batLength = 0.79f;  // from the hand to the bat's toe

  static FigureRig From(const GameObject& figure);
};

FigurePose PoseFigure(FigureRole role, const FigureRig& rig, const PoseMoment& moment);

// The wicket's pieces at rest: stumps across local x, bails on top.
struct WicketRig {
  struct Piece {
    std::string_view name;  // the piece's object's own name
    Vec3 at;
  };
  FixedList<Piece, 7> stumps;
  FixedList<Piece, 7> bails;
  static WicketRig From(const GameObject& wicket);
};

FigurePose PoseWicket(const WicketRig& rig, const PoseMoment& moment);

}  // namespace crease::render
