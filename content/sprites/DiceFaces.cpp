#include "content/sprites/DiceFaces.h"

#include <array>
#include <string>

namespace crease {

namespace {

struct Rgba {
  std::uint8_t r, g, b, a;
};
constexpr Rgba kFace{246, 244, 236, 255};
constexpr Rgba kEdge{120, 120, 120, 255};
constexpr Rgba kPip{24, 24, 28, 255};
constexpr Rgba kNone{0, 0, 0, 0};

constexpr int kCorner = 10;  // radius of the rounded corners
constexpr int kPipRadius = 6;
// Pip centres on a 3x3 grid.
constexpr int kLow = 17;
// Grid lines lie 15 pixels apart, so pips of radius 6 stay separate: the middle one ends at column
// 38 and the next starts at 41.
constexpr int kMid = 32;
constexpr int kHigh = 47;

struct Pip {
  int x, y;
};

std::vector<Pip> PipsOf(int face) {
  const Pip tl{kLow, kLow}, tr{kHigh, kLow}, ml{kLow, kMid}, c{kMid, kMid}, mr{kHigh, kMid}, bl{kLow, kHigh},
      br{kHigh, kHigh};
  switch (face) {
    case 1:
      return {c};
    case 2:
      return {tl, br};
    case 3:
      return {tl, c, br};
    case 4:
      return {tl, tr, bl, br};
    case 5:
      return {tl, tr, c, bl, br};
    default:
      return {tl, tr, ml, mr, bl, br};
  }
}

// Distance, squared, from (x, y) to the nearest point of the square inset by the corner radius:
// beyond the radius a pixel lies outside the rounded die.
int CornerDistance2(int x, int y) {
  const int lo = kCorner;
  const int hi = kDiceFaceSize - 1 - kCorner;
  // The inset square runs from 10 to 53. Pixel (0, 0) gives 100 + 100 = 200, beyond 10 squared,
  // and stays transparent; (0, 32) gives exactly 100 and is still on the die.
  const int dx = x < lo ? lo - x : (x > hi ? x - hi : 0);
  const int dy = y < lo ? lo - y : (y > hi ? y - hi : 0);
  return dx * dx + dy * dy;
}

Sprite DrawFace(int face) {
  Sprite s;
  s.name = "face" + std::to_string(face);
  s.folder = "DiceSides/";
  s.width = kDiceFaceSize;
  s.height = kDiceFaceSize;
  s.rgba.resize(static_cast<std::size_t>(kDiceFaceSize * kDiceFaceSize * 4));
  const std::vector<Pip> pips = PipsOf(face);
  for (int y = 0; y < kDiceFaceSize; ++y) {
    for (int x = 0; x < kDiceFaceSize; ++x) {
      const int d2 = CornerDistance2(x, y);
      Rgba px = kNone;
      if (d2 <= kCorner * kCorner) {
        // Squared distances from 64 to 100 form the outline, which makes it three pixels wide on
        // the straight sides: columns 0, 1 and 2.
        px = d2 >= (kCorner - 2) * (kCorner - 2) ? kEdge : kFace;
        for (const Pip& p : pips) {
          const int ex = x - p.x;
          const int ey = y - p.y;
          if (ex * ex + ey * ey <= kPipRadius * kPipRadius) {
            px = kPip;
          }
        }
      }
      const auto i = static_cast<std::size_t>((y * kDiceFaceSize + x) * 4);
      s.rgba[i] = px.r;
      s.rgba[i + 1] = px.g;
      s.rgba[i + 2] = px.b;
      s.rgba[i + 3] = px.a;
    }
  }
  return s;
}

}  // namespace

std::vector<const Sprite*> RegisterDiceFaces() {
  std::vector<const Sprite*> faces;
  for (int face = 1; face <= 6; ++face) {
    // Painted when first drawn: a headless game never paints them.
    faces.push_back(Resources::AddPainted("face" + std::to_string(face), "DiceSides/", kDiceFaceSize,
                                          kDiceFaceSize, [face] { return DrawFace(face).rgba; }));
  }
  return faces;
}

}  // namespace crease
