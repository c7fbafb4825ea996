#include "content/sprites/Flags.h"

#include <string>

#include "content/sprites/Canvas.h"
#include "content/sprites/Kits.h"

namespace crease {

namespace {

constexpr Pixel kFrame{26, 26, 30, 255};
constexpr double kFrameWidth = 2;
constexpr double kBadgeRadius = 15;
constexpr double kBadgeRim = 2.5;
constexpr double kBadgeCore = 6;

}  // namespace

Sprite MakeFlag(const TeamContent& team) {
  const Pixel primary = ToPixel(team.kit.primary);
  const Pixel secondary = ToPixel(team.kit.secondary);
  Canvas canvas(kFlagWidth, kFlagHeight, primary);
  const double w = kFlagWidth;
  const double h = kFlagHeight;
  // Dividing by the size maps pixels to the unit square, so the pattern stretches to the flag's
  // shape.
  canvas.Fill([&](double x, double y) { return KitPatternAt(team.kit.pattern, x / w, y / h); }, secondary);
  // The badge keeps both colours visible on any pattern: a rimmed disc of the secondary with a
  // core of the primary.
  const CanvasPoint centre{w / 2, h / 2};
  // The rim is a full disc in a colour that contrasts with the secondary; the smaller disc painted
  // next leaves 2.5 pixels of it showing.
  canvas.FillDisc(centre, kBadgeRadius, InkOn(secondary));
  canvas.FillDisc(centre, kBadgeRadius - kBadgeRim, secondary);
  canvas.FillDisc(centre, kBadgeCore, primary);
  canvas.Fill(
      [&](double x, double y) {
        return x < kFrameWidth || y < kFrameWidth || x > w - kFrameWidth || y > h - kFrameWidth;
      },
      kFrame);
  return canvas.ToSprite(team.name, std::string(kFlagsFolder));
}

// Painted when first drawn: a headless game never paints it.
const Sprite* RegisterFlag(const TeamContent& team) {
  return Resources::AddPainted(team.name, std::string(kFlagsFolder), kFlagWidth, kFlagHeight,
                               [team] { return MakeFlag(team).rgba; });
}

}  // namespace crease
