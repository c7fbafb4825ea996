// A small raster for the content sprite generators. Shapes are filled by testing each pixel's
// centre against the shape, with no blending, so the same content always gives the same bytes.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/ui/Color.h"
#include "engine/ui/Sprite.h"

namespace crease {

struct Pixel {
  std::uint8_t r = 0, g = 0, b = 0, a = 0;
  friend bool operator==(Pixel, Pixel) = default;
};

Pixel ToPixel(Color color);
// Black or white, whichever stands out more against `background`.
Pixel InkOn(Pixel background);

struct CanvasPoint {
  double x = 0, y = 0;
};

class Canvas {
 public:
  Canvas(int width, int height, Pixel fill = {});

  int Width() const { return width_; }
  int Height() const { return height_; }
  Pixel At(int x, int y) const;

  // Sets every pixel whose centre (x + 0.5, y + 0.5) satisfies `inside`.
  template <class Inside>
  void Fill(Inside inside, Pixel colour) {
    for (int y = 0; y < height_; ++y) {
      for (int x = 0; x < width_; ++x) {
        if (inside(x + 0.5, y + 0.5)) {
          Set(x, y, colour);
        }
      }
    }
  }
  void FillRect(double x0, double y0, double x1, double y1, Pixel colour);
  void FillDisc(CanvasPoint centre, double radius, Pixel colour);
  void FillRing(CanvasPoint centre, double inner, double outer, Pixel colour);
  // A segment with round ends, `radius` wide on each side.
  void FillCapsule(CanvasPoint from, CanvasPoint to, double radius, Pixel colour);
  // A simple polygon, by the even-odd rule.
  void FillPolygon(const std::vector<CanvasPoint>& corners, Pixel colour);

  Sprite ToSprite(std::string name, std::string folder) const;

 private:
  void Set(int x, int y, Pixel colour);

  int width_;
  int height_;
  std::vector<std::uint8_t> rgba_;
};

}  // namespace crease
