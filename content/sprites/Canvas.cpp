/*
 * Paints hard-edged shapes into a row-major buffer of RGBA bytes and hands a copy out as a Sprite.
 * The shape methods each build a test on pixel centres and pass it to Fill, which walks the whole
 * raster and overwrites matching pixels through Set, alpha included. Later shapes therefore cover
 * earlier ones, so callers draw from back to front. A shape may reach past the canvas, because
 * Fill visits only pixels inside it.
 */
#include "content/sprites/Canvas.h"

#include <algorithm>
#include <cmath>

namespace crease {

namespace {

std::uint8_t Channel(float value) {
  // The clamp keeps the result within a byte: 1.2 gives 255, while 0.5 gives 127.5, which lround
  // takes to 128.
  return static_cast<std::uint8_t>(std::lround(std::clamp(value, 0.0f, 1.0f) * 255.0f));
}

}  // namespace

Pixel ToPixel(Color color) {
  return {Channel(color.r), Channel(color.g), Channel(color.b), Channel(color.a)};
}

Pixel InkOn(Pixel background) {
  // Integer Rec. 601 luma: light backgrounds take black ink.
  const int luma = 299 * background.r + 587 * background.g + 114 * background.b;
  // The weights add up to 1000, so the threshold means 150 on the 0..255 scale. Pure yellow scores
  // 225930 and takes dark ink; pure red scores 76245 and takes light ink.
  return luma > 150 * 1000 ? Pixel{20, 20, 24, 255} : Pixel{250, 250, 250, 255};
}

Canvas::Canvas(int width, int height, Pixel fill)
    : width_(width), height_(height), rgba_(static_cast<std::size_t>(width) * height * 4) {
  for (std::size_t i = 0; i < rgba_.size(); i += 4) {
    rgba_[i] = fill.r;
    rgba_[i + 1] = fill.g;
    rgba_[i + 2] = fill.b;
    rgba_[i + 3] = fill.a;
  }
}

Pixel Canvas::At(int x, int y) const {
  const auto i = (static_cast<std::size_t>(y) * width_ + x) * 4;
  return {rgba_[i], rgba_[i + 1], rgba_[i + 2], rgba_[i + 3]};
}

void Canvas::Set(int x, int y, Pixel colour) {
  const auto i = (static_cast<std::size_t>(y) * width_ + x) * 4;
  rgba_[i] = colour.r;
  rgba_[i + 1] = colour.g;
  rgba_[i + 2] = colour.b;
  rgba_[i + 3] = colour.a;
}

void Canvas::FillRect(double x0, double y0, double x1, double y1, Pixel colour) {
  // The right and bottom bounds are exclusive, so rectangles sharing an edge do not overlap: x
  // from 2 to 5 fills columns 2, 3 and 4.
  Fill([&](double x, double y) { return x >= x0 && x < x1 && y >= y0 && y < y1; }, colour);
}

void Canvas::FillDisc(CanvasPoint centre, double radius, Pixel colour) {
  FillRing(centre, -1, radius, colour);
}

void Canvas::FillRing(CanvasPoint centre, double inner, double outer, Pixel colour) {
  // A negative inner radius must not be squared: -1 lies below any squared distance, so a disc
  // keeps even a pixel centred exactly on its middle.
  const double in2 = inner < 0 ? -1 : inner * inner;
  const double out2 = outer * outer;
  Fill(
      [&](double x, double y) {
        const double d2 = (x - centre.x) * (x - centre.x) + (y - centre.y) * (y - centre.y);
        return d2 > in2 && d2 <= out2;
      },
      colour);
}

void Canvas::FillCapsule(CanvasPoint from, CanvasPoint to, double radius, Pixel colour) {
  const double dx = to.x - from.x;
  const double dy = to.y - from.y;
  const double len2 = dx * dx + dy * dy;
  Fill(
      [&](double x, double y) {
        // t locates the nearest point of the segment, and clamping it to the ends is what rounds
        // them. When both ends coincide, t stays 0 and the shape is a disc, with no division by
        // zero.
        const double t =
            len2 > 0 ? std::clamp(((x - from.x) * dx + (y - from.y) * dy) / len2, 0.0, 1.0) : 0.0;
        const double ex = x - (from.x + t * dx);
        const double ey = y - (from.y + t * dy);
        return ex * ex + ey * ey <= radius * radius;
      },
      colour);
}

void Canvas::FillPolygon(const std::vector<CanvasPoint>& corners, Pixel colour) {
  if (corners.size() < 3) {
    return;
  }
  Fill(
      [&](double x, double y) {
        bool inside = false;
        // j trails i and starts at the last corner, so the closing edge is tested too.
        for (std::size_t i = 0, j = corners.size() - 1; i < corners.size(); j = i++) {
          const CanvasPoint& a = corners[i];
          const CanvasPoint& b = corners[j];
          // The first condition passes only for edges that cross this pixel's row, which also
          // rules out horizontal edges and so a zero divisor.
          if ((a.y > y) != (b.y > y) && x < (b.x - a.x) * (y - a.y) / (b.y - a.y) + a.x) {
            inside = !inside;
          }
        }
        return inside;
      },
      colour);
}

Sprite Canvas::ToSprite(std::string name, std::string folder) const {
  Sprite sprite;
  sprite.name = std::move(name);
  sprite.folder = std::move(folder);
  sprite.width = width_;
  sprite.height = height_;
  sprite.rgba = rgba_;
  return sprite;
}

}  // namespace crease
