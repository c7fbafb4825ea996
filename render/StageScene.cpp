#include "render/StageScene.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <string_view>

#include "engine/anim/Animator.h"
#include "engine/physics/Rigidbody.h"
#include "engine/stage/BallInPlay.h"
#include "engine/stage/StageCamera.h"
#include "engine/ui/RectTransform.h"
#include "render/StageMeshes.h"

namespace crease::render {

namespace {

constexpr float kFlatPiece = 0.25f;  // thinner than this, lying at ground level: part of the field
constexpr float kGroundLevel = 0.12f;
constexpr float kShadowAlpha = 0.42f;
constexpr float kShadowFadeHeight = 14;  // metres: higher shapes throw fainter shadows
constexpr float kPathDotSpacing = 0.7f;  // metres between the flight path's dots
constexpr int kMaxPathDots = 160;
// The stand-in broadcast camera, in metres from the bowler's end along the pitch.
constexpr float kCameraBack = 35;
constexpr float kCameraHeight = 7.2f;
constexpr float kCameraAside = -0.8f;
constexpr float kCameraAim = 7;  // looks at the pitch this far in front of the batsman
constexpr float kCameraFieldOfView = 10;
constexpr float kFollowShare = 0.55f;  // how far toward the struck ball the camera turns
constexpr float kFollowWiden = 0.6f;
// On a screen taller than wide the board covers its top and bottom: the pitch is shown in the open
// band between them, this share of the height, whose middle is this far above the screen's (in
// halves of the height).
constexpr float kUprightBand = 0.4f;
constexpr float kUprightLift = 0.24f;

float Smoothstep(float t) {
  t = std::clamp(t, 0.0f, 1.0f);
  return t * t * (3 - 2 * t);
}

constexpr float kLineWidth = 0.05f;  // the painted creases
constexpr float kLineThickness = 0.002f;
constexpr float kReturnCreaseApart = 1.32f;  // either side of the middle stump
constexpr float kReturnCreaseLength = 2.44f;

char LowerChar(char c) {
  return static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
}

// Whether `name` holds `word` (lower case), whatever the name's case; read every frame, so it
// makes no copy of the name.
bool Contains(std::string_view name, std::string_view word) {
  if (word.size() > name.size()) {
    return false;
  }
  for (std::size_t at = 0; at + word.size() <= name.size(); ++at) {
    std::size_t k = 0;
    while (k < word.size() && LowerChar(name[at + k]) == word[k]) {
      ++k;
    }
    if (k == word.size()) {
      return true;
    }
  }
  return false;
}

bool StartsWith(std::string_view name, std::string_view word) {
  return name.size() >= word.size() && Contains(name.substr(0, word.size()), word);
}

Vec3 Times(Vec3 a, Vec3 b) {
  return {a.x * b.x, a.y * b.y, a.z * b.z};
}

const GameObject* FindBelow(const GameObject& o, std::string_view name, int depth) {
  if (depth < 0) {
    return nullptr;
  }
  for (std::size_t i = 0; i < o.childCount(); ++i) {
    const GameObject* c = o.GetChild(i);
    if (c->name() == name) {
      return c;
    }
    if (const GameObject* found = FindBelow(*c, name, depth - 1)) {
      return found;
    }
  }
  return nullptr;
}

struct World {
  Vec3 position{};
  Quat rotation{};
  Vec3 localScale{1, 1, 1};  // of this object: the engine scales only its children's offsets by it
  Vec3 lossyScale{1, 1, 1};
};

struct Figure {
  FigurePose pose;
  const GameObject* root = nullptr;
};

// The ball in play the presentation published: the first enabled one in the stage's part of the
// scene (the UI's tree holds none).
const BallInPlay* FindBallInPlay(const GameObject& o) {
  if (!o.activeSelf() || o.destroyed() || o.GetComponent<RectTransform>() != nullptr) {
    return nullptr;
  }
  if (const auto* b = o.GetComponent<BallInPlay>(); b != nullptr && b->enabled()) {
    return b;
  }
  for (std::size_t i = 0; i < o.childCount(); ++i) {
    if (const BallInPlay* b = FindBallInPlay(*o.GetChild(i))) {
      return b;
    }
  }
  return nullptr;
}

class Collector {
 public:
  Collector(StageFrame& frame, const BallInPlay* ball) : frame_(frame), ball_(ball) {}

  void Visit(const GameObject& o, const World* parent, const Figure* figure) {
    if (!o.activeSelf() || o.destroyed() || o.GetComponent<RectTransform>() != nullptr) {
      return;  // hidden, or the UI's tree, which the stage does not draw
    }
    Figure own;
    FigureRole role{};
    const bool jointed = FigureRoleOf(o, role);
    if (const auto* animator = o.GetComponent<Animator>(); animator != nullptr && jointed) {
      own.root = &o;
      own.pose = PoseOf(o, *animator, role, parent);
      figure = &own;
    }

    const Transform& t = o.transform();
    Vec3 lp = t.localPosition;
    Quat lr = t.localRotation;
    if (figure != nullptr) {
      const bool isRoot = figure->root == &o;
      if (const JointPose* j = figure->pose.Find(isRoot ? std::string_view{} : std::string_view{o.name()})) {
        if (isRoot) {
          lp = lp + lr * j->offset;
          lr = lr * j->rotation;
        } else {
          lp = lp + j->offset;
          lr = j->replacesRotation ? j->rotation : lr * j->rotation;
        }
      }
    }
    World w;
    if (parent != nullptr) {
      w.position = parent->position + parent->rotation * Times(parent->localScale, lp);
      w.rotation = parent->rotation * lr;
      w.lossyScale = Times(parent->lossyScale, t.localScale);
    } else {
      w.position = lp;
      w.rotation = lr;
      w.lossyScale = t.localScale;
    }
    w.localScale = t.localScale;

    bool hasVisual = false;
    for (const auto& c : o.components()) {
      if (const auto* v = dynamic_cast<const Visual*>(c.get()); v != nullptr && v->enabled()) {
        AddItem(o, *v, w, figure != nullptr ? figure->root : nullptr);
        hasVisual = true;
      } else if (const auto* cam = dynamic_cast<const StageCamera*>(c.get());
                 cam != nullptr && cam->enabled() && camera_ == nullptr) {
        camera_ = cam;
        cameraAt_ = w;
      }
    }
    if (hasVisual || figure != nullptr) {
      frame_.posed.push_back({&o, w.position, w.rotation, w.lossyScale});
    }
    if (jointed && role == FigureRole::Stumps) {
      wickets_.push_back(Unposed(o, parent));
      wicketRoots_.push_back(&o);
    }
    if (figure == &own) {
      if (role == FigureRole::Batsman && batsman_ == nullptr) {
        batsman_ = &o;
        batsmanAt_ = Unposed(o, parent);
      } else if (role == FigureRole::Bowler && bowler_ == nullptr) {
        bowler_ = &o;
        bowlerAt_ = Unposed(o, parent);
      }
    }
    for (std::size_t i = 0; i < o.childCount(); ++i) {
      Visit(*o.GetChild(i), &w, figure);
    }
  }

  void Finish(float aspect) {
    // A ball that has come down through the field is shown lying on it.
    for (StageItem& item : frame_.items) {
      if (item.shape != PrimitiveShape::Sphere || item.object == nullptr ||
          item.object->GetComponent<Rigidbody>() == nullptr) {
        continue;
      }
      const float radius = std::fabs(item.model.Direction({0, 0.5f, 0}).y);
      const float lift = frame_.groundTop + radius - item.centre.y;
      if (lift > 0) {
        item.model = Mat4::Translation({0, lift, 0}) * item.model;
        item.centre.y += lift;
      }
    }
    AddFlightPath();
    std::erase_if(frame_.flightPath, [this](Vec3 p) { return p.y < frame_.groundTop; });
    AddCreaseMarkings();
    ChooseCamera(aspect);
    AddShadows();
  }

 private:
  static World Unposed(const GameObject& o, const World* parent) {
    World w;
    const Transform& t = o.transform();
    if (parent != nullptr) {
      w.position = parent->position + parent->rotation * Times(parent->localScale, t.localPosition);
      w.rotation = parent->rotation * t.localRotation;
    } else {
      w.position = t.localPosition;
      w.rotation = t.localRotation;
    }
    return w;
  }

  FigurePose PoseOf(const GameObject& o, const Animator& animator, FigureRole role, const World* parent) {
    PoseMoment m;
    m.state = animator.currentState();
    const AnimationClip* clip = animator.currentClip();
    m.length = clip != nullptr ? clip->length : 1;
    m.time = animator.time();
    m.loops = animator.completedLoops();
    if (clip != nullptr) {
      for (const AnimationEvent& e : clip->events) {
        if (e.function == "ReleasedBallEvent") {
          m.releaseAt = e.time;
        }
      }
    }
    m.timed = ball_ != nullptr && ball_->timed;
    m.contactIn = m.timed ? ball_->untilContact : 0;
    if (role == FigureRole::Stumps) {
      return PoseWicket(WicketRig::From(o), m);
    }
    if (role == FigureRole::Batsman) {
      // Where the delivery will meet the bat, in the batsman's own frame, so the blade meets it.
      if (ball_ != nullptr) {
        const World at = Unposed(o, parent);
        m.hasContact = true;
        m.contact = Inverse(at.rotation) * (ball_->contact - at.position);
      }
    }
    return PoseFigure(role, FigureRig::From(o), m);
  }

  void AddItem(const GameObject& o, const Visual& v, const World& w, const GameObject* figure) {
    StageItem item;
    item.object = &o;
    item.figure = figure;
    item.shape = v.shape;
    const Material* material = v.material;
    const Color mc = material != nullptr ? material->color : Color::White();
    item.color = {v.color.r * mc.r, v.color.g * mc.g, v.color.b * mc.b, v.color.a * mc.a};
    item.texture = material != nullptr ? material->mainTexture : nullptr;
    item.castsShadow = v.castShadows;

    Vec3 unit = v.size;
    if (v.shape == PrimitiveShape::Capsule) {
      const CapsuleFit fit = FitCapsule(v.size.x, v.size.y, v.size.z);
      unit = {fit.scaleX, fit.scaleY, fit.scaleZ};
      item.capOffset = fit.capOffset;
    }
    const Mat4 placed = Mat4::TRS(w.position, w.rotation, w.lossyScale) * Mat4::Translation(v.center);
    item.model = placed * Mat4::Scale(unit);
    item.centre = placed.Point({});

    const Vec3 extent = Times(v.size, w.lossyScale);
    const float thickness = std::fabs(extent.y);
    if (!v.castShadows && v.shape != PrimitiveShape::Sphere && thickness < kFlatPiece &&
        std::fabs(item.centre.y) < kGroundLevel) {
      item.ground = true;
      frame_.groundTop = std::max(frame_.groundTop, item.centre.y + thickness / 2);
      const float radius = std::max(std::fabs(extent.x), std::fabs(extent.z)) / 2;
      if (radius > frame_.fieldRadius) {
        frame_.fieldRadius = radius;
        frame_.fieldCentre = {item.centre.x, 0, item.centre.z};
        frame_.fieldRound = std::fabs(std::fabs(extent.x) - std::fabs(extent.z)) <= 1e-4f * radius;
      }
    }
    frame_.items.push_back(item);
  }

  // The lines painted at each wicket: the bowling crease through the stumps and the return
  // creases either side, square to it, reaching as far in front of it as behind.
  void AddCreaseMarkings() {
    if (frame_.fieldRadius <= 0) {
      return;
    }
    for (std::size_t i = 0; i < wickets_.size(); ++i) {
      const World& w = wickets_[i];
      Vec3 forward = w.rotation * Vec3{0, 0, 1};
      if (wickets_.size() >= 2) {
        Vec3 d = wickets_[i == 0 ? 1 : 0].position - w.position;
        d.y = 0;
        if (d.Length() > 1) {
          forward = d / d.Length();
        }
      }
      const Quat facing = StageCamera::LookAt({}, forward);
      const Vec3 right = facing * Vec3{1, 0, 0};
      const Vec3 base{w.position.x, frame_.groundTop - kLineThickness / 2, w.position.z};
      AddLine(base, facing, {kReturnCreaseApart * 2 + kLineWidth, kLineThickness, kLineWidth});
      for (const float side : {-1.0f, 1.0f}) {
        AddLine(base + right * (side * kReturnCreaseApart), facing,
                {kLineWidth, kLineThickness, kReturnCreaseLength});
      }
    }
  }

  void AddLine(Vec3 centre, Quat rotation, Vec3 size) {
    StageItem item;
    item.shape = PrimitiveShape::Box;
    item.model = Mat4::TRS(centre, rotation, size);
    item.color = Color::Rgb(240, 240, 236);
    item.ground = true;
    item.centre = centre;
    frame_.items.push_back(item);
  }

  bool IsWicket(const GameObject* root) const {
    return std::find(wicketRoots_.begin(), wicketRoots_.end(), root) != wicketRoots_.end();
  }

  // One patch per standing figure, and one under each loose ball that casts a shadow, fainter the
  // higher it is. Thin pieces (a wicket's, a loose stump) cast none worth the drawing.
  void AddShadows() {
    const Vec3 light = frame_.camera.light;
    Vec3 along{light.x, 0, light.z};
    const float level = along.Length();
    along = level > 1e-4f ? along / level : Vec3{1, 0, 0};
    const float stretch = level / std::max(-light.y, 0.2f);  // ground run per metre of height
    const float ground = frame_.groundTop;
    const auto& items = frame_.items;
    for (std::size_t i = 0; i < items.size();) {
      const StageItem& first = items[i];
      if (first.figure == nullptr) {
        if (first.castsShadow && !first.ground && first.shape == PrimitiveShape::Sphere) {
          const float radius = std::max(std::fabs(first.model.Direction({0.5f, 0, 0}).x),
                                        std::fabs(first.model.Direction({0, 0, 0.5f}).z));
          const float height = std::max(first.centre.y - ground, 0.0f);
          const Vec3 under = first.centre + light * (height / std::max(-light.y, 0.2f));
          frame_.shadows.push_back(
              {{under.x, ground, under.z},
               along,
               radius * 1.2f,
               radius * 1.2f,
               kShadowAlpha * std::clamp(1.0f - height / kShadowFadeHeight, 0.3f, 1.0f)});
        }
        ++i;
        continue;
      }
      // The figure's parts follow one another; their spread on the ground and their height.
      const GameObject* root = first.figure;
      float x0 = first.centre.x, x1 = x0, z0 = first.centre.z, z1 = z0, top = first.centre.y;
      bool casts = false;
      for (; i < items.size() && items[i].figure == root; ++i) {
        const StageItem& part = items[i];
        casts = casts || part.castsShadow;
        x0 = std::min(x0, part.centre.x);
        x1 = std::max(x1, part.centre.x);
        z0 = std::min(z0, part.centre.z);
        z1 = std::max(z1, part.centre.z);
        top = std::max(top, part.centre.y);
      }
      if (!casts || IsWicket(root)) {
        continue;
      }
      const float height = std::max(top - ground, 0.0f);
      const float radius = std::clamp(std::max(x1 - x0, z1 - z0) / 2 + 0.12f, 0.22f, 0.7f);
      const float run = height * stretch;
      const Vec3 feet{(x0 + x1) / 2, ground, (z0 + z1) / 2};
      frame_.shadows.push_back({feet + along * (run / 2), along, radius + run / 2, radius, kShadowAlpha});
    }
  }

  // Dots along the arc the struck ball was launched on, from the points the launch worked out.
  void AddFlightPath() {
    if (ball_ == nullptr || ball_->arc.size() < 2) {
      return;
    }
    const std::vector<Vec3>& pts = ball_->arc;
    const auto segments = static_cast<float>(pts.size() - 1);
    // The arc through the first three points (a parabola in the point index), or the line.
    const Vec3 p0 = pts[0];
    const Vec3 a = pts.size() >= 3 ? (pts[2] - pts[1] * 2.0f + p0) * 0.5f : Vec3{};
    const Vec3 b = pts[1] - p0 - a;
    float length = 0;
    for (std::size_t i = 1; i < pts.size(); ++i) {
      length += Vec3::Distance(pts[i - 1], pts[i]);
    }
    if (!std::isfinite(length) || length <= 0) {
      return;
    }
    const int dots = std::clamp(static_cast<int>(length / kPathDotSpacing), 4, kMaxPathDots);
    for (int k = 1; k <= dots; ++k) {
      const float s = segments * static_cast<float>(k) / static_cast<float>(dots);
      frame_.flightPath.push_back(p0 + b * s + a * (s * s));
    }
  }

  void ChooseCamera(float aspect) {
    StageView& v = frame_.camera;
    if (camera_ != nullptr) {
      v.eye = cameraAt_.position;
      v.rotation = cameraAt_.rotation;
      v.fieldOfView = std::clamp(camera_->fieldOfView, 5.0f, 120.0f);
      v.nearClip = std::max(camera_->nearClip, 0.01f);
      v.farClip = std::max(camera_->farClip, v.nearClip * 2);
      v.light = camera_->lightDirection;
      v.fromScene = true;
    } else {
      // The broadcast camera: high behind the bowler's arm, looking down the pitch at the batsman.
      Vec3 batsman = batsman_ != nullptr ? batsmanAt_.position : Vec3{};
      Vec3 along{0, 0, 1};
      if (bowler_ != nullptr) {
        Vec3 d = bowlerAt_.position - batsman;
        d.y = 0;
        if (d.Length() > 1) {
          along = d / d.Length();
        }
      }
      const float reach = bowler_ != nullptr ? Vec3::Distance(bowlerAt_.position, batsman) : 18.0f;
      const Vec3 right = Vec3::Cross({0, 1, 0}, along);  // the bowler's left, seen from behind him
      v.eye = batsman + along * (reach + kCameraBack) + Vec3{0, kCameraHeight, 0} + right * kCameraAside;
      Vec3 target = batsman + along * kCameraAim + Vec3{0, 0.3f, 0};
      v.fieldOfView = kCameraFieldOfView;
      if (ball_ != nullptr && ball_->struck) {
        // Panning after the struck ball and widening a little, then back to the pitch before
        // the ball is taken away, so the next ball starts from the same picture.
        const float since = static_cast<float>(-ball_->untilContact);
        const float follow = Smoothstep(since / 0.45f) * (1 - Smoothstep((since - 1.45f) / 0.45f));
        target = target + (ball_->struckBall - target) * (kFollowShare * follow);
        v.fieldOfView *= 1 + kFollowWiden * follow;
      }
      if (aspect > 0 && aspect < 1) {
        // The band shows what the whole landscape picture shows, by its height; the camera dips
        // so the aim sits at the band's middle.
        constexpr float kDegrees = 3.14159265f / 180;
        const float halfTan = std::tan(v.fieldOfView * kDegrees / 2) / kUprightBand;
        v.fieldOfView = 2 * std::atan(halfTan) / kDegrees;
        target.y -= Vec3::Distance(v.eye, target) * kUprightLift * halfTan;
      }
      v.rotation = StageCamera::LookAt(v.eye, target);
      v.nearClip = 0.3f;
      v.farClip = 600;
      v.light = StageCamera{}.lightDirection;
    }
    const float len = v.light.Length();
    v.light = len > 1e-6f && v.light.y < 0 ? v.light / len : Vec3{0.3f, -0.9f, -0.3f} / 0.9949f;
    v.view = Mat4::View(v.eye, v.rotation);
    v.projection = Mat4::Perspective(v.fieldOfView, aspect > 0 ? aspect : 16.0f / 9, v.nearClip, v.farClip);
  }

  StageFrame& frame_;
  const BallInPlay* ball_;
  const StageCamera* camera_ = nullptr;
  World cameraAt_;
  const GameObject* batsman_ = nullptr;
  const GameObject* bowler_ = nullptr;
  World batsmanAt_, bowlerAt_;
  FixedList<World, 8> wickets_;
  FixedList<const GameObject*, 8> wicketRoots_;
};

}  // namespace

const PosedTransform* StageFrame::Find(const GameObject* object) const {
  for (const PosedTransform& p : posed) {
    if (p.object == object) {
      return &p;
    }
  }
  return nullptr;
}

const StageItem* StageFrame::ItemOf(const GameObject* object) const {
  for (const StageItem& i : items) {
    if (i.object == object) {
      return &i;
    }
  }
  return nullptr;
}

bool FigureRoleOf(const GameObject& object, FigureRole& role) {
  const std::string_view name = object.name();
  if (object.Child("Hips") != nullptr) {
    if (Contains(name, "bowl")) {
      role = FigureRole::Bowler;
    } else if (Contains(name, "ump")) {
      role = FigureRole::Umpire;
    } else if (Contains(name, "bat") || FindBelow(object, "Bat", 4) != nullptr) {
      role = FigureRole::Batsman;
    } else {
      role = FigureRole::Umpire;  // a figure with no part to play stands and watches
    }
    return true;
  }
  // A wicket: stumps side by side (one child named so is only the stage holding a wicket).
  int stumps = 0;
  for (std::size_t i = 0; i < object.childCount(); ++i) {
    const GameObject* c = object.GetChild(i);
    stumps += StartsWith(c->name(), "stump") && c->GetComponent<Visual>() != nullptr ? 1 : 0;
  }
  if (stumps >= 2) {
    role = FigureRole::Stumps;
    return true;
  }
  return false;
}

void CollectStage(const Engine& engine, float aspect, StageFrame& frame) {
  frame.items.clear();
  frame.posed.clear();
  frame.flightPath.clear();
  frame.shadows.clear();
  frame.groundTop = 0;
  frame.fieldCentre = {};
  frame.fieldRadius = 0;
  frame.fieldRound = false;
  frame.camera = {};
  const BallInPlay* ball = nullptr;
  for (std::size_t i = 0; i < engine.rootCount() && ball == nullptr; ++i) {
    if (const GameObject* root = engine.GetRoot(i)) {
      ball = FindBallInPlay(*root);
    }
  }
  Collector collector(frame, ball);
  for (std::size_t i = 0; i < engine.rootCount(); ++i) {
    if (const GameObject* root = engine.GetRoot(i)) {
      collector.Visit(*root, nullptr, nullptr);
    }
  }
  collector.Finish(aspect);
}

Mat4 StandsPlacement(const StageFrame& frame) {
  const float r = frame.fieldRadius;
  return Mat4::Translation(frame.fieldCentre) * Mat4::Scale({r, r, r});
}

namespace {

// Rows below the stands' top edge on screen in which the sky is still drawn, for the rasteriser's
// rounding along the edge.
constexpr int kSkyMargin = 2;
// How far in front of the eye (in clip w) the stands' edge is followed.
constexpr float kInFront = 1e-3f;

struct Clip {
  float x, y, z, w;
};

Clip ToClip(const Mat4& m, Vec3 p) {
  const Vec3 q = m.Point(p);
  return {q.x, q.y, q.z, m.at(3, 0) * p.x + m.at(3, 1) * p.y + m.at(3, 2) * p.z + m.at(3, 3)};
}

// Keeps the part of the segment on the inner side of a plane of clip space, the points where
// w + across * x - ahead >= 0 (the view's left and right sides; a plane just in front of the
// eye). False when no part of it is.
bool ClipSegment(Clip& a, Clip& b, float across, float ahead) {
  const float da = a.w + across * a.x - ahead, db = b.w + across * b.x - ahead;
  if (da < 0 && db < 0) {
    return false;
  }
  if (da < 0 || db < 0) {
    const float t = da / (da - db);
    const Clip at{a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t, a.z + (b.z - a.z) * t, a.w + (b.w - a.w) * t};
    (da < 0 ? a : b) = at;
  }
  return true;
}

}  // namespace

// For an eye inside the bowl the field and the stands make (round, as the stands are), every way
// out of it goes through the field, the stands or the opening at their top (the apron under the
// field's edge closes the slivers there), so the sky shows only through that opening: inside its
// edge on screen, never below the lowest the edge comes.
int LowestSkyRow(const StageFrame& frame, const Mat4& viewProj, int height, const StandsEdges& stands) {
  const StageView& cam = frame.camera;
  if (!frame.fieldRound || frame.fieldRadius <= 0 || stands.top.empty() || stands.foot <= 0) {
    return 0;
  }
  // The eye in the stands' own measure (the field's radius 1), kept clear of the bowl's sides by
  // more than the near plane, which could otherwise cut them open.
  const Vec3 eye = (cam.eye - frame.fieldCentre) / frame.fieldRadius;
  const float margin = 3 * cam.nearClip / frame.fieldRadius;
  const float top = stands.top.front().y;
  const float topRadius = std::hypot(stands.top.front().x, stands.top.front().z);
  const float reach = stands.foot + (topRadius - stands.foot) * eye.y / top;  // the sides' radius there
  if (!(eye.y > margin && eye.y < top - margin && std::hypot(eye.x, eye.z) < reach - margin)) {
    return 0;
  }
  const Mat4 toClip = viewProj * StandsPlacement(frame);
  float lowest = 2;  // in normalised device coordinates
  bool seen = false;
  for (std::size_t k = 0; k + 1 < stands.top.size(); ++k) {
    Clip a = ToClip(toClip, stands.top[k]), b = ToClip(toClip, stands.top[k + 1]);
    // The part of the edge between the screen's sides and in front of the eye.
    if (!ClipSegment(a, b, 0, kInFront) || !ClipSegment(a, b, 1, 0) || !ClipSegment(a, b, -1, 0)) {
      continue;
    }
    if (a.z > a.w || b.z > b.w) {
      return 0;  // the stands reach past the far plane: the sky shows through where they are cut
    }
    lowest = std::min({lowest, a.y / a.w, b.y / b.w});
    seen = true;
  }
  if (!seen) {
    return 0;
  }
  const float row = (lowest * 0.5f + 0.5f) * static_cast<float>(height);
  return std::clamp(static_cast<int>(std::floor(row)) - kSkyMargin, 0, height);
}

}  // namespace crease::render
