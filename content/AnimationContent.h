// The authored tables of the match presentation (data/animations.json): the stage's points, the
// four animators' states and clips with their events, the shots per outcome with where the ball
// meets the bat and where it lands, the bowler kinds, the umpire's signals and the stumps.
//
// The loader checks the file in full and against the stage it describes, so the director and the
// ball can rely on it: three variants per shot, every name a state of its animator, contact
// points within the batsman's reach, boundaries landing out in the field and other shots short
// of it, flight times the struck ball lives through, and clip events timed so that the ball's
// outcome is settled before the bat swing asks for it and the shot's contact point is set before
// the delivery heads for the bat.
//
// Timeline of one ball, in game seconds from the die tap (authored file): the bowler's
// "Fast_One" starts at 0; the dice settle at 1.05; "ReleasedBallEvent" at 1.2 releases the
// delivery; "BatsmenAction" at 2.7 asks for the shot 0.055 s later, at 2.755, while the ball is
// still on its way to the bounce point (about 2.93); the ball meets the bat at about 3.4 to 3.6,
// some 0.65 s into the shot clip, so the swing, the bat's sound, the umpire and, on a wicket, the
// stumps 0.5 s after the shot all come close to the ball; the struck ball is removed 2 s after its
// launch and the die comes back at about 5.4 to 5.6.
//
// Enumerations are written by name in the file and kept here as their fixed numbers.
#pragma once

#include <array>
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/Math.h"
#include "engine/anim/AnimatorController.h"

namespace crease {

// Names by number, as the game's shared enumerations number them.
inline constexpr std::array<std::string_view, 6> kOutcomeNames{"Four", "Six", "Runs", "Out", "Dot", "None"};
inline constexpr std::array<std::string_view, 4> kBowlerKindNames{"Spinner", "Medium", "Fast", "LegSpin"};
inline constexpr std::array<std::string_view, 4> kBallForceNames{"Left", "Right", "Forward", "Down"};
// The operations an animation event may call on the animated figures.
inline constexpr std::array<std::string_view, 7> kAnimEventFunctions{
    "BatsmenAction", "WaitforBatsmen", "ReleasedBallEvent", "UmpireAction",
    "ResetIdleAnim", "BatterOut",      "BowlerInActive"};

inline constexpr int kShotVariants = 3;
inline constexpr int kStumpsVariants = 3;
inline constexpr std::string_view kBowlerState = "Fast_One";  // the state every delivery plays

// The match's dice settle this long after the tap (21 waits of 0.05 s); the bat swing must ask
// for the outcome later than that, with a frame's room, as the roll resumes after delayed calls.
inline constexpr double kOutcomeSettledAfter = 1.05;
inline constexpr double kOutcomeMargin = 0.05;
inline constexpr double kBatsmenActionDelay = 0.055;  // BatsmenAction → WaitforBatsmen
inline constexpr double kStruckBallLife = 2.0;        // the struck ball is removed this long after launch

struct StageLayoutContent {
  Vec3 LeftBallInitPosition;  // the bowler's release point
  Vec3 LeftPinchPosition;     // the bounce point on the pitch
  float speed = 8;            // the delivery, metres per second
  Vec3 BatHitPosition;        // the contact point before the first shot
  Vec3 shootPoint;            // the struck ball's launch point before the first shot
  Vec3 EndPoint;              // its landing point before the first shot
  float flightTime = 1;       // its flight time before the first shot
  Vec3 stumps;                // the batsman's stumps, on the ground
  float boundary = 40;        // radius of the field around the batsman
};

struct ShotContent {
  int outcome = 0;  // kOutcomeNames index
  std::array<std::string, kShotVariants> AnimName;
  std::array<Vec3, kShotVariants> BallHitPosition;
  std::array<Vec3, kShotVariants> BallLandPosition;
  std::string audioClip;  // a generated clip's name; empty: silent
  float ProjectileCurve = 1;
  std::array<int, kShotVariants> force{};    // kBallForceNames indices
  std::array<Vec3, kShotVariants> rotation;  // Euler angles in degrees
};

struct BowlerContent {
  int bowlerKind = 0;  // kBowlerKindNames index
  std::string AnimName;
  std::string audioClip;
};

struct UmpireContent {
  std::string UmpireState;  // an outcome's name
  std::string AnimName;
  std::string audioClip;
};

struct StumpsContent {
  std::array<std::string, kStumpsVariants> AnimName;
  std::array<Vec3, kStumpsVariants> BallLandPosition;
  std::string audioClip;
};

struct AnimationContent {
  StageLayoutContent stage;
  // The figures' animators, keyed in the file by the director's field names.
  AnimatorController Batsmen;
  AnimatorController bowler;
  AnimatorController Umpire;
  AnimatorController Stumps;
  std::vector<ShotContent> batsmanAnims;  // order matters: the first entry plays the wicket
  std::vector<BowlerContent> bowlersAnims;
  std::vector<UmpireContent> umpireAnims;
  StumpsContent stumpsWickets;
  std::string Crowd;  // clip names
  std::string WicketFallen;
};

struct AnimationContentResult {
  std::unique_ptr<AnimationContent> content;  // null when loading failed
  std::string error;                          // "<file>: <field>: <what is wrong>"
};

// Reads and checks one animations file. Never throws.
AnimationContentResult LoadAnimationContent(const std::filesystem::path& file);
// dir/data/animations.json of DefaultContentDir().
std::filesystem::path DefaultAnimationFile();

// The authored tables, loaded once. When the file does not load the fault is logged and a plain
// built-in table stands in (one stance per outcome), so a ball is always acted out to its end and
// the die always comes back.
const AnimationContent& AuthoredAnimations();
// Why the authored tables did not load; empty when they did. The app stops start-up on it.
const std::string& AuthoredAnimationsError();
// The stand-in table; it passes the same checks as the file.
const AnimationContent& BuiltInAnimations();
// The checks the loader makes, for a table made in code. Empty when it is sound.
std::string CheckAnimationContent(const AnimationContent& content);

}  // namespace crease
