// The game's desktop icon, drawn at build time by the raster the game's own sprites come from: a
// die showing five beside a red ball, on a rounded square of the menu's green.
// Usage: crease_icon FILE.png
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <string>

#include "content/sprites/Canvas.h"
#include "render/Png.h"

namespace crease {
namespace {

constexpr int kSize = 256;
constexpr Pixel kGround{22, 80, 52, 255};
constexpr Pixel kGroundEdge{7, 28, 20, 255};
constexpr Pixel kCrease{248, 248, 240, 255};
constexpr Pixel kDieFace{246, 244, 236, 255};
constexpr Pixel kDieEdge{120, 120, 120, 255};
constexpr Pixel kPip{24, 24, 28, 255};
constexpr Pixel kLeather{178, 28, 36, 255};
constexpr Pixel kLeatherDark{120, 16, 22, 255};
constexpr Pixel kSeam{246, 236, 214, 255};

// Inside the square from (x0, y0) to (x1, y1) with corners rounded to `radius`.
bool InRoundedSquare(double x, double y, double x0, double y0, double x1, double y1, double radius) {
  const double cx = std::clamp(x, x0 + radius, x1 - radius);
  const double cy = std::clamp(y, y0 + radius, y1 - radius);
  return x >= x0 && x < x1 && y >= y0 && y < y1 &&
         (x - cx) * (x - cx) + (y - cy) * (y - cy) <= radius * radius;
}

Canvas DrawIcon() {
  Canvas c(kSize, kSize);
  c.Fill([](double x, double y) { return InRoundedSquare(x, y, 8, 8, 248, 248, 44); }, kGroundEdge);
  c.Fill([](double x, double y) { return InRoundedSquare(x, y, 14, 14, 242, 242, 38); }, kGround);
  c.FillRect(30, 196, 226, 204, kCrease);  // the popping crease

  // The die, tilted a little by its offset, with five pips.
  c.Fill([](double x, double y) { return InRoundedSquare(x, y, 34, 52, 150, 168, 20); }, kDieEdge);
  c.Fill([](double x, double y) { return InRoundedSquare(x, y, 38, 56, 146, 164, 17); }, kDieFace);
  for (const CanvasPoint pip : {CanvasPoint{64, 82}, CanvasPoint{120, 82}, CanvasPoint{92, 110},
                                CanvasPoint{64, 138}, CanvasPoint{120, 138}}) {
    c.FillDisc(pip, 11, kPip);
  }

  // The ball, with its seam as a curved band.
  const CanvasPoint centre{182, 146};
  const double radius = 44;
  c.FillDisc(centre, radius + 3, kLeatherDark);
  c.FillDisc(centre, radius, kLeather);
  c.Fill(
      [&](double x, double y) {
        const double dx = x - centre.x;
        const double dy = y - centre.y;
        const double bend = 0.25 * dy * dy / radius;
        return dx * dx + dy * dy < (radius - 2) * (radius - 2) && std::abs(dx - bend) < radius * 0.1;
      },
      kSeam);
  return c;
}

}  // namespace
}  // namespace crease

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: crease_icon FILE.png\n");
    return 2;
  }
  const crease::Canvas icon = crease::DrawIcon();
  crease::render::Picture picture;
  picture.width = icon.Width();
  picture.height = icon.Height();
  picture.rgba.reserve(static_cast<std::size_t>(picture.width) * static_cast<std::size_t>(picture.height) *
                       4);
  for (int y = 0; y < picture.height; ++y) {
    for (int x = 0; x < picture.width; ++x) {
      const crease::Pixel p = icon.At(x, y);
      picture.rgba.insert(picture.rgba.end(), {p.r, p.g, p.b, p.a});
    }
  }
  const std::string problem = crease::render::WritePng(argv[1], picture);
  if (!problem.empty()) {
    std::fprintf(stderr, "crease_icon: %s\n", problem.c_str());
    return 1;
  }
  return 0;
}
