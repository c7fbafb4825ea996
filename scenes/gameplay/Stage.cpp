/*
 * Assembles the cricket ground from primitive shapes and wires up the components that play a
 * delivery on it. BuildStage takes positions and animation data from the authored content, and
 * creates the figures and wickets before the director that needs their animators. The delivery,
 * the struck ball and the timing publisher follow, and the kits come last. Shirts, bat and balls
 * draw with shared materials, so a look is changed on the material and not on each figure. The
 * components also keep pointers into the shared presentation assets, which must outlive the stage.
 */
#include "scenes/gameplay/Stage.h"

#include <algorithm>
#include <string>
#include <vector>

#include "content/AnimationContent.h"
#include "engine/Component.h"
#include "engine/GameObject.h"
#include "engine/Transform.h"
#include "engine/anim/Animator.h"
#include "engine/audio/AudioSource.h"
#include "engine/physics/Rigidbody.h"
#include "engine/stage/BallInPlay.h"
#include "engine/stage/Visual.h"
#include "game/presentation/AnimEvent.h"
#include "game/presentation/AnimationDirector.h"
#include "game/presentation/AnimationEventListener.h"
#include "game/presentation/BallPhysics.h"
#include "game/presentation/BallTimingPublisher.h"
#include "game/presentation/FetchAvatar.h"
#include "game/presentation/PresentationAssets.h"
#include "game/presentation/Projectile.h"
#include "game/rewards/ShopData.h"

namespace crease {

namespace {

constexpr float kPitchLength = 20.12f;  // stumps to stumps
constexpr float kPitchWidth = 3.05f;
constexpr float kBallDiameter = 0.072f;
// The struck ball is drawn larger than life, so the eye can follow it across the field.
constexpr float kStruckBallScale = 2.2f;
constexpr int kTrailDots = 5;
constexpr float kStumpHeight = 0.71f;
constexpr float kStumpSpacing = 0.11f;

const Color kGrass = Color::Rgb(72, 140, 62);
const Color kOutfield = Color::Rgb(86, 156, 70);
const Color kPitchClay = Color::Rgb(196, 176, 128);
const Color kCreaseWhite = Color::Rgb(240, 240, 236);
const Color kWood = Color::Rgb(226, 196, 140);
const Color kBallRed = Color::Rgb(170, 24, 30);
const Color kSkin = Color::Rgb(198, 150, 112);
const Color kPadWhite = Color::Rgb(236, 236, 230);
const Color kHelmetNavy = Color::Rgb(30, 40, 80);
const Color kUmpireCoat = Color::Rgb(245, 245, 240);
const Color kUmpireTrousers = Color::Rgb(40, 40, 46);
const Color kUmpireHat = Color::Rgb(232, 226, 200);

// `center` shifts the shape away from its object's origin, which lets a limb hang from its joint:
// an arm's shape is centred 0.29 below the shoulder it turns about. A null `material` leaves the
// plain colour alone.
Visual* AddVisual(GameObject* o, PrimitiveShape shape, Vec3 size, Color colour, Vec3 center = {},
                  Material* material = nullptr, bool shadows = true) {
  auto* v = o->AddComponent<Visual>();
  v->shape = shape;
  v->size = size;
  v->center = center;
  v->color = colour;
  v->material = material;
  v->castShadows = shadows;
  return v;
}

// `at` is relative to `parent`, so a part moves and turns with whatever it hangs from.
GameObject* Part(Engine& e, GameObject* parent, std::string name, Vec3 at) {
  GameObject* o = e.CreateObject(std::move(name), parent);
  o->transform().localPosition = at;
  return o;
}

// BuildStage fills this with designated initialisers, which must follow the order of the fields,
// so reordering them here breaks those calls. A look with no shirt material, like the umpire's,
// shows `shirtColour` alone.
struct FigureLook {
  Material* shirt = nullptr;  // torso and arms; the kit goes on it
  Color shirtColour = Color::White();
  Color legs = kPadWhite;
  Color head = kSkin;
  Color hat = kHelmetNavy;
  bool bat = false;
};

// A figure of primitives standing on its object's origin, facing its local +z. Joints, each the
// pivot its Visual hangs from: Hips, Torso (under Hips), Head (under Torso), LeftArm, RightArm
// (shoulders, under Torso), LeftLeg, RightLeg (under Hips), and Bat in the right hand.
void BuildFigure(Engine& e, GameObject* figure, const FigureLook& look) {
  // The hip height is tied to the leg measures below: 0.95 - 0.04 for the leg joint, - 0.45 for
  // the shape's centre, - 0.46 for half its length gives 0, the ground. Change one and the feet
  // float or sink.
  GameObject* hips = Part(e, figure, "Hips", {0, 0.95f, 0});
  AddVisual(hips, PrimitiveShape::Box, {0.34f, 0.16f, 0.2f}, look.legs);
  GameObject* torso = Part(e, hips, "Torso", {0, 0.08f, 0});
  AddVisual(torso, PrimitiveShape::Capsule, {0.36f, 0.58f, 0.22f}, look.shirtColour, {0, 0.28f, 0},
            look.shirt);
  GameObject* head = Part(e, torso, "Head", {0, 0.62f, 0});
  AddVisual(head, PrimitiveShape::Sphere, {0.22f, 0.24f, 0.22f}, look.head, {0, 0.12f, 0});
  GameObject* hat = Part(e, head, "Hat", {0, 0.2f, 0});
  AddVisual(hat, PrimitiveShape::Sphere, {0.25f, 0.14f, 0.26f}, look.hat, {0, 0.02f, 0.01f});
  // -1 is the left side and 1 the right, mirroring the x offset of each arm and leg.
  for (const float side : {-1.0f, 1.0f}) {
    const bool right = side > 0;
    GameObject* arm = Part(e, torso, right ? "RightArm" : "LeftArm", {0.22f * side, 0.52f, 0});
    AddVisual(arm, PrimitiveShape::Capsule, {0.09f, 0.62f, 0.09f}, look.shirtColour, {0, -0.29f, 0},
              look.shirt);
    GameObject* leg = Part(e, hips, right ? "RightLeg" : "LeftLeg", {0.1f * side, -0.04f, 0});
    AddVisual(leg, PrimitiveShape::Capsule, {0.13f, 0.92f, 0.13f}, look.legs, {0, -0.45f, 0});
    if (right && look.bat) {
      // The arm's shape ends 0.29 + 0.31 = 0.6 below the shoulder, so the bat's pivot is at the
      // hand. The bat itself reaches from 0.07 above that pivot to 0.79 below it.
      GameObject* bat = Part(e, arm, "Bat", {0, -0.6f, 0.04f});
      // The bat look bought in the shop is the shared bat material's texture; with one chosen
      // the wood colour steps aside so the look shows as it is.
      Material& batLook = BatMaterial();
      AddVisual(bat, PrimitiveShape::Box, {0.1f, 0.86f, 0.04f}, batLook.mainTexture ? Color::White() : kWood,
                {0, -0.36f, 0.02f}, &batLook);
    }
  }
}

// The source is a child of the figure at about head height (the head joint is at 0.95 + 0.08 +
// 0.62 = 1.65), so the sound's position follows the figure.
AudioSource* Voice(Engine& e, GameObject* figure, std::string name) {
  return Part(e, figure, std::move(name), {0, 1.6f, 0})->AddComponent<AudioSource>();
}

// Three stumps and two bails, standing on the object's origin across its local x.
void BuildWicket(Engine& e, GameObject* wicket) {
  // `i - 1` centres the row on the origin: the stumps stand at x -0.11, 0 and 0.11.
  for (int i = 0; i < 3; ++i) {
    GameObject* stump =
        Part(e, wicket, "Stump_" + std::to_string(i), {kStumpSpacing * static_cast<float>(i - 1), 0, 0});
    AddVisual(stump, PrimitiveShape::Cylinder, {0.035f, kStumpHeight, 0.035f}, kWood,
              {0, kStumpHeight / 2, 0});
  }
  // Each bail sits halfway between two stumps, at x -0.055 and 0.055, and just above their tops at
  // 0.72.
  for (int i = 0; i < 2; ++i) {
    GameObject* bail = Part(e, wicket, "Bail_" + std::to_string(i),
                            {kStumpSpacing * (static_cast<float>(i) - 0.5f), kStumpHeight + 0.01f, 0});
    AddVisual(bail, PrimitiveShape::Cylinder, {0.02f, 0.11f, 0.02f}, kWood)->castShadows = false;
    // A cylinder's length runs along y, so a quarter turn about z lays the bail across the stumps.
    // Its 0.11 length matches the stump spacing.
    bail->transform().localRotation = Quat::AngleAxis(90, {0, 0, 1});
  }
}

// The callers build the object's parts first and then call this. The returned animator is what
// BuildStage hands to the director.
Animator* AnimateWith(GameObject* o, const AnimatorController& controller) {
  auto* animator = o->AddComponent<Animator>();
  animator->SetController(controller);
  return animator;
}

// Both balls wear the ball look chosen in the shop, when there is one.
void BallVisual(GameObject* ball, float scale = 1) {
  // White leaves the texture's own colours unchanged, while red would tint them. The choice is
  // made once, when the ball is created.
  Material& look = BallMaterial();
  const float d = kBallDiameter * scale;
  AddVisual(ball, PrimitiveShape::Sphere, {d, d, d}, look.mainTexture ? Color::White() : kBallRed, {}, &look);
}

// A short trail behind the struck ball: smaller, paler balls where it was a few frames ago. The
// ball flies unrotated, so a past position less the current one is the dot's local offset.
class BallTrail : public Component {
 public:
  std::vector<Transform*> dots;  // nearest first

  // `past_` holds the newest position first. With 5 dots and 2 frames a dot it is cut to 11
  // entries, so dot 0 reads entry 2 and dot 4 reads entry 10. One removal a call is enough because
  // one position is added a call.
  void LateUpdate() override {
    const Vec3 now = transform().position();
    past_.insert(past_.begin(), now);
    if (past_.size() > dots.size() * kFramesPerDot + 1) {
      past_.pop_back();
    }
    for (std::size_t i = 0; i < dots.size(); ++i) {
      // A new ball has too little history, so the index stops at the oldest entry. On the first
      // call that is entry 0, the current position, and all dots sit inside the ball. Inserting
      // first keeps `past_.size() - 1` from wrapping below zero.
      const std::size_t back = std::min((i + 1) * kFramesPerDot, past_.size() - 1);
      dots[i]->localPosition = past_[back] - now;
    }
  }

 private:
  static constexpr std::size_t kFramesPerDot = 2;
  std::vector<Vec3> past_;
};

// BallPhysics receives this function and not a finished ball. The ball is created without a
// parent, so it is not placed under the stage root.
GameObject* MakeDeliveryBall(Engine& e) {
  GameObject* ball = e.CreateObject("newObject");
  BallVisual(ball);
  return ball;
}

GameObject* MakeStruckBall(Engine& e) {
  GameObject* ball = e.CreateObject("Balls");
  BallVisual(ball, kStruckBallScale);
  // Only the struck ball gets a Rigidbody; the delivery ball is made without one.
  ball->AddComponent<Rigidbody>();
  auto* trail = ball->AddComponent<BallTrail>();
  for (int k = 0; k < kTrailDots; ++k) {
    GameObject* dot = e.CreateObject("Trail_" + std::to_string(k), ball);
    // The cast keeps this from being an integer division. `fade` falls from 5/6 for the first dot
    // to 1/6 for the last, so dots shrink from about 0.81 of the struck ball's size to about 0.44.
    const float fade = 1.0f - static_cast<float>(k + 1) / (kTrailDots + 1);
    const float d = kBallDiameter * kStruckBallScale * (0.35f + 0.55f * fade);
    AddVisual(dot, PrimitiveShape::Sphere, {d, d, d}, Color::Rgb(255, 236, 200), {}, nullptr, false);
    // Dots must be added nearest first, since BallTrail gives later entries older positions.
    trail->dots.push_back(&dot->transform());
  }
  return ball;
}

}  // namespace

Stage BuildStage(Engine& engine, GameObject* parent) {
  const AnimationContent& content = AuthoredAnimations();
  const StageLayoutContent& layout = content.stage;
  PresentationAssets& assets = StageAssets();
  // Made afresh for each stage: sounds and kits are looked up in registries a test may refill.
  assets.playersAnimationsManager = PlayersAnimationsManager::FromContent(content);
  // The director and FetchAvatar are given the addresses of these two members, so assigning them
  // again also changes what a stage built earlier from the same assets sees.
  assets.clothesAvatar = ClothesAvatar::FromKits();

  Stage stage;
  GameObject* root = engine.CreateObject("Stage", parent);
  stage.root = root;

  // ---------------------------------------------------------------- the ground
  const float fieldDiameter = 2 * layout.boundary + 12;
  // The disc reaches 6 units past the boundary on every side. Its centre lies half its thickness
  // down, which puts the top surface at height 0, where the figures stand.
  AddVisual(Part(engine, root, "Ground", {}), PrimitiveShape::Cylinder, {fieldDiameter, 0.1f, fieldDiameter},
            kOutfield, {0, -0.05f, 0}, nullptr, false);
  // Raised by 0.005 so that its top does not coincide with the outfield's.
  AddVisual(Part(engine, root, "Infield", {}), PrimitiveShape::Cylinder, {30, 0.1f, 30}, kGrass,
            {0, -0.045f, 0}, nullptr, false);
  const float farStumps = layout.stumps.z + kPitchLength;
  const float pitchMid = (layout.stumps.z + farStumps) / 2;
  // The strip is 2.4 longer than the distance between the wickets, so it runs 1.2 past each. With
  // the near stumps at z 0, the far ones are at 20.12 and the strip is centred on 10.06.
  AddVisual(Part(engine, root, "Pitch", {layout.stumps.x, 0, pitchMid}), PrimitiveShape::Box,
            {kPitchWidth, 0.02f, kPitchLength + 2.4f}, kPitchClay, {0, -0.005f, 0}, nullptr, false);
  for (const auto& [name, z] :
       {std::pair{"BattingCrease", layout.stumps.z + 1.22f}, std::pair{"BowlingCrease", farStumps - 1.22f}}) {
    // Each line is 1.22 in front of its own stumps, towards the middle of the pitch. Its top, at
    // 0.007, clears the pitch surface at 0.005.
    AddVisual(Part(engine, root, name, {layout.stumps.x, 0.006f, z}), PrimitiveShape::Box,
              {kPitchWidth, 0.002f, 0.05f}, kCreaseWhite, {}, nullptr, false);
  }

  // ---------------------------------------------------------------- the stumps
  GameObject* stumps = Part(engine, root, "Stumps", layout.stumps);
  BuildWicket(engine, stumps);
  Animator* stumpsAnimator = AnimateWith(stumps, content.Stumps);
  stage.stumps = stumps;
  // This wicket is scenery: only the batting end has an animator and is returned in the Stage.
  BuildWicket(engine, Part(engine, root, "BowlersEndStumps", {layout.stumps.x, 0, farStumps}));

  // ---------------------------------------------------------------- the players
  const Quat facingBatsman = Quat::AngleAxis(180, {0, 1, 0});

  // The batsman's object stays at the stage origin, unrotated. Bat_Hit_Point below relies on that:
  // it is a child of this object but takes its position from the layout in stage coordinates.
  GameObject* batsmen = Part(engine, root, "Batsmen", {});
  BuildFigure(engine, batsmen,
              {.shirt = &assets.batsmanClothes, .legs = kPadWhite, .hat = kHelmetNavy, .bat = true});
  Animator* batsmenAnimator = AnimateWith(batsmen, content.Batsmen);
  auto* batsmenEvents = batsmen->AddComponent<AnimEvent>();
  stage.batsmen = batsmen;
  stage.batsmenEvents = batsmenEvents;

  const Vec3 release = layout.LeftBallInitPosition;
  // Turned to face the batsman, the bowler has his right shoulder 0.22 towards negative x. The 0.2
  // offset therefore brings that shoulder to within 0.02 of the release point's x, and he stands
  // 0.4 behind it.
  GameObject* bowler = Part(engine, root, "Bowlerobj", {release.x + 0.2f, 0, release.z + 0.4f});
  bowler->transform().localRotation = facingBatsman;
  // A skin-coloured hat makes the bowler look bareheaded, since BuildFigure adds a hat to every
  // figure.
  BuildFigure(engine, bowler, {.shirt = &assets.bowlerClothes, .legs = kPadWhite, .hat = kSkin});
  Animator* bowlerAnimator = AnimateWith(bowler, content.bowler);
  auto* bowlerEvents = bowler->AddComponent<AnimEvent>();
  stage.bowler = bowler;
  stage.bowlerEvents = bowlerEvents;

  // The umpire stands 1.8 behind the bowler's stumps and a little to one side, so the wicket does
  // not hide him completely.
  GameObject* umpire = Part(engine, root, "Umpire", {layout.stumps.x - 0.35f, 0, farStumps + 1.8f});
  umpire->transform().localRotation = facingBatsman;
  BuildFigure(engine, umpire,
              {.shirtColour = kUmpireCoat, .legs = kUmpireTrousers, .head = kSkin, .hat = kUmpireHat});
  Animator* umpireAnimator = AnimateWith(umpire, content.Umpire);
  auto* umpireEvents = umpire->AddComponent<AnimEvent>();
  stage.umpire = umpire;
  stumps->AddComponent<AnimationEventListener>();

  // ---------------------------------------------------------------- the ball's points
  GameObject* releasePoint = Part(engine, root, "LeftBallInitPosition", release);
  GameObject* bouncePoint = Part(engine, root, "LeftPinchPosition", layout.LeftPinchPosition);
  Part(engine, batsmen, "Bat_Hit_Point", layout.BatHitPosition);

  // ---------------------------------------------------------------- the director and the ball
  auto* director = Part(engine, root, "playersAnimationSystem", {})->AddComponent<AnimationDirector>();
  director->Umpire = umpireAnimator;
  director->Batsmen = batsmenAnimator;
  director->bowler = bowlerAnimator;
  director->Stumps = stumpsAnimator;
  director->animations = &assets.playersAnimationsManager;
  director->umpireVoice = Voice(engine, umpire, "UmpireSourceMusic");
  director->batsmanVoice = Voice(engine, batsmen, "BatsmenSourceMusic");
  director->bowlerVoice = Voice(engine, bowler, "BowlerSourceMusic");
  director->Crowd = FindClip(content.Crowd);
  director->WicketFallen = FindClip(content.WicketFallen);
  director->bowlerObject = bowler;
  stage.animationSystem = director;

  // A move's end returns its figure to its stance.
  batsmenEvents->MoveEnded.AddListener([director] { director->ResetBatsmanPosition(); });
  // The batsman has two events that end a move, and both must lead back to the stance. The
  // handlers capture pointers by value, as the local variables end with this function.
  batsmenEvents->BatsmenOut.AddListener([director] { director->ResetBatsmanPosition(); });
  bowlerEvents->BowlerDisable.AddListener([bowlerAnimator] { bowlerAnimator->ResetToDefault(); });
  umpireEvents->MoveEnded.AddListener([umpireAnimator] { umpireAnimator->ResetToDefault(); });

  // The delivery before the struck ball, so a contact launches in the same frame's step.
  auto* ball = Part(engine, root, "Ball_Physics", {})->AddComponent<BallPhysics>();
  ball->LeftBallInitPosition = releasePoint;
  ball->LeftPinchPosition = bouncePoint;
  ball->Ball = MakeDeliveryBall;
  ball->speed = layout.speed;
  // This is a static member, so it is shared by all BallPhysics objects and holds the value of the
  // stage built last.
  BallPhysics::BatHitPosition = layout.BatHitPosition;
  stage.ballPhysics = ball;

  auto* projectile = Part(engine, root, "Projectile", layout.shootPoint)->AddComponent<Projectile>();
  projectile->projectile = MakeStruckBall;
  // The same point also places the Projectile object, so the two must change together.
  projectile->shootPoint = layout.shootPoint;
  projectile->EndPoint = layout.EndPoint;
  projectile->flightTime = layout.flightTime;
  stage.projectile = projectile;

  // The ball's timing, published after each frame's updates for the stage to draw.
  auto* published = ball->gameObject()->AddComponent<BallInPlay>();
  // Contact uses the same layout point as BallPhysics and Bat_Hit_Point, so the drawn moment of
  // impact agrees with them.
  published->contact = layout.BatHitPosition;
  auto* publisher = ball->gameObject()->AddComponent<BallTimingPublisher>();
  // The publisher connects both phases of a ball, the delivery and the struck flight, to the one
  // BallInPlay record.
  publisher->published = published;
  publisher->delivery = ball;
  publisher->struck = projectile;

  // ---------------------------------------------------------------- kits
  auto* kits = Part(engine, root, "FetchAvatar", {})->AddComponent<FetchAvatar>();
  kits->clothesAvatar = &assets.clothesAvatar;
  // These are the very materials given to the two figures' shirts, so a kit put on one shows on
  // the torso and both arms without any search for the figure.
  kits->batsmanClothes = &assets.batsmanClothes;
  kits->bowlerClothes = &assets.bowlerClothes;
  stage.fetchAvatar = kits;

  return stage;
}

}  // namespace crease
