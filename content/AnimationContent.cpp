/*
 * Loads the figures' animation tables from JSON, checks that they make sense on the stage, and
 * supplies a plain set built in code when they do not load. LoadAnimationContent works in two
 * passes: ReadFile copies the document through Reader, checking shape and type, then Checker tests
 * what the values mean together, such as landing distances against the boundary. Both passes stop
 * at the first fault and report a path with a message. CheckAnimationContent runs the second pass
 * alone on tables already in memory. AuthoredAnimations and AuthoredAnimationsError share one
 * load, made on first use and kept for the rest of the run.
 */
#include "content/AnimationContent.h"

#include <algorithm>
#include <cmath>
#include <exception>
#include <functional>
#include <limits>
#include <optional>

#include "content/Content.h"
#include "content/ContentReader.h"
#include "engine/Log.h"
#include "engine/audio/ClipSynth.h"

namespace crease {

namespace {

using Json = ContentReader::Json;
using Fault = std::function<bool(std::string_view path, std::string message)>;

// Clips longer than this are not a figure's move.
constexpr float kMaxClipLength = 30;
// The batsman stands at the origin; a bat reaches this far around him.
constexpr float kReach = 1.5f;
// Contact applies this height range, in metres, to the two stage contact points and to the hit
// points of shots other than "Out".
constexpr float kMinContactHeight = 0.05f;
constexpr float kMaxContactHeight = 2.0f;
// Landing points lie on the ground, give or take the ball's bounce.
constexpr float kMaxLandingHeight = 0.5f;
// Boundaries land at least this share of the boundary's radius out; other shots land nearer.
constexpr float kFieldShare = 0.6f;
constexpr float kStumpsReach = 0.35f;  // a ball within this of the stumps hits them
// Measured from the ground, which works because Stage requires the stumps' own y to be exactly 0.
constexpr float kStumpsHeight = 0.72f;
// Horizontal distances; the release height has its own range below.
constexpr float kMinRelease = 10, kMaxRelease = 25;  // metres from the batsman
constexpr float kMinReleaseHeight = 1, kMaxReleaseHeight = 3;
constexpr float kMaxBounceHeight = 0.3f;
// Metres per second: DeliveryTiming divides a distance in metres by the speed to get seconds.
constexpr float kMaxSpeed = 60;
constexpr float kMaxBoundary = 200;

std::string Number(double v) {
  std::string s = std::to_string(v);
  // The decimal point stops this loop, so zeros of the whole part survive: "30.000000" becomes
  // "30." here and "30" after the next step.
  while (s.size() > 1 && s.back() == '0') {
    s.pop_back();
  }
  if (!s.empty() && s.back() == '.') {
    s.pop_back();
  }
  return s;
}

std::string PointText(Vec3 p) {
  return "(" + Number(p.x) + ", " + Number(p.y) + ", " + Number(p.z) + ")";
}

// Distance from the batsman's origin along the ground. Height is y and is left out, so a ball at
// head height and one at the feet directly below it are equally far away.
float Horizontal(Vec3 p) {
  return std::sqrt(p.x * p.x + p.z * p.z);
}

template <std::size_t N>
int IndexOf(const std::array<std::string_view, N>& names, std::string_view name) {
  // Gives the position in the table or -1 when the name is absent. Callers store this position as
  // the outcome, force or bowler kind, so reordering a name table changes what those numbers mean.
  const auto it = std::find(names.begin(), names.end(), name);
  return it == names.end() ? -1 : static_cast<int>(it - names.begin());
}

// ---------------------------------------------------------------------------------------------
// Reading the file's shapes.

class Reader {
 public:
  // Keeps a reference, so the ContentReader must outlive this object. Faults found here go to that
  // same ContentReader, which is where LoadAnimationContent picks up the error text.
  explicit Reader(ContentReader& r) : r_(r) {}

  // Called on an object before its keys are looked up. The && and || chains below depend on that
  // order, so keep Members first when adding a field.
  bool Members(const Json& v, std::string_view path, std::initializer_list<std::string_view> names) {
    return r_.Members(v, path, names);
  }
  bool String(const Json& v, std::string_view path, std::string& out) { return r_.String(v, path, out); }
  bool Fail(std::string_view path, std::string_view message) { return r_.Fail(path, message); }

  // Strict about type: 0, 1 or "true" in the file is a fault and is not converted.
  bool Bool(const Json& v, std::string_view path, bool& out) {
    if (!v.is_boolean()) {
      return Fail(path, std::string("expected true or false, found ") + v.type_name());
    }
    out = v.get<bool>();
    return true;
  }

  // Accepts whole numbers as well as fractions, so 8 and 8.0 read the same.
  bool Float(const Json& v, std::string_view path, float& out) {
    if (!v.is_number()) {
      return Fail(path, std::string("expected a number, found ") + v.type_name());
    }
    const double d = v.get<double>();
    // Tested as a double before narrowing, so the cast to float cannot overflow. The limit is only
    // a coarse bound for all fields; Checker applies the real range of each quantity.
    if (!std::isfinite(d) || std::abs(d) > 1e6) {
      return Fail(path, "the number is out of range");
    }
    out = static_cast<float>(d);
    return true;
  }

  // The coordinates are read in x, y, z order and && stops at the first bad one, so the message
  // names that element, such as index 1 for y. Earlier coordinates may already be written to out
  // by then.
  bool Point(const Json& v, std::string_view path, Vec3& out) {
    if (!v.is_array() || v.size() != 3) {
      return Fail(path, "expected a point [x, y, z]");
    }
    return Float(v[0], IndexPath(path, 0), out.x) && Float(v[1], IndexPath(path, 1), out.y) &&
           Float(v[2], IndexPath(path, 2), out.z);
  }

  // An array of exactly N items read by `item`.
  template <class T, std::size_t N, class Item>
  bool Fixed(const Json& v, std::string_view path, std::array<T, N>& out, Item item) {
    if (!r_.Array(v, path)) {
      return false;
    }
    // Too many entries is as much a fault as too few, so a surplus variant is reported and not
    // silently dropped.
    if (v.size() != N) {
      return Fail(path, "expected " + std::to_string(N) + " entries, one per variant, found " +
                            std::to_string(v.size()));
    }
    for (std::size_t i = 0; i < N; ++i) {
      if (!item(v[i], IndexPath(path, i), out[i])) {
        return false;
      }
    }
    return true;
  }

  // Turns a name in the file into its index in the table, so "Six" becomes 1 among the outcomes.
  // On an unknown name out is left at -1 and the message lists the accepted names.
  template <std::size_t N>
  bool Name(const Json& v, std::string_view path, const std::array<std::string_view, N>& names, int& out) {
    std::string text;
    if (!String(v, path, text)) {
      return false;
    }
    out = IndexOf(names, text);
    if (out < 0) {
      return Fail(path, "unknown name " + Quoted(text) + " (" + OneOf(names) + ")");
    }
    return true;
  }

  // Reads an array of any length, including an empty one. Whether a table may be empty or has to
  // cover certain cases is decided later by Checker.
  template <class T, class Item>
  bool List(const Json& v, std::string_view path, std::vector<T>& out, Item item) {
    if (!r_.Array(v, path)) {
      return false;
    }
    // Old contents are dropped first, so the result mirrors the file. After a failure the vector
    // holds the entries read before the bad one, so callers must not use it.
    out.clear();
    for (std::size_t i = 0; i < v.size(); ++i) {
      // Value-initialised for each element, so nothing carries over from the previous entry.
      T entry{};
      if (!item(v[i], IndexPath(path, i), entry)) {
        return false;
      }
      out.push_back(std::move(entry));
    }
    return true;
  }

  // Reads one figure's states with their clips and events, nested two lists deep. The default
  // state is stored as plain text here; Checker::Controller later confirms that it names one of
  // the states.
  bool Controller(const Json& v, const std::string& path, AnimatorController& out) {
    if (!Members(v, path, {"default", "states"}) ||
        !String(v["default"], MemberPath(path, "default"), out.defaultState)) {
      return false;
    }
    return List(v["states"], MemberPath(path, "states"), out.states,
                [&](const Json& s, const std::string& at, AnimatorState& state) {
                  // The clip has no name of its own in the file. The last operand of this chain
                  // copies the state's name into it, and the comma operator makes that assignment
                  // yield true so the chain still reports success.
                  return Members(s, at, {"name", "length", "loop", "events"}) &&
                         String(s["name"], MemberPath(at, "name"), state.name) &&
                         Float(s["length"], MemberPath(at, "length"), state.clip.length) &&
                         Bool(s["loop"], MemberPath(at, "loop"), state.clip.loop) &&
                         List(s["events"], MemberPath(at, "events"), state.clip.events,
                              [&](const Json& e, const std::string& eat, AnimationEvent& event) {
                                return Members(e, eat, {"time", "function"}) &&
                                       Float(e["time"], MemberPath(eat, "time"), event.time) &&
                                       String(e["function"], MemberPath(eat, "function"), event.function);
                              }) &&
                         (state.clip.name = state.name, true);
                });
  }

 private:
  ContentReader& r_;
};

// Fills the content table by table in a fixed order and returns false at the first fault. It
// checks form only, so a six that lands at the batsman's feet passes here and is refused by
// Checker. On false the content is partly filled.
bool ReadFile(ContentReader& r, const Json& doc, AnimationContent& c) {
  Reader in(r);
  if (!in.Members(doc, "",
                  {"stage", "controllers", "batsmenanims", "bowlersAnims", "umpireAnims", "stumpswickets",
                   "sounds"})) {
    return false;
  }
  // The lambdas below capture this reference but look up keys only when called, which happens
  // after the Members check in the condition that follows.
  const Json& stage = doc["stage"];
  StageLayoutContent& s = c.stage;
  const auto point = [&](std::string_view name, Vec3& out) {
    return in.Point(stage[std::string(name)], MemberPath("stage", name), out);
  };
  const auto number = [&](std::string_view name, float& out) {
    return in.Float(stage[std::string(name)], MemberPath("stage", name), out);
  };
  // Each || operand runs only if all before it succeeded, so the Members check guards the lookups
  // and the first bad field is the one reported.
  if (!in.Members(stage, "stage",
                  {"LeftBallInitPosition", "LeftPinchPosition", "speed", "BatHitPosition", "shootPoint",
                   "EndPoint", "flightTime", "stumps", "boundary"}) ||
      !point("LeftBallInitPosition", s.LeftBallInitPosition) ||
      !point("LeftPinchPosition", s.LeftPinchPosition) || !number("speed", s.speed) ||
      !point("BatHitPosition", s.BatHitPosition) || !point("shootPoint", s.shootPoint) ||
      !point("EndPoint", s.EndPoint) || !number("flightTime", s.flightTime) || !point("stumps", s.stumps) ||
      !number("boundary", s.boundary)) {
    return false;
  }

  const Json& controllers = doc["controllers"];
  if (!in.Members(controllers, "controllers", {"Batsmen", "bowler", "Umpire", "Stumps"}) ||
      !in.Controller(controllers["Batsmen"], "controllers.Batsmen", c.Batsmen) ||
      !in.Controller(controllers["bowler"], "controllers.bowler", c.bowler) ||
      !in.Controller(controllers["Umpire"], "controllers.Umpire", c.Umpire) ||
      !in.Controller(controllers["Stumps"], "controllers.Stumps", c.Stumps)) {
    return false;
  }

  // These two lambdas adapt Reader's methods to the item signature that Fixed and List call:
  // value, path, destination.
  const auto text = [&](const Json& v, const std::string& at, std::string& out) {
    return in.String(v, at, out);
  };
  const auto pointItem = [&](const Json& v, const std::string& at, Vec3& out) {
    return in.Point(v, at, out);
  };
  const bool shots =
      in.List(doc["batsmenanims"], "batsmenanims", c.batsmanAnims,
              [&](const Json& v, const std::string& at, ShotContent& e) {
                // AnimName, Ballhitposition, BallLandposition, forceenum and rotation are parallel
                // arrays: index v in each describes the same variant of the shot. The sound and
                // ProjectileCurve are shared by all variants of the entry.
                return in.Members(v, at,
                                  {"batsmenenum", "AnimName", "Ballhitposition", "BallLandposition",
                                   "audioclip", "ProjectileCurve", "forceenum", "rotation"}) &&
                       in.Name(v["batsmenenum"], MemberPath(at, "batsmenenum"), kOutcomeNames, e.outcome) &&
                       in.Fixed(v["AnimName"], MemberPath(at, "AnimName"), e.AnimName, text) &&
                       in.Fixed(v["Ballhitposition"], MemberPath(at, "Ballhitposition"), e.BallHitPosition,
                                pointItem) &&
                       in.Fixed(v["BallLandposition"], MemberPath(at, "BallLandposition"), e.BallLandPosition,
                                pointItem) &&
                       in.String(v["audioclip"], MemberPath(at, "audioclip"), e.audioClip) &&
                       in.Float(v["ProjectileCurve"], MemberPath(at, "ProjectileCurve"), e.ProjectileCurve) &&
                       in.Fixed(v["forceenum"], MemberPath(at, "forceenum"), e.force,
                                [&](const Json& f, const std::string& fat, int& out) {
                                  return in.Name(f, fat, kBallForceNames, out);
                                }) &&
                       in.Fixed(v["rotation"], MemberPath(at, "rotation"), e.rotation, pointItem);
              });
  if (!shots) {
    return false;
  }
  const bool bowlers = in.List(doc["bowlersAnims"], "bowlersAnims", c.bowlersAnims,
                               [&](const Json& v, const std::string& at, BowlerContent& e) {
                                 return in.Members(v, at, {"bowlerenum", "AnimName", "audioclip"}) &&
                                        in.Name(v["bowlerenum"], MemberPath(at, "bowlerenum"),
                                                kBowlerKindNames, e.bowlerKind) &&
                                        in.String(v["AnimName"], MemberPath(at, "AnimName"), e.AnimName) &&
                                        in.String(v["audioclip"], MemberPath(at, "audioclip"), e.audioClip);
                               });
  // Starting with bowlers skips this table after a failed one, so the first fault stays the
  // reported one and a single test below covers both.
  const bool umpire =
      bowlers && in.List(doc["umpireAnims"], "umpireAnims", c.umpireAnims,
                         [&](const Json& v, const std::string& at, UmpireContent& e) {
                           return in.Members(v, at, {"UmpireState", "AnimName", "audioclip"}) &&
                                  in.String(v["UmpireState"], MemberPath(at, "UmpireState"), e.UmpireState) &&
                                  in.String(v["AnimName"], MemberPath(at, "AnimName"), e.AnimName) &&
                                  in.String(v["audioclip"], MemberPath(at, "audioclip"), e.audioClip);
                         });
  if (!umpire) {
    return false;
  }
  const Json& stumps = doc["stumpswickets"];
  if (!in.Members(stumps, "stumpswickets", {"AnimName", "BallLandposition", "audioclip"}) ||
      !in.Fixed(stumps["AnimName"], "stumpswickets.AnimName", c.stumpsWickets.AnimName, text) ||
      !in.Fixed(stumps["BallLandposition"], "stumpswickets.BallLandposition",
                c.stumpsWickets.BallLandPosition, pointItem) ||
      !in.String(stumps["audioclip"], "stumpswickets.audioclip", c.stumpsWickets.audioClip)) {
    return false;
  }
  const Json& sounds = doc["sounds"];
  return in.Members(sounds, "sounds", {"Crowd", "WicketFalen"}) &&
         in.String(sounds["Crowd"], "sounds.Crowd", c.Crowd) &&
         in.String(sounds["WicketFalen"], "sounds.WicketFalen", c.WicketFallen);
}

// ---------------------------------------------------------------------------------------------
// What the tables must mean on the stage.

struct Checker {
  // Held by reference, like fail below. A Checker is meant to be made and used within one call,
  // while the content and the callback are both alive.
  const AnimationContent& c;
  // Has to return false, because the checks return its result directly as their own. It is the
  // sole channel for messages, which lets the same rules serve both a loaded file and tables in
  // memory.
  const Fault& fail;

  // Tests one figure's animator on its own. Pass takesEvents as false for a figure on which any
  // animation event is a fault, as All does for the stumps.
  bool Controller(const AnimatorController& ctl, const std::string& path, bool takesEvents) const {
    if (ctl.states.empty()) {
      return fail(MemberPath(path, "states"), "an animator needs at least one state");
    }
    for (std::size_t i = 0; i < ctl.states.size(); ++i) {
      const AnimatorState& s = ctl.states[i];
      const std::string at = IndexPath(MemberPath(path, "states"), i);
      if (s.name.empty()) {
        return fail(MemberPath(at, "name"), "must not be empty");
      }
      // State names are the keys by which the shot, bowler, umpire and stumps tables refer to an
      // animation, so a repeated name would make a reference ambiguous. Comparing with earlier
      // states only lets the message point back to the first use.
      for (std::size_t j = 0; j < i; ++j) {
        if (ctl.states[j].name == s.name) {
          return fail(MemberPath(at, "name"),
                      Quoted(s.name) + " is already the name of states[" + std::to_string(j) + "]");
        }
      }
      // Written as a negated comparison so that a NaN length fails too; tables built in code have
      // not been through Reader's finite check.
      if (!(s.clip.length > 0) || s.clip.length > kMaxClipLength) {
        return fail(MemberPath(at, "length"), "a clip lasts more than 0 and at most " +
                                                  Number(kMaxClipLength) + " seconds, found " +
                                                  Number(s.clip.length));
      }
      for (std::size_t k = 0; k < s.clip.events.size(); ++k) {
        const AnimationEvent& e = s.clip.events[k];
        const std::string eat = IndexPath(MemberPath(at, "events"), k);
        if (!takesEvents) {
          return fail(eat, "this figure has no operations for animation events to call");
        }
        // Both ends are allowed: the built-in shot is 1.6 s long and fires ResetIdleAnim at
        // exactly 1.6 s.
        if (!(e.time >= 0) || e.time > s.clip.length) {
          return fail(MemberPath(eat, "time"),
                      "must lie within the clip, 0.." + Number(s.clip.length) + ", found " + Number(e.time));
        }
        if (IndexOf(kAnimEventFunctions, e.function) < 0) {
          return fail(MemberPath(eat, "function"),
                      "unknown operation " + Quoted(e.function) + " (" + OneOf(kAnimEventFunctions) + ")");
        }
      }
    }
    // Comes after the states have been checked, so a bad or repeated state name is reported before
    // a default that fails to match.
    if (ctl.Find(ctl.defaultState) == nullptr) {
      return fail(MemberPath(path, "default"), Quoted(ctl.defaultState) + " is not one of the states");
    }
    return true;
  }

  // Checks a reference from another table into a figure's animator. The figure argument is only
  // wording for the message, and path is where the reference stands, not the animator.
  bool State(const AnimatorController& ctl, std::string_view figure, const std::string& name,
             const std::string& path) const {
    if (ctl.Find(name) == nullptr) {
      return fail(path, Quoted(name) + " is not a state of " + std::string(figure));
    }
    return true;
  }

  // An empty name passes, so an entry can do without a sound. Other names must be among the clips
  // ClipSynth generates, and the list in the message is built from the same source.
  bool Sound(const std::string& name, const std::string& path) const {
    const auto& names = GeneratedClipNames();
    if (!name.empty() && std::find(names.begin(), names.end(), name) == names.end()) {
      std::string known;
      for (const std::string& n : names) {
        known += (known.empty() ? "" : ", ") + n;
      }
      return fail(path, "unknown sound " + Quoted(name) + " (empty, or one of " + known + ")");
    }
    return true;
  }

  // Runs first in All because later checks rely on it: Landing measures against the boundary,
  // Stumps measures from the stumps, and DeliveryTiming divides by the speed, which must be above
  // 0.
  bool Stage() const {
    const StageLayoutContent& s = c.stage;
    const Vec3 release = s.LeftBallInitPosition;
    // The built-in release at (0.3, 2.1, 17.9) is about 17.9 m out and 2.1 m up, so it passes both
    // ranges.
    if (Horizontal(release) < kMinRelease || Horizontal(release) > kMaxRelease ||
        release.y < kMinReleaseHeight || release.y > kMaxReleaseHeight) {
      return fail("stage.LeftBallInitPosition",
                  "the bowler releases " + Number(kMinRelease) + " to " + Number(kMaxRelease) +
                      " m from the batsman at hand height, found " + PointText(release));
    }
    // The bounce must be nearer the batsman than the release, and the positive dot product puts it
    // on the bowler's side of him. In the built-in table that is about 4.2 m against 17.9 m.
    const Vec3 bounce = s.LeftPinchPosition;
    if (bounce.y < 0 || bounce.y > kMaxBounceHeight || Horizontal(bounce) >= Horizontal(release) ||
        Vec3::Dot(bounce, release) <= 0) {
      return fail(
          "stage.LeftPinchPosition",
          "the ball bounces on the pitch between the bowler and the batsman, found " + PointText(bounce));
    }
    if (!(s.speed > 0) || s.speed > kMaxSpeed) {
      return fail("stage.speed", "must lie in (0, " + Number(kMaxSpeed) + "], found " + Number(s.speed));
    }
    // The lower limit keeps the boundary outside the circle in which the bat can meet the ball.
    if (!(s.boundary > kReach) || s.boundary > kMaxBoundary) {
      return fail("stage.boundary", "must lie in (" + Number(kReach) + ", " + Number(kMaxBoundary) +
                                        "], found " + Number(s.boundary));
    }
    if (!Contact(s.BatHitPosition, "stage.BatHitPosition") || !Contact(s.shootPoint, "stage.shootPoint")) {
      return false;
    }
    // A flight may last exactly as long as a struck ball exists but no longer; Shots puts the same
    // limit on ProjectileCurve.
    if (!(s.flightTime > 0) || s.flightTime > kStruckBallLife) {
      return fail("stage.flightTime",
                  "must lie in (0, " + Number(kStruckBallLife) + "], found " + Number(s.flightTime));
    }
    if (s.stumps.y != 0 || Horizontal(s.stumps) > kReach) {
      return fail("stage.stumps",
                  "the batsman's stumps stand on the ground behind him, found " + PointText(s.stumps));
    }
    // EndPoint is held to ground height alone, with no rule about its distance.
    return Ground(s.EndPoint, "stage.EndPoint");
  }

  bool Contact(Vec3 p, const std::string& path) const {
    if (Horizontal(p) > kReach || p.y < kMinContactHeight || p.y > kMaxContactHeight) {
      return fail(path, "the bat meets the ball within " + Number(kReach) + " m of the batsman, " +
                            Number(kMinContactHeight) + " to " + Number(kMaxContactHeight) + " m up, found " +
                            PointText(p));
    }
    return true;
  }

  bool Ground(Vec3 p, const std::string& path) const {
    if (p.y < 0 || p.y > kMaxLandingHeight) {
      return fail(path, "a landing point lies on the ground (0 to " + Number(kMaxLandingHeight) +
                            " m up), found " + PointText(p));
    }
    return true;
  }

  // Ties the landing distance to the outcome's index, so these numbers must follow the order of
  // kOutcomeNames. With a boundary at 40 m the field share is about 24 m: a four at 34 m passes, a
  // six needs more than 40 m, and runs or a dot ball must stay under 24 m. A ball landing exactly
  // on the boundary counts as a four. Other outcomes get only the ground check.
  bool Landing(int outcome, Vec3 p, const std::string& path) const {
    if (!Ground(p, path)) {
      return false;
    }
    const float d = Horizontal(p);
    const float b = c.stage.boundary;
    const std::string where = ", found " + Number(d) + " m";
    if (outcome == 1 && !(d > b)) {  // Six
      return fail(path, "a six lands beyond the boundary at " + Number(b) + " m" + where);
    }
    if (outcome == 0 && (d < kFieldShare * b || d > b)) {  // Four
      return fail(path, "a four lands out in the field, " + Number(kFieldShare * b) + " to " + Number(b) +
                            " m" + where);
    }
    if ((outcome == 2 || outcome == 4) && d >= kFieldShare * b) {  // Runs, Dot
      return fail(path,
                  "this shot lands short of the deep field, under " + Number(kFieldShare * b) + " m" + where);
    }
    return true;
  }

  // Checks the shot table in two directions: first that each entry is valid and unique for its
  // outcome, then that each outcome except "None" has an entry.
  bool Shots() const {
    for (std::size_t i = 0; i < c.batsmanAnims.size(); ++i) {
      const ShotContent& e = c.batsmanAnims[i];
      const std::string at = IndexPath("batsmenanims", i);
      // Reader already gives valid indices, but tables made in code can hold any number. This must
      // stay ahead of the lookups in kOutcomeNames below, which index the array without a bounds
      // check.
      if (e.outcome < 0 || e.outcome >= static_cast<int>(kOutcomeNames.size())) {
        return fail(MemberPath(at, "batsmenenum"), "unknown outcome " + std::to_string(e.outcome));
      }
      for (std::size_t j = 0; j < i; ++j) {
        if (c.batsmanAnims[j].outcome == e.outcome) {
          return fail(MemberPath(at, "batsmenenum"), Quoted(kOutcomeNames[e.outcome]) +
                                                         " already has batsmenanims[" + std::to_string(j) +
                                                         "], so this entry would never play");
        }
      }
      // The animation and force are tested before the skip for "Out", so a wicket's entry still
      // needs valid ones even though its points are ignored.
      for (int v = 0; v < kShotVariants; ++v) {
        if (!State(c.Batsmen, "the batsman", e.AnimName[v], IndexPath(MemberPath(at, "AnimName"), v))) {
          return false;
        }
        if (e.force[v] < 0 || e.force[v] >= static_cast<int>(kBallForceNames.size())) {
          return fail(IndexPath(MemberPath(at, "forceenum"), v),
                      "unknown force " + std::to_string(e.force[v]));
        }
        // A wicket's ball runs into the stumps: its points are never used.
        if (kOutcomeNames[e.outcome] == "Out") {
          continue;
        }
        if (!Contact(e.BallHitPosition[v], IndexPath(MemberPath(at, "Ballhitposition"), v)) ||
            !Landing(e.outcome, e.BallLandPosition[v], IndexPath(MemberPath(at, "BallLandposition"), v))) {
          return false;
        }
      }
      // Applies to "Out" entries as well, since it stands outside the variant loop.
      if (!(e.ProjectileCurve > 0) || e.ProjectileCurve > kStruckBallLife) {
        return fail(MemberPath(at, "ProjectileCurve"),
                    "the struck ball is removed " + Number(kStruckBallLife) +
                        " s after its launch, so it flies more than 0 and at most that long, found " +
                        Number(e.ProjectileCurve));
      }
      if (!Sound(e.audioClip, MemberPath(at, "audioclip"))) {
        return false;
      }
    }
    // Together with the duplicate check above, this leaves exactly one entry per playable outcome.
    // An entry for "None" is accepted if present, but not required.
    for (std::size_t o = 0; o < kOutcomeNames.size(); ++o) {
      if (kOutcomeNames[o] == "None") {
        continue;  // the match never plays it
      }
      const bool listed = std::any_of(c.batsmanAnims.begin(), c.batsmanAnims.end(),
                                      [&](const ShotContent& e) { return e.outcome == static_cast<int>(o); });
      if (!listed) {
        return fail("batsmenanims", "no entry for the outcome " + Quoted(kOutcomeNames[o]));
      }
    }
    return true;
  }

  // Same pattern as Shots: entries are valid and unique, then all kinds are covered. Adding a name
  // to kBowlerKindNames therefore makes an existing file fail until it gains an entry for that
  // kind.
  bool Bowlers() const {
    for (std::size_t i = 0; i < c.bowlersAnims.size(); ++i) {
      const BowlerContent& e = c.bowlersAnims[i];
      const std::string at = IndexPath("bowlersAnims", i);
      if (e.bowlerKind < 0 || e.bowlerKind >= static_cast<int>(kBowlerKindNames.size())) {
        return fail(MemberPath(at, "bowlerenum"), "unknown bowler kind " + std::to_string(e.bowlerKind));
      }
      for (std::size_t j = 0; j < i; ++j) {
        if (c.bowlersAnims[j].bowlerKind == e.bowlerKind) {
          return fail(MemberPath(at, "bowlerenum"), Quoted(kBowlerKindNames[e.bowlerKind]) +
                                                        " already has bowlersAnims[" + std::to_string(j) +
                                                        "]");
        }
      }
      if (!State(c.bowler, "the bowler", e.AnimName, MemberPath(at, "AnimName")) ||
          !Sound(e.audioClip, MemberPath(at, "audioclip"))) {
        return false;
      }
    }
    for (std::size_t k = 0; k < kBowlerKindNames.size(); ++k) {
      const bool listed =
          std::any_of(c.bowlersAnims.begin(), c.bowlersAnims.end(),
                      [&](const BowlerContent& e) { return e.bowlerKind == static_cast<int>(k); });
      if (!listed) {
        // Without an entry that kind's deliveries would never run in and no ball would come.
        return fail("bowlersAnims", "no entry for the bowler kind " + Quoted(kBowlerKindNames[k]));
      }
    }
    return true;
  }

  // The delivery clip: the outcome is settled before the swing asks for it, and the shot's
  // contact point is set while the ball is still on its way to the bounce point.
  bool DeliveryTiming() const {
    const std::string path = "controllers.bowler";
    const AnimatorState* state = c.bowler.Find(kBowlerState);
    if (state == nullptr) {
      return fail(MemberPath(path, "states"),
                  "no state " + Quoted(kBowlerState) + ", which every delivery plays");
    }
    // The pointer is turned back into an index so that the message can give the state's place in
    // the file. This needs Find to return an element of the states vector itself.
    const std::size_t index = static_cast<std::size_t>(state - c.bowler.states.data());
    const std::string at = MemberPath(IndexPath(MemberPath(path, "states"), index), "events");
    std::optional<float> release, action;
    for (const AnimationEvent& e : state->clip.events) {
      // Picks the variable that an event's time belongs in. Events with other functions, such as
      // BowlerInActive, give nullptr and are passed over; they have no timing rule here.
      std::optional<float>* slot = e.function == "ReleasedBallEvent" ? &release
                                   : e.function == "BatsmenAction"   ? &action
                                                                     : nullptr;
      if (slot == nullptr) {
        continue;
      }
      // An optional tells an event already seen at 0 s from one not seen at all, which a plain
      // number could not.
      if (slot->has_value()) {
        return fail(at,
                    Quoted(e.function) + " appears twice; one delivery releases one ball and plays one shot");
      }
      *slot = e.time;
    }
    if (!release) {
      return fail(at, "no \"ReleasedBallEvent\": the ball would never be bowled");
    }
    if (!action) {
      return fail(at, "no \"BatsmenAction\": the batsman would never play");
    }
    // The outcome is needed kBatsmenActionDelay after the event fires, not at the event itself.
    // That moment must be at least kOutcomeMargin later than the time the dice settle, so moving
    // BatsmenAction earlier can break the rule.
    const double ask = *action + kBatsmenActionDelay;
    if (ask < kOutcomeSettledAfter + kOutcomeMargin) {
      return fail(at, "\"BatsmenAction\" at " + Number(*action) + " s asks for the outcome at " +
                          Number(ask) + " s, before the dice settle at " + Number(kOutcomeSettledAfter) +
                          " s (with " + Number(kOutcomeMargin) + " s to spare)");
    }
    const StageLayoutContent& s = c.stage;
    // Travel time is the straight distance over the speed. In the built-in table that is about
    // 13.86 m at 8 m/s, or 1.73 s; released at 1.2 s, the ball bounces near 2.93 s. A faster ball
    // or an earlier release brings this forward, and a tie with the shot's moment is refused.
    const double atBounce = *release + Vec3::Distance(s.LeftBallInitPosition, s.LeftPinchPosition) / s.speed;
    if (atBounce <= ask) {
      return fail(at, "the delivery reaches the bounce point at " + Number(atBounce) +
                          " s, before the shot sets where it meets the bat at " + Number(ask) + " s");
    }
    return true;
  }

  // Looser than the shot and bowler checks: outcomes may be missing or repeated, and an empty
  // table passes, as the built-in one does. UmpireState stays as text and is only compared with
  // the outcome names.
  bool Umpire() const {
    for (std::size_t i = 0; i < c.umpireAnims.size(); ++i) {
      const UmpireContent& e = c.umpireAnims[i];
      const std::string at = IndexPath("umpireAnims", i);
      if (IndexOf(kOutcomeNames, e.UmpireState) < 0) {
        return fail(MemberPath(at, "UmpireState"),
                    "unknown outcome " + Quoted(e.UmpireState) + " (" + OneOf(kOutcomeNames) + ")");
      }
      if (!State(c.Umpire, "the umpire", e.AnimName, MemberPath(at, "AnimName")) ||
          !Sound(e.audioClip, MemberPath(at, "audioclip"))) {
        return false;
      }
    }
    return true;
  }

  bool Stumps() const {
    const StumpsContent& w = c.stumpsWickets;
    for (int v = 0; v < kStumpsVariants; ++v) {
      if (!State(c.Stumps, "the stumps", w.AnimName[v], IndexPath("stumpswickets.AnimName", v))) {
        return false;
      }
      const Vec3 p = w.BallLandPosition[v];
      // The sideways offset is taken from the stumps, while the height is read from p itself. The
      // built-in point (0, 0.4, -1.2) lies directly above stumps at (0, 0, -1.2), so its offset is
      // 0 and only its 0.4 m height counts.
      const Vec3 off = p - c.stage.stumps;
      if (Horizontal(off) > kStumpsReach || p.y < 0 || p.y > kStumpsHeight) {
        return fail(IndexPath("stumpswickets.BallLandposition", v),
                    "the ball hits the stumps at " + PointText(c.stage.stumps) + ": within " +
                        Number(kStumpsReach) + " m of them and at most " + Number(kStumpsHeight) +
                        " m up, found " + PointText(p));
      }
    }
    return Sound(w.audioClip, "stumpswickets.audioclip");
  }

  // The order matters: the stage comes first because others measure against it, and the animators
  // come before the tables that name their states. && stops at the first failure, so a single
  // fault is reported per run.
  bool All() const {
    return Stage() && Controller(c.Batsmen, "controllers.Batsmen", true) &&
           Controller(c.bowler, "controllers.bowler", true) &&
           Controller(c.Umpire, "controllers.Umpire", true) &&
           Controller(c.Stumps, "controllers.Stumps", false) && DeliveryTiming() && Shots() && Bowlers() &&
           Umpire() && Stumps() && Sound(c.Crowd, "sounds.Crowd") &&
           Sound(c.WicketFallen, "sounds.WicketFalen");
  }
};

// ---------------------------------------------------------------------------------------------
// The stand-in table: every outcome a plain stance, the ball played straight back.

AnimatorController Figure(std::string idle, std::vector<AnimatorState> moves) {
  AnimatorController ctl;
  ctl.defaultState = idle;
  // The idle state comes first and is also the default: a two-second looping clip with no events,
  // which suits the stumps too, as they accept none. The moves follow in the order given.
  ctl.states.push_back({idle, {idle, 2, true, {}}});
  for (AnimatorState& m : moves) {
    ctl.states.push_back(std::move(m));
  }
  return ctl;
}

// Builds a complete table by hand. BuiltInAnimations returns it without running Checker, so
// whoever edits these numbers should put the result through CheckAnimationContent.
AnimationContent MakeBuiltIn() {
  AnimationContent c;
  StageLayoutContent& s = c.stage;
  s.LeftBallInitPosition = {0.3f, 2.1f, 17.9f};
  s.LeftPinchPosition = {0.1f, 0.04f, 4.2f};
  s.speed = 8;
  s.BatHitPosition = {0.25f, 0.7f, 0.5f};
  s.shootPoint = s.BatHitPosition;
  s.EndPoint = {0, 0, 10};
  s.flightTime = 1;
  s.stumps = {0, 0, -1.2f};
  s.boundary = 40;
  c.Batsmen = Figure("Idle", {{"Shot", {"Shot", 1.6f, false, {{1.6f, "ResetIdleAnim"}}}}});
  // The three event times belong together with the speed and bounce point above: release at 1.2 s,
  // the batsman's action at 2.7 s, and the end of the clip at 3 s. Changing one of them shifts the
  // margins DeliveryTiming tests.
  c.bowler =
      Figure("Idle", {{std::string(kBowlerState),
                       {std::string(kBowlerState),
                        3.0f,
                        false,
                        {{1.2f, "ReleasedBallEvent"}, {2.7f, "BatsmenAction"}, {3.0f, "BowlerInActive"}}}}});
  c.Umpire = Figure("Idle", {});
  c.Stumps = Figure("Standing", {{"Fall", {"Fall", 2, false, {}}}});
  // Where each outcome's ball lands, straight down the ground.
  const std::array<std::pair<int, float>, 5> shots{{{3, 5}, {0, 34}, {1, 50}, {2, 15}, {4, 3}}};
  // The first number is the outcome's index and the second the distance along z. Against the 40 m
  // boundary set above, the four at 34 m, the six at 50 m, the runs at 15 m and the dot ball at 3
  // m each fall in the band Landing asks for. Outcome 3 is the wicket, whose points are not
  // checked.
  for (auto [outcome, distance] : shots) {
    ShotContent e;
    e.outcome = outcome;
    e.AnimName = {"Shot", "Shot", "Shot"};
    e.BallHitPosition = {s.BatHitPosition, s.BatHitPosition, s.BatHitPosition};
    e.BallLandPosition = {Vec3{0, 0, distance}, Vec3{0, 0, distance}, Vec3{0, 0, distance}};
    e.audioClip = "bat";
    e.ProjectileCurve = 1.5f;
    c.batsmanAnims.push_back(e);
  }
  // Looping over the name table gives each bowler kind an entry, so a newly added kind is covered
  // without an edit here. All kinds share the one delivery clip.
  for (int k = 0; k < static_cast<int>(kBowlerKindNames.size()); ++k) {
    c.bowlersAnims.push_back({k, std::string(kBowlerState), ""});
  }
  c.stumpsWickets.AnimName = {"Fall", "Fall", "Fall"};
  c.stumpsWickets.BallLandPosition = {Vec3{0, 0.4f, -1.2f}, Vec3{0, 0.4f, -1.2f}, Vec3{0, 0.4f, -1.2f}};
  c.Crowd = "crowd";
  c.WicketFallen = "stumps";
  return c;
}

}  // namespace

// Returns an empty string when the tables pass, otherwise the first fault as "path: message".
std::string CheckAnimationContent(const AnimationContent& content) {
  std::string error;
  const Fault fail = [&](std::string_view path, std::string message) {
    // Keeps the first message if fail is called again.
    if (error.empty()) {
      error = path.empty() ? message : std::string(path) + ": " + message;
    }
    return false;
  };
  // The boolean is not needed, because error stays empty exactly when no check has failed.
  Checker{content, fail}.All();
  return error;
}

// Returns either content or an error, and lets no standard or other exception from the work inside
// the try block escape; those become error text naming the file. A null content pointer is the
// sign of failure.
AnimationContentResult LoadAnimationContent(const std::filesystem::path& file) {
  AnimationContentResult result;
  try {
    ContentReader r(file);
    Json doc;
    // Filled locally and moved into the result only after both passes succeed, so a half-read or
    // inconsistent table does not reach the caller.
    auto content = std::make_unique<AnimationContent>();
    if (!r.Load(doc) || !ReadFile(r, doc, *content)) {
      result.error = r.Error();
      return result;
    }
    // Sends rule faults through the same ContentReader as shape faults, so r.Error() serves both
    // branches.
    const Fault fail = [&](std::string_view path, std::string message) { return r.Fail(path, message); };
    if (!Checker{*content, fail}.All()) {
      result.error = r.Error();
      return result;
    }
    result.content = std::move(content);
  } catch (const std::exception& e) {
    result.error = file.string() + ": cannot be read: " + e.what();
  } catch (...) {
    result.error = file.string() + ": cannot be read";
  }
  return result;
}

std::filesystem::path DefaultAnimationFile() {
  return DefaultContentDir() / "data" / "animations.json";
}

const AnimationContent& BuiltInAnimations() {
  // Built on the first call and kept until the program ends, so the returned reference can be
  // held. Initialisation of a local static is thread-safe in C++.
  static const AnimationContent builtIn = MakeBuiltIn();
  return builtIn;
}

namespace {
// The outcome of the single load: content is null when it failed, and error then says why.
struct AuthoredTables {
  std::unique_ptr<AnimationContent> content;
  std::string error;
};

const AuthoredTables& Authored() {
  // The lambda runs once, on whichever public call comes first, so the file is read and a failure
  // logged a single time. Later changes to the file are not seen while the program runs.
  static const AuthoredTables authored = [] {
    AnimationContentResult loaded = LoadAnimationContent(DefaultAnimationFile());
    if (!loaded.content) {
      Log("Animation tables do not load (", loaded.error, "); the plain built-in table stands in");
    }
    // The pointer is moved out of loaded only here, after the test above has used it.
    return AuthoredTables{std::move(loaded.content), loaded.error};
  }();
  return authored;
}
}  // namespace

// Usable whether or not the file loaded, so callers need no null check. To learn which table they
// received, they can ask AuthoredAnimationsError.
const AnimationContent& AuthoredAnimations() {
  const AuthoredTables& authored = Authored();
  return authored.content ? *authored.content : BuiltInAnimations();
}

// Can be called before or after AuthoredAnimations, since either one triggers the shared load. The
// text is empty when the file's tables are in use.
const std::string& AuthoredAnimationsError() {
  return Authored().error;
}

}  // namespace crease
