// What the stage shows this frame, gathered from the running scene without changing it: every
// drawn shape with its world matrix (the figures posed from their animators on a copy of their
// transforms), the camera and the sun, and the struck ball's flight path. The GL pass draws
// this; tests read it to check poses and placement without a window.
#pragma once

#include <vector>

#include "engine/Engine.h"
#include "engine/stage/Visual.h"
#include "engine/ui/Sprite.h"
#include "render/StageMath.h"
#include "render/StageMeshes.h"
#include "render/StagePoses.h"

namespace crease::render {

// An object where the stage draws it (posed), in world space.
struct PosedTransform {
  const GameObject* object = nullptr;
  Vec3 position{};
  Quat rotation{};
  Vec3 scale{1, 1, 1};
};

struct StageItem {
  PrimitiveShape shape = PrimitiveShape::Box;
  Mat4 model;           // the unit mesh to world
  float capOffset = 0;  // a capsule's caps apart, in unit-mesh units
  Color color = Color::White();
  const Sprite* texture = nullptr;
  bool castsShadow = false;
  bool ground = false;  // a flat piece of the field: drawn first, each above the one before
  Vec3 centre{};        // world centre of the shape
  const GameObject* object = nullptr;
  const GameObject* figure = nullptr;  // the figure (or wicket) it is a part of, if any
};

// A soft dark patch on the ground for a figure or a loose shape (the ball): cheaper than every
// shape's own outline, and read as well at a broadcast camera's distance. It lies under the
// caster, stretched away from the sun by the caster's height.
struct ShadowBlob {
  Vec3 centre{};     // on the ground
  Vec3 along{};      // unit, level: the way the sunlight carries the shadow
  float length = 0;  // half the patch along `along`
  float width = 0;   // half the patch across it
  float alpha = 0;   // darkness at the middle
};

struct StageView {
  Vec3 eye{};
  Quat rotation{};
  float fieldOfView = 32;
  float nearClip = 0.3f;
  float farClip = 600;
  Vec3 light{0.38f, -1.0f, -0.52f};  // unit, the way the sunlight travels
  bool fromScene = false;            // a StageCamera of the scene, not the stand-in
  Mat4 view, projection;
};

struct StageFrame {
  StageView camera;
  std::vector<StageItem> items;
  std::vector<PosedTransform> posed;  // every object under a figure or with a Visual
  std::vector<Vec3> flightPath;       // dots along the struck ball's arc, while it flies
  std::vector<ShadowBlob> shadows;
  float groundTop = 0;  // the top of the field's flat pieces; shadows lie on it
  Vec3 fieldCentre{};
  float fieldRadius = 0;    // of the widest flat piece; 0 when there is no field
  bool fieldRound = false;  // that piece is as wide one way as the other: it covers its radius's disc

  const PosedTransform* Find(const GameObject* object) const;
  const StageItem* ItemOf(const GameObject* object) const;
};

// The role a jointed object plays, by its joints and name; false when it is no figure.
bool FigureRoleOf(const GameObject& object, FigureRole& role);

// Gathers the frame for a framebuffer of the given aspect (width / height).
void CollectStage(const Engine& engine, float aspect, StageFrame& frame);

// Where the stands stand: around the field, scaled by its radius.
Mat4 StandsPlacement(const StageFrame& frame);

// The lowest row (GL's, counted from the bottom) of a picture `height` pixels high of `frame`
// through `viewProj` in which the sky can show, the stands being as `stands` says: 0 when it may
// show anywhere, `height` when nowhere.
int LowestSkyRow(const StageFrame& frame, const Mat4& viewProj, int height, const StandsEdges& stands);

}  // namespace crease::render
