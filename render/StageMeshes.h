// The stage's shapes as unit meshes, made once on the CPU and drawn scaled to each Visual's size.
//
// Each vertex carries its position on the unit shape (extent 1 along every axis, centred on the
// origin), its outward normal, `u` (the texture's turn around the shape, 0.5 facing +z) and `end`
// (a capsule's cap: +1 top, -1 bottom, 0 elsewhere). A capsule is drawn with its caps moved apart
// along y by the length of its straight part, so one mesh serves every length. Triangles wind
// counter-clockwise seen from outside in a right-handed frame.
#pragma once

#include <cstdint>
#include <vector>

#include "engine/Math.h"
#include "engine/stage/Visual.h"

namespace crease::render {

struct StageVertex {
  float x, y, z;
  float nx, ny, nz;
  float u;
  float end;
};

struct StageMesh {
  std::vector<StageVertex> vertices;
  std::vector<std::uint16_t> indices;
  // The flat face looking up (+y) of a box or a cylinder, as a range of `indices`; none (0 long)
  // for round shapes. The field's flat pieces shade it more cheaply than the rest.
  std::size_t topFirst = 0, topCount = 0;
};

// Round shapes are made of `slices` around their axis (a few for a stump, many for the field) and
// a sphere or a capsule's caps of `stacks` from pole to pole (even: a capsule has half in each).
inline constexpr int kStageSlices = 20;
inline constexpr int kStageStacks = 12;
inline constexpr int kFineSlices = 96;
inline constexpr int kMaxSlices = 256;
StageMesh MakeStageMesh(PrimitiveShape shape, int slices = kStageSlices, int stacks = kStageStacks);

// A cylinder for the field's wide discs: its flat faces are cut into a few large triangles rather
// than a fan from the middle (the same pixels, shaded fewer times over by a software rasteriser).
// No picture turns on those faces, as on a stage mesh's.
StageMesh MakeWideDisc(int slices = kFineSlices);

// Pixels a round shape's outline may stray from the true curve: half a pixel, which a pixel's
// centre rarely notices, and which halves the triangles of the figures farther off (every
// triangle costs a software rasteriser's main thread its set-up).
inline constexpr float kRoundTolerance = 0.5f;
// The slices and stacks a round shape of `pixelRadius` on screen is drawn with: as few as keep
// its outline within kRoundTolerance of the true curve, never more than the full mesh's.
struct RoundDetail {
  int slices, stacks;
};
RoundDetail DetailFor(float pixelRadius);
// The stacks that go with so many slices.
int StacksFor(int slices);
// The stands around the field: a ring sloping up and away, inner radius 1 on the ground, for
// drawing scaled by the field's radius. `end` runs 0 at the front row to 1 at the back.
StageMesh MakeStandsMesh();
// Where the stands' mesh starts and ends, for a field of radius 1: its top edge, vertex by vertex
// in the order it goes round, and the radius at its foot, where it rises from the field.
struct StandsEdges {
  std::vector<Vec3> top;
  float foot = 0;
};
StandsEdges EdgesOf(const StageMesh& stands);

// How a capsule of `size` is drawn from the unit mesh: the scale of the unit shape, and how far
// (in unit-mesh units, before that scale) each cap moves out from the middle.
struct CapsuleFit {
  float scaleX, scaleY, scaleZ;
  float capOffset;
};
CapsuleFit FitCapsule(float sizeX, float sizeY, float sizeZ);

}  // namespace crease::render
