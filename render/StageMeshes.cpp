#include "render/StageMeshes.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace crease::render {

namespace {

constexpr float kPi = 3.14159265358979f;
constexpr int kStandsSlices = 80;

void Quad(StageMesh& m, int a, int b, int c, int d) {
  for (const int i : {a, b, c, a, c, d}) {
    m.indices.push_back(static_cast<std::uint16_t>(i));
  }
}

int Push(StageMesh& m, StageVertex v) {
  m.vertices.push_back(v);
  return static_cast<int>(m.vertices.size()) - 1;
}

// A face of the box: `n` its normal, `r` and `t` its in-plane axes (r × t = n), `u` from a corner.
void BoxFace(StageMesh& m, float nx, float ny, float nz, float rx, float ry, float rz, float tx, float ty,
             float tz, float uCentre, float uPerR) {
  const int first = static_cast<int>(m.vertices.size());
  for (const auto& [sr, st] : {std::pair{-1.0f, -1.0f}, {1.0f, -1.0f}, {1.0f, 1.0f}, {-1.0f, 1.0f}}) {
    Push(m, {0.5f * (nx + sr * rx + st * tx), 0.5f * (ny + sr * ry + st * ty),
             0.5f * (nz + sr * rz + st * tz), nx, ny, nz, uCentre + 0.125f * sr * uPerR, 0});
  }
  Quad(m, first, first + 1, first + 2, first + 3);
}

StageMesh Box() {
  StageMesh m;
  // Around the sides the texture turns once: +z, then +x, -z, -x.
  BoxFace(m, 0, 0, 1, 1, 0, 0, 0, 1, 0, 0.5f, 1);
  BoxFace(m, 1, 0, 0, 0, 0, -1, 0, 1, 0, 0.75f, 1);
  BoxFace(m, 0, 0, -1, -1, 0, 0, 0, 1, 0, 1.0f, 1);
  BoxFace(m, -1, 0, 0, 0, 0, 1, 0, 1, 0, 0.25f, 1);
  m.topFirst = m.indices.size();
  BoxFace(m, 0, 1, 0, 1, 0, 0, 0, 0, -1, 0.5f, 1);
  m.topCount = m.indices.size() - m.topFirst;
  BoxFace(m, 0, -1, 0, 1, 0, 0, 0, 0, 1, 0.5f, 1);
  return m;
}

// Rows of a surface of revolution about y, each ring `slices + 1` vertices (the seam doubled so
// the texture's turn ends at 1). `rings` gives (radius, y, normal radial part, normal y, end).
struct Ring {
  float radius, y, nr, ny, end;
};
void Revolve(StageMesh& m, const std::vector<Ring>& rings, int slices) {
  const int first = static_cast<int>(m.vertices.size());
  for (const Ring& r : rings) {
    for (int j = 0; j <= slices; ++j) {
      const float u = static_cast<float>(j) / static_cast<float>(slices);
      const float theta = (u - 0.5f) * 2 * kPi;  // 0 faces +z
      const float s = std::sin(theta), c = std::cos(theta);
      Push(m, {r.radius * s, r.y, r.radius * c, r.nr * s, r.ny, r.nr * c, u, r.end});
    }
  }
  const int row = slices + 1;
  for (std::size_t k = 0; k + 1 < rings.size(); ++k) {
    // Ring k is below ring k + 1 for every surface made here.
    for (int j = 0; j < slices; ++j) {
      const int a = first + static_cast<int>(k) * row + j;
      Quad(m, a, a + 1, a + 1 + row, a + row);
    }
  }
}

// Triangles over the rim's vertices `a` to `b` (the arc between them and the chord closing it):
// the one to the arc's middle, then each half alike, so the long edges cross the middle of the
// disc once and the short ones lie out by the rim.
void Segment(StageMesh& m, int first, int a, int b, bool up) {
  if (b - a < 2) {
    return;
  }
  const int mid = (a + b) / 2;
  for (const int i : up ? std::array{a, mid, b} : std::array{a, b, mid}) {
    m.indices.push_back(static_cast<std::uint16_t>(first + i));
  }
  Segment(m, first, a, mid, up);
  Segment(m, first, mid, b, up);
}

// A flat round face at `y`, facing `ny` (1 up, -1 down). As a fan from its middle, or (`few`) as
// few large triangles: the same pixels, but a software rasteriser shades a block of pixels once
// for every triangle crossing it, and a fan's spokes all cross the middle of the screen when the
// camera stands over the disc.
void Disc(StageMesh& m, float y, float ny, int slices, bool few) {
  const int centre = Push(m, {0, y, 0, 0, ny, 0, 0.5f, 0});
  const int first = static_cast<int>(m.vertices.size());
  for (int j = 0; j <= slices; ++j) {
    const float u = static_cast<float>(j) / static_cast<float>(slices);
    const float theta = (u - 0.5f) * 2 * kPi;
    Push(m, {0.5f * std::sin(theta), y, 0.5f * std::cos(theta), 0, ny, 0, u, 0});
  }
  if (few) {
    // A triangle across the middle, then the three segments it leaves (the last rim vertex is the
    // first's twin at the seam).
    const bool up = ny > 0;
    const int third = slices / 3, twoThirds = 2 * slices / 3;
    for (const int i : up ? std::array{0, third, twoThirds} : std::array{0, twoThirds, third}) {
      m.indices.push_back(static_cast<std::uint16_t>(first + i));
    }
    Segment(m, first, 0, third, up);
    Segment(m, first, third, twoThirds, up);
    Segment(m, first, twoThirds, slices, up);
    return;
  }
  for (int j = 0; j < slices; ++j) {
    // Increasing theta turns from +z toward +x: counter-clockwise seen from above.
    if (ny > 0) {
      for (const int i : {centre, first + j, first + j + 1}) {
        m.indices.push_back(static_cast<std::uint16_t>(i));
      }
    } else {
      for (const int i : {centre, first + j + 1, first + j}) {
        m.indices.push_back(static_cast<std::uint16_t>(i));
      }
    }
  }
}

std::vector<Ring> Hemisphere(bool top, int stacks) {
  std::vector<Ring> rings;
  for (int i = 0; i <= stacks; ++i) {
    // Bottom to top: the lower cap from its pole up to the equator, the upper from it up.
    const float t = static_cast<float>(i) / stacks;
    const float lat = top ? t * kPi / 2 : (t - 1) * kPi / 2;
    rings.push_back(
        {0.5f * std::cos(lat), 0.5f * std::sin(lat), std::cos(lat), std::sin(lat), top ? 1.0f : -1.0f});
  }
  return rings;
}

StageMesh Sphere(int slices, int stacks) {
  StageMesh m;
  std::vector<Ring> rings;
  for (int i = 0; i <= stacks; ++i) {
    const float lat = (static_cast<float>(i) / static_cast<float>(stacks) - 0.5f) * kPi;
    rings.push_back({0.5f * std::cos(lat), 0.5f * std::sin(lat), std::cos(lat), std::sin(lat), 0});
  }
  Revolve(m, rings, slices);
  return m;
}

StageMesh Cylinder(int slices, bool fewTriangles) {
  StageMesh m;
  Revolve(m, {{0.5f, -0.5f, 1, 0, 0}, {0.5f, 0.5f, 1, 0, 0}}, slices);
  m.topFirst = m.indices.size();
  Disc(m, 0.5f, 1, slices, fewTriangles);
  m.topCount = m.indices.size() - m.topFirst;
  Disc(m, -0.5f, -1, slices, fewTriangles);
  return m;
}

StageMesh Capsule(int slices, int stacks) {
  StageMesh m;
  Revolve(m, Hemisphere(false, stacks / 2), slices);
  Revolve(m, {{0.5f, 0, 1, 0, -1}, {0.5f, 0, 1, 0, 1}}, slices);
  Revolve(m, Hemisphere(true, stacks / 2), slices);
  return m;
}

}  // namespace

StageMesh MakeStageMesh(PrimitiveShape shape, int slices, int stacks) {
  slices = std::clamp(slices, 3, kMaxSlices);
  stacks = std::clamp(stacks / 2 * 2, 2, kMaxSlices);
  switch (shape) {
    case PrimitiveShape::Box:
      return Box();
    case PrimitiveShape::Sphere:
      return Sphere(slices, stacks);
    case PrimitiveShape::Cylinder:
      return Cylinder(slices, false);
    case PrimitiveShape::Capsule:
      return Capsule(slices, stacks);
  }
  return Box();
}

StageMesh MakeWideDisc(int slices) {
  return Cylinder(std::clamp(slices, 3, kMaxSlices), true);
}

StageMesh MakeStandsMesh() {
  StageMesh m;
  // Seen from the field the tiers face inward and up: built as the inside of a cone. The seats'
  // rows are painted on; the cone's rulings are straight, so one band from the front row to the back
  // covers the same pixels as many would, with fewer edges for the rasteriser to shade along.
  constexpr int kTiers = 1;
  constexpr float kDepth = 0.5f, kHeight = 0.26f;
  const float len = std::sqrt(kDepth * kDepth + kHeight * kHeight);
  const float nr = -kHeight / len, ny = kDepth / len;  // inward and up
  const int first = static_cast<int>(m.vertices.size());
  for (int i = 0; i <= kTiers; ++i) {
    const float t = static_cast<float>(i) / kTiers;
    for (int j = 0; j <= kStandsSlices; ++j) {
      const float u = static_cast<float>(j) / kStandsSlices;
      const float theta = (u - 0.5f) * 2 * kPi;
      const float radius = 1 + kDepth * t;
      Push(m, {radius * std::sin(theta), kHeight * t, radius * std::cos(theta), nr * std::sin(theta), ny,
               nr * std::cos(theta), u, t});
    }
  }
  const int row = kStandsSlices + 1;
  for (int i = 0; i < kTiers; ++i) {
    for (int j = 0; j < kStandsSlices; ++j) {
      const int a = first + i * row + j;
      // Inward-facing: the reverse of the outside of a surface of revolution.
      Quad(m, a, a + row, a + 1 + row, a + 1);
    }
  }
  // An apron a little below the field, from inside its edge to under the stands, coloured and lit
  // as the foot is. The field's edge is drawn as a polygon of kFineSlices sides inside its circle
  // and the foot as one of kStandsSlices on it, which leaves slivers between their edges; looking
  // through one, the eye meets the apron instead of nothing. Elsewhere the field and the stands
  // lie over it, far enough above for the depth test to tell.
  constexpr float kApronInside = 0.998f, kApronOutside = 1.02f, kApronDepth = 0.0005f;
  const int apron = static_cast<int>(m.vertices.size());
  for (const float radius : {kApronInside, kApronOutside}) {
    for (int j = 0; j <= kStandsSlices; ++j) {
      const StageVertex& foot = m.vertices[static_cast<std::size_t>(first + j)];
      Push(m, {foot.x * radius, -kApronDepth, foot.z * radius, foot.nx, foot.ny, foot.nz, foot.u, 0});
    }
  }
  for (int j = 0; j < kStandsSlices; ++j) {
    Quad(m, apron + j, apron + row + j, apron + row + j + 1, apron + j + 1);
  }
  return m;
}

StandsEdges EdgesOf(const StageMesh& stands) {
  // The top edge: the vertices highest up. The foot: the widest of those at the field's level (the
  // apron lies lower).
  float top = 0;
  for (const StageVertex& v : stands.vertices) {
    top = std::max(top, v.y);
  }
  StandsEdges edges;
  for (const StageVertex& v : stands.vertices) {
    if (v.y == top) {
      edges.top.push_back({v.x, v.y, v.z});
    } else if (v.y == 0) {
      edges.foot = std::max(edges.foot, std::hypot(v.x, v.z));
    }
  }
  return edges;
}

RoundDetail DetailFor(float pixelRadius) {
  constexpr int kFewest = 6;
  int slices = kStageSlices;
  if (pixelRadius > kRoundTolerance && pixelRadius < 1e6f) {
    // A circle of radius r as an n-gon strays r (1 - cos(pi / n)) from it at each edge's middle.
    const float needed = kPi / std::acos(1 - kRoundTolerance / pixelRadius);
    slices = std::clamp(static_cast<int>(std::ceil(needed)), kFewest, kStageSlices);
  } else if (pixelRadius <= kRoundTolerance) {
    slices = kFewest;
  }
  slices += slices % 2;
  return {slices, StacksFor(slices)};
}

int StacksFor(int slices) {
  if (slices >= kStageSlices) {
    return kStageStacks;
  }
  // Half as many steps from pole to pole as around, in whole steps for each of a capsule's caps.
  return std::max(4, (slices / 2 + 1) / 2 * 2);
}

CapsuleFit FitCapsule(float sizeX, float sizeY, float sizeZ) {
  const float sx = std::max(sizeX, 0.0f), sy = std::max(sizeY, 0.0f), sz = std::max(sizeZ, 0.0f);
  // The caps' radius along y is half the narrower diameter, unless the whole capsule is shorter.
  const float diameter = std::min({sx, sz, sy});
  if (!(diameter > 0)) {
    return {sx, sy, sz, 0};
  }
  const float straight = std::max(sy - diameter, 0.0f);
  return {sx, diameter, sz, 0.5f * straight / diameter};
}

}  // namespace crease::render
