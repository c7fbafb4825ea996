/*
 * Turns a figure's role, its state name and a moment in its clip into rotations and offsets for
 * its joints. The words in the state name pick a pose family, the role's own function builds a
 * Body for that moment from keys or formulas, Solve places the joints in figure space, and Apply
 * rewrites them relative to their parents. The wicket takes a separate path that poses stumps and
 * bails directly, with no Body. Nothing is remembered between calls, so the same rig and moment
 * give the same pose and time may jump or run backwards. The rigs read from the scene objects
 * supply the lengths and rest positions that the solving rests on.
 */
#include "render/StagePoses.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <cmath>

#include "engine/stage/Visual.h"
#include "render/StageMath.h"

namespace crease::render {

namespace {

constexpr float kPi = 3.14159265358979f;
// Degrees in one radian: divide an angle by it before sin or cos, multiply what acos or atan2
// gives.
constexpr float kDeg = 57.2957795f;
// The rest direction of arms, legs and bat: a limb with no rotation hangs straight down, so each
// limb's rotation is the one taking this onto its aim.
const Vec3 kDown{0, -1, 0};

// Positive turns the facing direction +z toward +x, the figure's right.
Quat Yaw(float d) {
  return Quat::AngleAxis(d, {0, 1, 0});
}
// Positive tips the top of the body forward, +y toward +z; a negative pitch leans or falls back.
Quat Pitch(float d) {
  return Quat::AngleAxis(d, {1, 0, 0});
}
// Positive tips the top of the body toward -x, the figure's left.
Quat Roll(float d) {
  return Quat::AngleAxis(d, {0, 0, 1});
}

float Clamp01(double t) {
  return static_cast<float>(std::clamp(t, 0.0, 1.0));
}
// Flat at both ends, so joined movements start and stop gently. It clamps its input, which lets
// callers pass a ramp such as (u - 0.8) / 0.2 that is negative before its start.
float Smooth(float t) {
  t = std::clamp(t, 0.0f, 1.0f);
  return t * t * (3 - 2 * t);
}
// Fast at first and slowing to rest: half the time covers 0.75 of the way. Past 1 it stays at 1,
// so what has fallen stays down.
float EaseOut(float t) {
  t = std::clamp(t, 0.0f, 1.0f);
  return 1 - (1 - t) * (1 - t);
}
float Mix(float a, float b, float t) {
  return a + (b - a) * t;
}
Vec3 Mix(Vec3 a, Vec3 b, float t) {
  return a + (b - a) * t;
}

// ---------------------------------------------------------------------------------- names

// A name in lower case, kept inline (a name is read every frame); longer names are cut short, past
// any word a name is read by.
class Lower {
 public:
  // The cast to unsigned char matters: tolower on a negative char, as bytes beyond ASCII may be,
  // is undefined.
  explicit Lower(std::string_view s) : size_(std::min(s.size(), kMax)) {
    for (std::size_t i = 0; i < size_; ++i) {
      text_[i] = static_cast<char>(std::tolower(static_cast<unsigned char>(s[i])));
    }
  }
  // The view points into this object's own buffer, so the Lower must be a named variable that
  // outlives every view taken from it.
  operator std::string_view() const { return {text_.data(), size_}; }
  bool starts_with(std::string_view prefix) const { return std::string_view(*this).starts_with(prefix); }

 private:
  static constexpr std::size_t kMax = 128;
  std::array<char, kMax> text_{};
  std::size_t size_;
};

// Matches anywhere inside the name, not whole words, so the order in which callers test their word
// lists decides what a name with several of them means.
bool Has(std::string_view name, std::initializer_list<std::string_view> words) {
  for (std::string_view w : words) {
    if (name.find(w) != std::string_view::npos) {
      return true;
    }
  }
  return false;
}

// The direction words of a shot's name.
float AimOf(std::string_view n, float otherwise) {
  if (Has(n, {"cover", "off", "square_cut"})) {
    return 40;
  }
  if (Has(n, {"straight"})) {
    return 0;
  }
  if (Has(n, {"on_", "leg", "mid_wicket", "midwicket"})) {
    return -40;
  }
  return otherwise;
}

// ---------------------------------------------------------------------------------- bodies

// A limb aimed by angles (raise: 0 hanging, 90 forward, 180 up, -90 back; turn: + toward the
// figure's right) or at a point of figure space.
struct Limb {
  // Degrees measured in figure space, not from the torso or hips, so leaning the body doesn't
  // swing an arm set by angles. Values beyond 180 are meaningful: -216 points the same way as 144,
  // but blending toward it from -55 goes up behind and over the top.
  float raise = 0;
  float turn = 0;
  bool toPoint = false;
  Vec3 point{};

  static Limb Angles(float raise, float turn = 0) { return {raise, turn, false, {}}; }
  static Limb At(Vec3 p) { return {0, 0, true, p}; }
};

// Turns about the vertical after raising: raise 90 with turn 0 gives +z, and the same raise with
// turn 90 gives +x. At raise 0 or 180 the turn has no effect.
Vec3 Direction(float raise, float turn) {
  const float r = raise / kDeg;
  return Yaw(turn) * Vec3{0, -std::cos(r), std::sin(r)};
}

// Two limbs of the same kind blend smoothly. An angle and a point have no common measure without
// the rig, so a mixed pair switches over halfway.
Limb Mix(const Limb& a, const Limb& b, float t) {
  if (a.toPoint && b.toPoint) {
    return Limb::At(Mix(a.point, b.point, t));
  }
  if (!a.toPoint && !b.toPoint) {
    return Limb::Angles(Mix(a.raise, b.raise, t), Mix(a.turn, b.turn, t));
  }
  return t < 0.5f ? a : b;
}

// One pose before it meets a rig. Torso angles are relative to the hips and head angles to the
// torso, while limbs, hands and bat are given in figure space. The root moves all of it together
// and takes no part in the solving, so points such as foot positions travel with it.
struct Body {
  Vec3 root{};  // the figure's own move, in its facing frame
  float rootYaw = 0;
  Vec3 hips{};  // the hips' move from rest
  float hipsYaw = 0, hipsPitch = 0, hipsRoll = 0;
  float torsoYaw = 0, torsoPitch = 0, torsoRoll = 0;
  float headYaw = 0, headPitch = 0;
  Limb leftArm, rightArm, leftLeg, rightLeg;
  bool grip = false;  // both hands on the handle at `hands`
  Vec3 hands{};
  Limb bat;
  bool planted = false;  // hips at the height the feet on the ground allow, less `crouch`
  float crouch = 0;
};

// Angles are blended as plain numbers rather than as rotations, which keeps the direction and the
// number of turns the keys ask for. A new field of Body has to be added here too, or it falls back
// to its default in every blended pose.
Body Mix(const Body& a, const Body& b, float t) {
  Body r;
  r.root = Mix(a.root, b.root, t);
  r.rootYaw = Mix(a.rootYaw, b.rootYaw, t);
  r.hips = Mix(a.hips, b.hips, t);
  r.hipsYaw = Mix(a.hipsYaw, b.hipsYaw, t);
  r.hipsPitch = Mix(a.hipsPitch, b.hipsPitch, t);
  r.hipsRoll = Mix(a.hipsRoll, b.hipsRoll, t);
  r.torsoYaw = Mix(a.torsoYaw, b.torsoYaw, t);
  r.torsoPitch = Mix(a.torsoPitch, b.torsoPitch, t);
  r.torsoRoll = Mix(a.torsoRoll, b.torsoRoll, t);
  r.headYaw = Mix(a.headYaw, b.headYaw, t);
  r.headPitch = Mix(a.headPitch, b.headPitch, t);
  r.leftArm = Mix(a.leftArm, b.leftArm, t);
  r.rightArm = Mix(a.rightArm, b.rightArm, t);
  r.leftLeg = Mix(a.leftLeg, b.leftLeg, t);
  r.rightLeg = Mix(a.rightLeg, b.rightLeg, t);
  // A flag has no halfway value, so it changes at the midpoint; keys that share the flag blend
  // without a switch.
  r.grip = t < 0.5f ? a.grip : b.grip;
  r.hands = Mix(a.hands, b.hands, t);
  r.bat = Mix(a.bat, b.bat, t);
  r.planted = t < 0.5f ? a.planted : b.planted;
  r.crouch = Mix(a.crouch, b.crouch, t);
  return r;
}

struct Key {
  double t;
  Body body;
};

// The body at `t` along keys in time order, eased in and out between each pair.
using Keys = FixedList<Key, 8>;

// Needs at least one key, in time order. Before the first key and after the last the pose is held.
// Where several keys share a time, the pose jumps there from the first of them to the last, so
// squeezing keys together at a clip's end does no division by zero.
Body Sample(const Keys& keys, double t) {
  if (t <= keys.front().t) {
    return keys.front().body;
  }
  for (std::size_t k = 0; k + 1 < keys.size(); ++k) {
    const Key& a = keys[k];
    const Key& b = keys[k + 1];
    if (t <= b.t) {
      const double span = b.t - a.t;
      return Mix(a.body, b.body, Smooth(span > 0 ? static_cast<float>((t - a.t) / span) : 1.0f));
    }
  }
  return keys.back().body;
}

// Where the joints of a posed body are, in figure space, as Apply computes them.
struct Solved {
  // The hips' final height, after planting and crouch; shoulders and leg joints are measured from
  // it.
  Vec3 hipsPos;
  Quat hips, torso, head, leftArm, rightArm, leftLeg, rightLeg, bat;  // figure-space rotations
  Vec3 leftShoulder, rightShoulder, rightHand;
};

// The result need not be unit length, and a point that coincides with `from` gives zero, which
// FromToRotation turns into no rotation.
Vec3 LimbDirection(const Limb& limb, Vec3 from) {
  return limb.toPoint ? limb.point - from : Direction(limb.raise, limb.turn);
}

// Works outward from the hips, since each step needs the one before: the hips' height sets the
// shoulders, a shoulder and its aim set the hand, and the bat is aimed from the hand. Limbs keep
// their full length, so a point fixes where a limb points, not where it ends.
Solved Solve(const Body& b, const FigureRig& rig) {
  Solved s;
  s.hips = Yaw(b.hipsYaw) * Pitch(b.hipsPitch) * Roll(b.hipsRoll);
  s.hipsPos = rig.hips + b.hips;
  if (b.planted) {
    // The stretched leg reaches the ground; the other bends (sinks) as a knee would.
    float lowest = 1e9f;
    for (const auto& [joint, foot] :
         {std::pair{rig.leftLeg, b.leftLeg}, std::pair{rig.rightLeg, b.rightLeg}}) {
      // A leg given by angles has no spot on the ground to reach, so it has no say in the hips'
      // height.
      if (!foot.toPoint) {
        continue;
      }
      const Vec3 at = s.hipsPos + s.hips * joint;
      const float dx = foot.point.x - at.x, dz = foot.point.z - at.z;
      // Capping the reach at 98% of the leg keeps the square root below real, and the hips above
      // the foot, however wide the stride.
      const float across = std::min(std::sqrt(dx * dx + dz * dz), rig.legLength * 0.98f);
      // The height a hip joint has when its straight leg just reaches the foot: a leg of length 1
      // with its foot 0.6 away across the ground puts the joint 0.8 above the foot.
      const float height = foot.point.y + std::sqrt(rig.legLength * rig.legLength - across * across);
      // The smaller of the two moves wins, so neither foot is left hanging above its point. As the
      // move is measured from the joint's present height, any vertical part of `hips` cancels out
      // for a planted body.
      lowest = std::min(lowest, height - at.y);
    }
    // Still at its starting value when neither leg aims at a point; the hips then stay at their
    // given height.
    if (lowest < 1e8f) {
      s.hipsPos.y += lowest;
    }
  }
  // Taken off after planting, which would otherwise undo it.
  s.hipsPos.y -= b.crouch;
  s.torso = s.hips * Yaw(b.torsoYaw) * Pitch(b.torsoPitch) * Roll(b.torsoRoll);
  s.head = s.torso * Yaw(b.headYaw) * Pitch(b.headPitch);
  const Vec3 torsoPos = s.hipsPos + s.hips * rig.torso;
  s.leftShoulder = torsoPos + s.torso * rig.leftArm;
  s.rightShoulder = torsoPos + s.torso * rig.rightArm;
  // With a grip both arms aim at the one handle point and their own limbs are ignored.
  const Vec3 leftDir = b.grip ? b.hands - s.leftShoulder : LimbDirection(b.leftArm, s.leftShoulder);
  const Vec3 rightDir = b.grip ? b.hands - s.rightShoulder : LimbDirection(b.rightArm, s.rightShoulder);
  s.leftArm = FromToRotation(kDown, leftDir);
  s.rightArm = FromToRotation(kDown, rightDir);
  // The hand is an arm's length along the aim, which may fall short of or beyond `hands`. The bat
  // starts from here so that it stays in the hand.
  s.rightHand = s.rightShoulder + s.rightArm * Vec3{0, -rig.armLength, 0};
  s.leftLeg = FromToRotation(kDown, LimbDirection(b.leftLeg, s.hipsPos + s.hips * rig.leftLeg));
  s.rightLeg = FromToRotation(kDown, LimbDirection(b.rightLeg, s.hipsPos + s.hips * rig.rightLeg));
  s.bat = FromToRotation(kDown, LimbDirection(b.bat, s.rightHand));
  return s;
}

// Each figure-space rotation is multiplied by the inverse of its parent's, which leaves the part
// the joint itself must add. The parents here have to match the figure's own tree: the legs hang
// from the hips, the head and arms from the torso, the bat from the right arm.
FigurePose Apply(const Body& b, const FigureRig& rig, bool withBat) {
  const Solved s = Solve(b, rig);
  FigurePose pose;
  pose.joints.push_back({"", Yaw(b.rootYaw), b.root, false});
  // The move from rest, not the position itself: zero leaves the hips where the figure has them.
  pose.joints.push_back({"Hips", s.hips, s.hipsPos - rig.hips, true});
  pose.joints.push_back({"Torso", Inverse(s.hips) * s.torso, {}, true});
  pose.joints.push_back({"Head", Inverse(s.torso) * s.head, {}, true});
  pose.joints.push_back({"LeftArm", Inverse(s.torso) * s.leftArm, {}, true});
  pose.joints.push_back({"RightArm", Inverse(s.torso) * s.rightArm, {}, true});
  pose.joints.push_back({"LeftLeg", Inverse(s.hips) * s.leftLeg, {}, true});
  pose.joints.push_back({"RightLeg", Inverse(s.hips) * s.rightLeg, {}, true});
  if (withBat) {
    pose.joints.push_back({"Bat", Inverse(s.rightArm) * s.bat, {}, true});
  }
  return pose;
}

// The angles that point the bat along `dir`, written as near `nominal` as they can be, so the
// swing into them takes the short way round.
Limb AnglesToward(Vec3 dir, const Limb& nominal) {
  const float len = dir.Length();
  if (!(len > 1e-5f)) {
    return nominal;
  }
  dir = dir / len;
  // Rounding can take a unit vector's component just past 1, for which acos would give NaN.
  const float raise = std::acos(std::clamp(-dir.y, -1.0f, 1.0f)) * kDeg;
  const float turn = std::atan2(dir.x, dir.z) * kDeg;
  float best = 1e9f;
  Limb out = nominal;
  for (const auto& [r, t] : {std::pair{raise, turn}, std::pair{-raise, turn + 180}}) {
    // Shifts the turn by whole circles until it is within 180 degrees of the nominal one.
    const float tt = nominal.turn + std::remainder(t - nominal.turn, 360.0f);
    const float cost = std::fabs(r - nominal.raise) + std::fabs(tt - nominal.turn);
    if (cost < best) {
      best = cost;
      out = Limb::Angles(r, tt);
    }
  }
  return out;
}

// ---------------------------------------------------------------------------------- batsman

Body Guard() {
  Body b;
  b.hipsYaw = 90;  // side-on, chest to the off side, front shoulder at the bowler
  b.torsoPitch = 20;
  b.headYaw = -80;
  b.headPitch = -16;
  b.leftLeg = Limb::At({0.12f, 0, 0.3f});
  b.rightLeg = Limb::At({0.1f, 0, -0.24f});
  b.planted = true;
  b.crouch = 0.04f;
  b.grip = true;
  b.hands = {0.4f, 0.8f, 0.02f};
  b.bat = Limb::Angles(-12);
  return b;
}

struct Shot {
  // The three bodies are reached in this order, and BatsmanAt gives them their times around the
  // moment of contact.
  Body back, contact, follow;
  bool aimAtBall = true;     // the contact pose's bat passes through the ball
  bool holdContact = false;  // a defensive shot stays on the ball
  double contactShift = 0;   // a swing early (-) or late (+) of the ball
  Body after;                // what the wicket shots end in
  bool hasAfter = false;
};

// `stride` is how far forward the left foot is put down. The body stays planted, so a longer
// stride lowers the hips by itself.
Body FrontFoot(float hipsYaw, float stride) {
  Body b = Guard();
  b.hipsYaw = hipsYaw;
  b.leftLeg = Limb::At({0.18f, 0, stride});
  b.rightLeg = Limb::At({0.05f, 0, -0.3f});
  b.torsoPitch = 30;
  b.headYaw = -62;
  b.headPitch = 8;
  return b;
}

// The weight goes back: the right foot is set 0.42 behind and the left drawn in to 0.12, with a
// more upright torso than on the front foot.
Body BackFoot(float hipsYaw) {
  Body b = Guard();
  b.hipsYaw = hipsYaw;
  b.leftLeg = Limb::At({0.0f, 0, 0.12f});
  b.rightLeg = Limb::At({0.22f, 0, -0.42f});
  b.torsoPitch = 12;
  b.headYaw = -70;
  b.headPitch = 0;
  return b;
}

Body Lifted(float handsY, Vec3 hands, float batRaise, float batTurn = 0) {
  Body b = Guard();
  // The y of `hands` is not used; the height comes from `handsY`.
  b.hands = {hands.x, handsY, hands.z};
  b.bat = Limb::Angles(batRaise, batTurn);
  b.leftLeg = Limb::At({0.14f, 0.06f, 0.4f});
  b.hipsYaw = 88;
  b.headYaw = -84;
  return b;
}

// Bat angles are chosen so that blending runs the right way: a drive goes from -150 (up behind)
// through 12 (just past hanging) to 160 (high in front), and a loft's 205 carries on over the
// shoulder. `aim` bends the push, drive and loft; the other families have their directions fixed
// in their bodies.
Shot ShotOf(PoseFamily family, float aim) {
  Shot s;
  switch (family) {
    case PoseFamily::Push:
    case PoseFamily::Drive:
    case PoseFamily::Loft: {
      const bool loft = family == PoseFamily::Loft;
      const bool push = family == PoseFamily::Push;
      s.back = Lifted(push ? 1.05f : 1.3f, {0.22f, 0, -0.28f}, push ? -95.0f : (loft ? -165.0f : -150.0f));
      s.contact = FrontFoot(72 - aim * 0.3f, loft ? 0.62f : 0.75f);
      s.contact.hands = {0.35f, 0.82f, 0.55f};
      // At contact the blade has turned by less than a third of the aim, and the follow-through
      // takes all of it: for aim 40 the turn goes from 12 to 40.
      s.contact.bat = Limb::Angles(12, aim * 0.3f);
      s.follow = s.contact;
      s.follow.hands = {0.12f + 0.3f * std::sin(aim / kDeg), push ? 1.1f : 1.5f, 0.45f};
      s.follow.bat = Limb::Angles(push ? 95.0f : (loft ? 205.0f : 160.0f), aim);
      s.follow.hipsYaw = loft ? 30.0f : 48 - aim * 0.3f;
      s.follow.torsoPitch = loft ? -6.0f : 10.0f;
      s.follow.headYaw = loft ? -20.0f : -40.0f;
      s.follow.headPitch = loft ? -20.0f : 0.0f;
      break;
    }
    case PoseFamily::Flick: {
      s.back = Lifted(1.15f, {0.22f, 0, -0.22f}, -120);
      s.contact = FrontFoot(60, 0.6f);
      s.contact.hands = {0.25f, 0.85f, 0.45f};
      s.contact.bat = Limb::Angles(20, -25);
      s.follow = s.contact;
      s.follow.hands = {-0.05f, 1.25f, 0.4f};
      s.follow.bat = Limb::Angles(120, -75);
      s.follow.hipsYaw = 25;
      s.follow.headYaw = -15;
      break;
    }
    case PoseFamily::Pull:
    case PoseFamily::Hook: {
      const bool hook = family == PoseFamily::Hook;
      s.back = Lifted(1.35f, {0.25f, 0, -0.2f}, -160);
      s.back.leftLeg = Limb::At({0.05f, 0, 0.2f});
      s.contact = BackFoot(35);
      s.contact.hands = {0.0f, hook ? 1.3f : 1.05f, 0.15f};
      // The bat is near level here, so the swing is carried by its turn, from -20 round to -150 on
      // the leg side.
      s.contact.bat = Limb::Angles(hook ? 112.0f : 95.0f, -20);
      s.follow = s.contact;
      s.follow.hipsYaw = -5;
      s.follow.hands = {-0.3f, hook ? 1.45f : 1.2f, -0.05f};
      s.follow.bat = Limb::Angles(hook ? 125.0f : 105.0f, -150);
      s.follow.headYaw = 10;
      break;
    }
    case PoseFamily::Sweep: {
      s.back = Lifted(1.05f, {0.3f, 0, -0.1f}, -120);
      s.contact = FrontFoot(55, 0.85f);
      // Takes the hips well below what the long stride gives, against 0.04 in the guard.
      s.contact.crouch = 0.34f;
      s.contact.rightLeg = Limb::At({0.0f, 0, -0.35f});
      s.contact.hands = {0.2f, 0.55f, 0.5f};
      s.contact.bat = Limb::Angles(85, 40);
      s.follow = s.contact;
      s.follow.hipsYaw = 10;
      s.follow.hands = {-0.15f, 0.9f, 0.25f};
      s.follow.bat = Limb::Angles(110, -110);
      s.follow.headYaw = -10;
      break;
    }
    case PoseFamily::Cut: {
      s.back = Lifted(1.45f, {0.3f, 0, -0.15f}, -175);
      s.contact = BackFoot(80);
      s.contact.rightLeg = Limb::At({0.38f, 0, -0.3f});
      s.contact.hands = {0.1f, 0.95f, 0.3f};
      s.contact.bat = Limb::Angles(100, 95);
      s.follow = s.contact;
      s.follow.hands = {0.3f, 1.3f, 0.3f};
      s.follow.bat = Limb::Angles(140, 45);
      s.follow.headYaw = -45;
      break;
    }
    case PoseFamily::Defend:
    case PoseFamily::BackDefend: {
      const bool back = family == PoseFamily::BackDefend;
      s.back = Lifted(0.98f, {0.35f, 0, -0.05f}, -45);
      s.contact = back ? BackFoot(80) : FrontFoot(78, 0.65f);
      s.contact.hands = {0.38f, back ? 1.0f : 0.88f, back ? 0.15f : 0.5f};
      s.contact.bat = Limb::Angles(6);
      s.contact.torsoPitch = back ? 15.0f : 35.0f;
      s.contact.headPitch = 15;
      s.follow = s.contact;
      // Nothing follows the block, so the bat has to stay where it met the ball.
      s.holdContact = true;
      break;
    }
    case PoseFamily::Leave: {
      s.back = Lifted(1.5f, {0.15f, 0, -0.1f}, -170);
      s.contact = s.back;
      s.contact.hands = {0.12f, 1.62f, -0.12f};
      s.contact.headYaw = -70;
      s.follow = s.contact;
      s.aimAtBall = false;
      s.holdContact = true;
      break;
    }
    case PoseFamily::WicketMiss:
    case PoseFamily::WicketEdge:
    case PoseFamily::WicketBeaten: {
      const bool beaten = family == PoseFamily::WicketBeaten;
      const bool edge = family == PoseFamily::WicketEdge;
      s.back = Lifted(beaten ? 1.0f : 1.3f, {0.22f, 0, -0.28f}, beaten ? -70.0f : -150.0f);
      s.contact = edge ? FrontFoot(78, 0.65f) : FrontFoot(65, 0.7f);
      s.contact.hands = {0.4f, 0.9f, edge ? 0.45f : 0.6f};
      s.contact.bat = edge ? Limb::Angles(8) : Limb::Angles(35, beaten ? 10.0f : -45.0f);
      s.follow = s.contact;
      // An edge or a beaten bat stops at the contact body; a plain miss swings right through.
      if (!edge && !beaten) {
        s.follow.hands = {0.0f, 1.35f, 0.45f};
        s.follow.bat = Limb::Angles(140, -60);
        s.follow.hipsYaw = 40;
      }
      // The beaten bat arrives 0.12 s after the ball and the miss 0.12 s before it. With
      // `aimAtBall` off as well, the blade isn't drawn onto the ball.
      s.contactShift = beaten ? 0.12 : (edge ? 0.0 : -0.12);
      s.aimAtBall = false;
      // Then he looks round at his broken wicket, bat down.
      s.after = s.contact;
      s.after.hipsYaw = 80;
      s.after.headYaw = 75;
      s.after.headPitch = 10;
      s.after.torsoPitch = 25;
      s.after.hands = {0.3f, 0.85f, 0.1f};
      s.after.bat = Limb::Angles(10);
      s.hasAfter = true;
      break;
    }
    default:
      // Families that aren't batting shots play a drive. The call goes one level deep, as Drive
      // has its own case.
      return ShotOf(PoseFamily::Drive, aim);
  }
  return s;
}

Body BatsmanAt(PoseChoice choice, const FigureRig& rig, const PoseMoment& m) {
  if (choice.family == PoseFamily::Stance) {
    Body b = Guard();
    // Tapping the bat while he waits.
    const double period = m.length > 0.2 ? m.length : 2.0;
    // Swings the bat between -17 and -7 degrees, one full wave per period, so a clip that repeats
    // at its length joins up.
    b.bat.raise += 5 * std::sin(static_cast<float>(2 * kPi * m.time / period));
    return b;
  }
  Shot s = ShotOf(choice.family, choice.aim);
  const double length = std::max(m.length, 0.4);
  // When the ball is timed, contact is the present time plus the time left, which stays the same
  // instant from frame to frame as one grows and the other shrinks. Otherwise it falls at a fixed
  // share of the clip.
  double contactAt = m.timed ? m.time + m.contactIn : length * (kShotContactSeconds / kShotReferenceLength);
  contactAt = std::clamp(contactAt + s.contactShift, 0.05, length);
  if (s.aimAtBall && m.hasContact) {
    // Hands so that the middle of the blade meets the ball, then the blade pointed at it from
    // where the hand really ends up.
    const Vec3 nominal = Direction(s.contact.bat.raise, s.contact.bat.turn);
    // Steps back from the ball along the planned blade by 62% of the bat's length; for a bat of
    // 0.9 the hands go 0.56 from the ball.
    s.contact.hands = m.contact - nominal * (rig.batLength * 0.62f);
    // The right hand doesn't depend on where the bat points, so this solve stays valid after the
    // bat is changed.
    const Solved solved = Solve(s.contact, rig);
    s.contact.bat = AnglesToward(m.contact - solved.rightHand, s.contact.bat);
    if (s.holdContact) {
      // The follow body was copied before the contact was moved onto the ball; without a fresh
      // copy the bat would drift off it.
      s.follow = s.contact;
    }
  }
  const Body guard = Guard();
  // The clamps keep the keys in the order Sample needs even if the ball comes early or the clip is
  // short. With contact at 1.2 in a clip of 2, he leaves the guard at 0.28, has the bat back at
  // 0.78, finishes at 1.55 and holds until 1.7.
  const double backAt = std::max(contactAt - 0.42, 0.0);
  const double startAt = std::max(backAt - 0.5, 0.0);
  const double followAt = std::min(contactAt + 0.35, length);
  Keys keys{{0, guard}, {startAt, guard}, {backAt, s.back}, {contactAt, s.contact}, {followAt, s.follow}};
  if (s.hasAfter) {
    // A dismissed batsman ends the clip looking back; the others return to the guard, ready for a
    // stance clip to follow. Either way there are seven keys, within the list's eight.
    keys.push_back({std::min(followAt + 0.4, length), s.after});
    keys.push_back({length, s.after});
  } else {
    keys.push_back({std::max(length - 0.3, followAt), s.follow});
    keys.push_back({length, guard});
  }
  return Sample(keys, m.time);
}

// ---------------------------------------------------------------------------------- bowler

constexpr float kMark = -5.0f;          // the top of his run, behind where he delivers
// Both the end of the delivery and the start of the walk back use this, so he doesn't jump between
// the two clips.
constexpr float kFollowThrough = 1.4f;  // how far on he is when the delivery ends

Body Standing() {
  Body b;
  b.leftArm = Limb::Angles(6, -8);
  b.rightArm = Limb::Angles(6, 8);
  b.leftLeg = Limb::Angles(0, 0);
  b.rightLeg = Limb::Angles(0, 0);
  return b;
}

// Legs and arms of a run or walk at `phase` (radians), swinging `amount` degrees.
void Stride(Body& b, float phase, float legs, float arms) {
  const float s = std::sin(phase);
  b.leftLeg = Limb::Angles(legs * s);
  b.rightLeg = Limb::Angles(-legs * s);
  b.leftArm = Limb::Angles(-arms * s + 10, -6);
  b.rightArm = Limb::Angles(arms * s + 10, 6);
  b.root.y = 0.035f * std::fabs(std::cos(phase));
}

Body BowlerAt(PoseChoice choice, const PoseMoment& m) {
  const float t = static_cast<float>(m.time);
  const float length = static_cast<float>(std::max(m.length, 0.1));
  if (choice.family != PoseFamily::Delivery) {
    Body b = Standing();
    // The walk happens in the clip's first pass; in later passes he stays on his mark, swaying by
    // 2 degrees.
    if (m.loops == 0) {
      // Back to his mark after a delivery (and to it when the scene starts).
      const float u = Clamp01(t / length);
      const float walked = Smooth(Clamp01((u - 0.1f) / 0.8f));
      b.root.z = Mix(kFollowThrough, kMark, walked);
      // He turns round in the first 12% of the clip and turns back in the last 12%, while the walk
      // runs from 10% to 90% and so slightly overlaps both.
      b.rootYaw = 180 * Smooth(Clamp01(u / 0.12f)) * (1 - Smooth(Clamp01((u - 0.88f) / 0.12f)));
      if (walked > 0 && walked < 1) {
        // The phase comes from the distance covered, one step for each 0.75, so the legs slow down
        // and stop with the body instead of sliding.
        Stride(b, (kFollowThrough - b.root.z) / 0.75f * kPi, 28, 18);
      }
    } else {
      b.root.z = kMark;
      b.torsoPitch = 2 * std::sin(static_cast<float>(2 * kPi * t / length));
    }
    return b;
  }

  const float release =
      std::clamp(static_cast<float>(m.releaseAt >= 0 ? m.releaseAt : length * 0.857), 0.0f, length);
  // The run ends 0.42 s before release and the bound 0.2 s before it. For a release at 2 s he runs
  // until 1.58 and is in the air until 1.8. An early release shortens or removes these phases, as
  // the times stop at 0.
  const float gather = std::max(release - 0.42f, 0.0f);
  const float stride = std::max(release - 0.2f, 0.0f);

  // The delivery stride and release, keyed; the run-up before them is a stride cycle.
  Body bound = Standing();
  bound.root = {0, 0, -0.55f};
  bound.hipsYaw = 75;
  bound.torsoPitch = -8;
  bound.leftArm = Limb::Angles(165, 0);
  bound.rightArm = Limb::Angles(-55, 5);
  bound.leftLeg = Limb::Angles(45);
  bound.rightLeg = Limb::Angles(-15);
  bound.headYaw = -70;

  Body atRelease = Standing();
  atRelease.hipsYaw = 5;
  atRelease.torsoPitch = 15;
  atRelease.leftArm = Limb::Angles(20, -60);
  // Follows on from -55 and goes on to -330, so the bowling arm keeps circling the same way: up
  // behind, over the top, then down in front.
  atRelease.rightArm = Limb::Angles(-216, 0);
  atRelease.leftLeg = Limb::Angles(22);
  atRelease.rightLeg = Limb::Angles(-28);

  Body follow = Standing();
  follow.root = {0, 0, kFollowThrough * 0.8f};
  follow.hipsYaw = -25;
  follow.torsoPitch = 38;
  follow.leftArm = Limb::Angles(-30, -20);
  follow.rightArm = Limb::Angles(-330, -40);
  follow.leftLeg = Limb::Angles(-20);
  follow.rightLeg = Limb::Angles(40);

  if (t < gather) {
    Body b = Standing();
    const float u = gather > 0 ? t / gather : 1;
    // Gathering pace from the mark: distance grows faster than time.
    b.root.z = Mix(kMark, -1.3f, u * (0.55f + 0.45f * u));
    // One step for each 0.9 of ground, so the legs quicken as the run does.
    Stride(b, (b.root.z - kMark) / 0.9f * kPi, 38, 40);
    b.torsoPitch = 12;
    // Into the bound without a jump in the limbs; the feet keep to the run.
    Body into = Mix(b, bound, Smooth((u - 0.8f) / 0.2f));
    // The bound's root is already at its landing place, and blending toward it would pull him
    // ahead of his run.
    into.root = b.root;
    return into;
  }
  if (t < stride) {
    const float u = (t - gather) / std::max(stride - gather, 1e-3f);
    Body b = bound;
    // Starts where the run ends and finishes at the bound body's own z, where the first key below
    // takes over, so the forward path has no break.
    b.root.z = Mix(-1.3f, -0.55f, u);
    b.root.y = 0.2f * std::sin(kPi * u);
    return b;
  }
  // Then he pulls up and stands, watching the ball, until the clip lets him go back.
  Body done = Standing();
  done.root = {0, 0, kFollowThrough};
  done.headPitch = -5;
  // In a clip too short for the full 0.6 s the later keys gather at its end and remain in order.
  const float followed = std::min(release + 0.6f, length);
  return Sample({{stride, bound},
                 {release, atRelease},
                 {followed, follow},
                 {std::min(followed + 0.5f, length), done},
                 {length, done}},
                t);
}

// ---------------------------------------------------------------------------------- umpire

Body UmpireStance() {
  Body b;
  // Both hands meet in front at waist height, each just across the middle. A signal replaces these
  // with angles.
  b.leftArm = Limb::At({0.02f, 0.98f, 0.2f});
  b.rightArm = Limb::At({-0.02f, 0.98f, 0.2f});
  b.leftLeg = Limb::Angles(0, 0);
  b.rightLeg = Limb::Angles(0, 0);
  b.leftLeg = Limb::At({-0.14f, 0, 0});
  b.rightLeg = Limb::At({0.14f, 0, 0});
  b.torsoPitch = 6;
  return b;
}

Body UmpireAt(PoseChoice choice, const PoseMoment& m) {
  const float t = static_cast<float>(m.time);
  const float length = static_cast<float>(std::max(m.length, 0.1));
  Body b = UmpireStance();
  // The signal is made after a moment's pause and let go at the end of the clip.
  const float up = Smooth(Clamp01((t - 0.1f) / 0.3f)) * (1 - Smooth(Clamp01((t - (length - 0.35f)) / 0.35f)));
  switch (choice.family) {
    case PoseFamily::SignalFour: {
      // One arm out in front, waved from side to side.
      const float wave = 55 * std::sin(2 * kPi * 1.5f * Clamp01((t - 0.25f) / std::max(length - 0.6f, 0.1f)));
      // The wave runs one and a half cycles and is zero at its start and end, so the arm sweeps
      // between -40 and 70 and comes to rest at 15.
      b.rightArm = Limb::Angles(90 * up, 15 + wave * up);
      b.leftArm = Limb::Angles(8, -10);
      break;
    }
    case PoseFamily::SignalSix:
      b.leftArm = Limb::Angles(Mix(10, 176, up), -12);
      b.rightArm = Limb::Angles(Mix(10, 176, up), 12);
      break;
    case PoseFamily::SignalOut:
      b.rightArm = Limb::Angles(Mix(10, 160, up), 5);
      b.leftArm = Limb::Angles(8, -10);
      b.headPitch = -5 * up;
      break;
    case PoseFamily::SignalDot:
      // Nothing doing: hands brought together low in front, and a shake of the head.
      b.leftArm = Limb::Angles(40 * up, 25 * up);
      b.rightArm = Limb::Angles(40 * up, -25 * up);
      b.headYaw = 24 * std::sin(2 * kPi * 2 * Clamp01(t / length)) * up;
      break;
    case PoseFamily::SignalRuns:
      b.rightArm = Limb::Angles(Mix(10, 65, up), 40 * up + 10);
      b.headYaw = 20 * up;
      break;
    default:
      b.torsoRoll = 1.5f * std::sin(static_cast<float>(2 * kPi * m.time / length));
      break;
  }
  return b;
}

}  // namespace

// ------------------------------------------------------------------------------------ public

PoseChoice ClassifyState(FigureRole role, std::string_view state) {
  const Lower lower(state);
  const std::string_view n = lower;
  switch (role) {
    case FigureRole::Stumps:
      if (Has(n, {"off"})) {
        return {PoseFamily::StumpsOff};
      }
      if (Has(n, {"leg"})) {
        return {PoseFamily::StumpsLeg};
      }
      if (Has(n, {"middle", "centre", "center", "fall", "broken", "hit"})) {
        return {PoseFamily::StumpsMiddle};
      }
      return {PoseFamily::StumpsStanding};
    case FigureRole::Umpire:
      if (Has(n, {"four", "boundary"})) {
        return {PoseFamily::SignalFour};
      }
      if (Has(n, {"six"})) {
        return {PoseFamily::SignalSix};
      }
      if (Has(n, {"out", "wicket"})) {
        return {PoseFamily::SignalOut};
      }
      if (Has(n, {"dot"})) {
        return {PoseFamily::SignalDot};
      }
      if (Has(n, {"run", "single", "bye"})) {
        return {PoseFamily::SignalRuns};
      }
      return {PoseFamily::Stance};
    case FigureRole::Bowler:
      if (Has(n, {"idle", "stand", "wait"})) {
        return {PoseFamily::Stance};
      }
      // A bowler's state that isn't a waiting one counts as a delivery, whatever its name.
      return n.empty() ? PoseChoice{PoseFamily::Stance} : PoseChoice{PoseFamily::Delivery};
    case FigureRole::Batsman:
      break;
  }
  if (n.empty() || Has(n, {"idle", "stance", "guard", "ready", "wait"})) {
    return {PoseFamily::Stance};
  }
  if (Has(n, {"bowled", "out", "wicket", "lbw"})) {
    if (Has(n, {"edge"})) {
      return {PoseFamily::WicketEdge};
    }
    // "late" counts just for a dismissal; "late_cut" doesn't get here and is a cut.
    if (Has(n, {"beaten", "late"})) {
      return {PoseFamily::WicketBeaten};
    }
    return {PoseFamily::WicketMiss};
  }
  if (Has(n, {"leave", "duck"})) {
    return {PoseFamily::Leave};
  }
  if (Has(n, {"defen", "block", "dead"})) {
    return {Has(n, {"back"}) ? PoseFamily::BackDefend : PoseFamily::Defend};
  }
  if (Has(n, {"sweep"})) {
    return {PoseFamily::Sweep, -60};
  }
  if (Has(n, {"loft", "slog", "launch"})) {
    return {PoseFamily::Loft, AimOf(n, 0)};
  }
  if (Has(n, {"hook"})) {
    return {PoseFamily::Hook, -80};
  }
  if (Has(n, {"pull"})) {
    return {PoseFamily::Pull, -70};
  }
  if (Has(n, {"cut"})) {
    return {PoseFamily::Cut, 80};
  }
  if (Has(n, {"flick", "glance", "glide"})) {
    return {PoseFamily::Flick, -45};
  }
  if (Has(n, {"push", "nudge", "punch"})) {
    return {PoseFamily::Push, AimOf(n, 20)};
  }
  return {PoseFamily::Drive, AimOf(n, 0)};
}

std::string_view FamilyName(PoseFamily family) {
  // Indexed by the enum's value, so the names must stand in the order of PoseFamily and a new
  // family needs its name at the same place. A value past the end gives "?".
  static constexpr std::array<std::string_view, 25> kNames{
      "Stance",         "Delivery",     "Drive",        "Push",      "Flick",      "Loft",      "Pull",
      "Hook",           "Sweep",        "Cut",          "Defend",    "BackDefend", "Leave",     "WicketMiss",
      "WicketEdge",     "WicketBeaten", "SignalFour",   "SignalSix", "SignalOut",  "SignalDot", "SignalRuns",
      "StumpsStanding", "StumpsOff",    "StumpsMiddle", "StumpsLeg"};
  const auto i = static_cast<std::size_t>(family);
  return i < kNames.size() ? kNames[i] : "?";
}

// Compares names exactly, case included; the empty name finds the figure's own move. Null means
// the pose leaves that joint alone. The pointer is into this pose's list and lasts no longer than
// it.
const JointPose* FigurePose::Find(std::string_view joint) const {
  for (const JointPose& j : joints) {
    if (j.joint == joint) {
      return &j;
    }
  }
  return nullptr;
}

// Reads positions relative to each parent, as Solve expects. A part that isn't found keeps the
// rig's default, and without hips all of it does.
FigureRig FigureRig::From(const GameObject& figure) {
  FigureRig rig;
  const GameObject* hips = figure.Child("Hips");
  if (hips == nullptr) {
    return rig;
  }
  rig.hips = hips->transform().localPosition;
  const GameObject* torso = hips->Child("Torso");
  if (torso != nullptr) {
    rig.torso = torso->transform().localPosition;
    if (const GameObject* a = torso->Child("LeftArm")) {
      rig.leftArm = a->transform().localPosition;
    }
    if (const GameObject* a = torso->Child("RightArm")) {
      rig.rightArm = a->transform().localPosition;
      if (const GameObject* bat = a->Child("Bat")) {
        // The bat hangs from the hand, so its distance below the shoulder is the arm's length. An
        // arm with no bat is measured to the lower end of its shape instead: a centre at -0.3 and
        // a height of 0.6 give 0.6. The floor of 0.05 keeps a length from being zero or negative.
        rig.armLength = std::max(-bat->transform().localPosition.y, 0.05f);
        if (const auto* v = bat->GetComponent<Visual>()) {
          rig.batLength = std::max(-v->center.y + v->size.y / 2, 0.05f);
        }
      } else if (const auto* v = a->GetComponent<Visual>()) {
        rig.armLength = std::max(-v->center.y + v->size.y / 2, 0.05f);
      }
    }
  }
  if (const GameObject* l = hips->Child("LeftLeg")) {
    rig.leftLeg = l->transform().localPosition;
    if (const auto* v = l->GetComponent<Visual>()) {
      // The left leg is measured for both; planting takes the legs to be equally long.
      rig.legLength = std::max(-v->center.y + v->size.y / 2, 0.05f);
    }
  }
  if (const GameObject* r = hips->Child("RightLeg")) {
    rig.rightLeg = r->transform().localPosition;
  }
  return rig;
}

FigurePose PoseFigure(FigureRole role, const FigureRig& rig, const PoseMoment& moment) {
  const PoseChoice choice = ClassifyState(role, moment.state);
  switch (role) {
    case FigureRole::Batsman:
      return Apply(BatsmanAt(choice, rig, moment), rig, true);
    case FigureRole::Bowler:
      return Apply(BowlerAt(choice, moment), rig, false);
    case FigureRole::Umpire:
      return Apply(UmpireAt(choice, moment), rig, false);
    case FigureRole::Stumps:
      break;
  }
  // Stumps have no body to solve; PoseWicket poses them.
  return {};
}

WicketRig WicketRig::From(const GameObject& wicket) {
  WicketRig rig;
  for (std::size_t i = 0; i < wicket.childCount(); ++i) {
    const GameObject* c = wicket.GetChild(i);
    const Lower n(c->name());
    // The prefix is matched in lower case, but the piece keeps its name as written, since that is
    // what the pose is addressed by.
    if (n.starts_with("stump")) {
      rig.stumps.push_back({c->name(), c->transform().localPosition});
    } else if (n.starts_with("bail")) {
      rig.bails.push_back({c->name(), c->transform().localPosition});
    }
  }
  // From leg side to off side, which lets PoseWicket find the struck stump by its index.
  std::sort(rig.stumps.begin(), rig.stumps.end(),
            [](const Piece& a, const Piece& b) { return a.at.x < b.at.x; });
  return rig;
}

FigurePose PoseWicket(const WicketRig& rig, const PoseMoment& moment) {
  FigurePose pose;
  const PoseChoice choice = ClassifyState(FigureRole::Stumps, moment.state);
  if (choice.family == PoseFamily::StumpsStanding || rig.stumps.empty()) {
    return pose;
  }
  // The off stump is the one furthest to the batsman's off side (+x), the leg stump the other end.
  const std::size_t n = rig.stumps.size();
  // With three stumps, off is index 2, leg 0 and middle 1.
  const std::size_t struck = choice.family == PoseFamily::StumpsOff   ? n - 1
                             : choice.family == PoseFamily::StumpsLeg ? 0
                                                                      : n / 2;
  // The fall starts when the ball gets there, if it is in play, else as the clip starts.
  const double since = moment.timed ? -moment.contactIn : moment.time;
  if (since < 0) {
    return pose;
  }
  const float t = static_cast<float>(since);
  for (std::size_t i = 0; i < n; ++i) {
    const WicketRig::Piece& p = rig.stumps[i];
    if (i == struck) {
      // Knocked back out of the ground, cartwheeling a little.
      const float k = EaseOut(t / 0.4f);
      pose.joints.push_back({p.name,
                             Yaw(25 * k) * Pitch(-78 * EaseOut(t / 0.32f)),
                             {0.05f * (static_cast<float>(i) - static_cast<float>(n - 1) / 2),
                              0.02f * std::sin(kPi * k), -0.6f * k},
                             false});
    } else {
      // The neighbours are left askew.
      const float side = static_cast<float>(i) < static_cast<float>(struck) ? -1.0f : 1.0f;
      // Each leans away from the struck stump by up to 6 degrees and back by 7, without leaving
      // its place.
      pose.joints.push_back(
          {p.name, Roll(-6 * side * EaseOut(t / 0.25f)) * Pitch(-7 * EaseOut(t / 0.25f)), {}, false});
    }
  }
  // The bails fly back and land behind the wicket, lying flat again after two turns.
  constexpr float kFlight = 0.55f;
  for (std::size_t i = 0; i < rig.bails.size(); ++i) {
    const WicketRig::Piece& b = rig.bails[i];
    // Holding the time at the end of the flight leaves the bail where it landed.
    const float tb = std::min(t, kFlight);
    const float drop = -std::max(b.at.y - 0.01f, 0.0f);
    // The upward speed that brings the bail to 0.01 height exactly when the flight ends, found by
    // solving lift * T - 4.9 * T * T = drop. A bail at 0.71 has to drop 0.70, which gives (1.482 -
    // 0.70) / 0.55, about 1.42.
    const float lift = (4.9f * kFlight * kFlight + drop) / kFlight;
    const float side = b.at.x < 0 ? -1.0f : 1.0f;
    pose.joints.push_back({b.name,
                           Roll(side * 720 * tb / kFlight),
                           {side * 0.35f * tb / kFlight, lift * tb - 4.9f * tb * tb, -1.6f * tb / kFlight},
                           false});
  }
  return pose;
}

}  // namespace crease::render
