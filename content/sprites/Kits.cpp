/*
 * Turns a team's kit into a square texture that is painted on demand. RegisterKit files a paint
 * callback under the team's name, the callback runs MakeKitTexture, and that asks KitPatternAt
 * which points, scaled to the unit square, take the secondary colour.
 */
#include "content/sprites/Kits.h"

#include <cmath>
#include <string>

#include "content/sprites/Canvas.h"

namespace crease {

namespace {

constexpr int kStripeBands = 7;  // odd, so both edges keep the primary colour
constexpr int kHoopBands = 5;
constexpr double kSashHalfWidth = 0.13;
constexpr int kCollarRows = 6;

}  // namespace

bool KitPatternAt(std::string_view pattern, double u, double v) {
  if (pattern == "stripes") {
    // Odd bands take the secondary: u = 0.2 gives floor(1.4) = 1, while u = 0.3 gives floor(2.1) =
    // 2 and stays primary.
    return static_cast<int>(std::floor(u * kStripeBands)) % 2 == 1;
  }
  if (pattern == "hoops") {
    return static_cast<int>(std::floor(v * kHoopBands)) % 2 == 1;
  }
  if (pattern == "sash") {
    return std::abs(u - v) < kSashHalfWidth;
  }
  if (pattern == "halves") {
    return u >= 0.5;
  }
  return false;  // "plain"
}

Sprite MakeKitTexture(const KitContent& kit) {
  Canvas canvas(kKitTextureSize, kKitTextureSize, ToPixel(kit.primary));
  const double size = kKitTextureSize;
  canvas.Fill([&](double x, double y) { return KitPatternAt(kit.pattern, x / size, y / size); },
              ToPixel(kit.secondary));
  // Drawn after the pattern so the collar covers it.
  canvas.FillRect(0, 0, size, kCollarRows, ToPixel(kit.secondary));
  canvas.FillRect(0, kCollarRows, size, kCollarRows + 1, InkOn(ToPixel(kit.secondary)));
  return canvas.ToSprite("", "");
}

// Painted when first drawn: a headless game never paints it.
const Sprite* RegisterKit(const TeamContent& team) {
  // The lambda holds its own copy of the kit, since painting may come after the caller's team is
  // gone.
  return Resources::AddPainted(team.name, std::string(kKitsFolder), kKitTextureSize, kKitTextureSize,
                               [kit = team.kit] { return MakeKitTexture(kit).rgba; });
}

}  // namespace crease
