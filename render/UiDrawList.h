// The UI tree of the running scene turned into quads, on the CPU: one pass, depth first in the
// tree's order (parents before children, siblings in order), which is also the order in which
// pointer hits are tested, topmost last. Reads the scene and never changes it.
//
// Every quad carries its shape (a rounded rectangle in the object's own unscaled units) so the
// fragment shader can cut corners, rings and radial fills with smooth edges at any scale. Quads
// that need no sprite join the batch of whatever sprite is bound, so batches break only where a
// different sprite is drawn.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "engine/Engine.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "render/Affine2.h"
#include "render/Font.h"

namespace crease::render {

// What the input side knows that the UI model does not hold: which object has the keyboard focus
// (a button or an input field) and which button the mouse is over. The pressed button is a flag
// on the button itself.
struct UiOverlay {
  const GameObject* focused = nullptr;
  const Button* hovered = nullptr;
};

enum class ShapeKind : std::uint8_t {
  Flat = 0,    // the colour inside the rounded rectangle
  Sprite = 1,  // the sprite, tinted, inside the rounded rectangle
  Glyph = 2,   // a distance-field glyph; param widens it (an outline), in base pixels
  Ring = 3,    // a band of width param inside the rounded rectangle's edge
  Shadow = 4,  // a soft shadow of the rounded rectangle, blurred over param units
};

struct UiVertex {
  float x, y;    // canvas units
  float u, v;    // sprite or atlas coordinates
  float lx, ly;  // position from the shape's centre, in the object's unscaled units
  float halfWidth, halfHeight, radius;
  float param;  // ring width, shadow blur, outline width, or the share of a radial fill
  float kind;
  std::uint8_t r, g, b, a;
};

struct UiBatch {
  const Sprite* sprite;  // bound for this batch; null when none of its quads needs one
  std::uint32_t firstIndex;
  std::uint32_t indexCount;
};

class UiDrawList {
 public:
  std::vector<UiVertex> vertices;
  std::vector<std::uint32_t> indices;
  std::vector<UiBatch> batches;
  std::vector<const Graphic*> graphics;      // the graphics drawn, in order
  Vec2 canvas{kCanvasWidth, kCanvasHeight};  // the reference canvas the quads are laid out on

  void Clear();
  // A quad covering `geometry` (layout units, mapped to the canvas by `m`) that shows the part of
  // `shape` it overlaps. `uv` gives the texture coordinates at the shape's corners (u0, v0 at the
  // top left, u1, v1 at the bottom right).
  void AddQuad(const Affine2& m, const Rect& geometry, const Rect& shape, float radius, ShapeKind kind,
               float param, Color color, const Sprite* sprite = nullptr, const float* uv = nullptr);
  std::size_t quadCount() const { return vertices.size() / 4; }
};

// Builds each frame's quads from every active root of the scene. It keeps what a steady frame
// would otherwise make again: each label's layout until its text, size, style, alignment or
// rectangle changes, and the walk's own lists, so a frame in which no text changes allocates
// nothing.
class UiDrawListBuilder {
 public:
  UiDrawListBuilder();
  ~UiDrawListBuilder();
  UiDrawListBuilder(const UiDrawListBuilder&) = delete;
  UiDrawListBuilder& operator=(const UiDrawListBuilder&) = delete;

  void Build(const Engine& engine, FontSet& fonts, const UiOverlay& overlay, UiDrawList& out);
  // How many layouts were made (not taken from the cache) since the builder was made.
  std::size_t layoutsMade() const;

  struct State;

 private:
  std::unique_ptr<State> state_;
};

// One frame's quads with no cache kept: for tests and one-off pictures.
void BuildUiDrawList(const Engine& engine, FontSet& fonts, const UiOverlay& overlay, UiDrawList& out);

// A RectTransform's rectangle inside its parent's, as RectTransform::CanvasRect computes it,
// without walking up the tree again for every object.
Rect LayoutRect(const RectTransform& rt, const Rect& parent);

}  // namespace crease::render
