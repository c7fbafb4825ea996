/*
 * Composes the icons from Canvas shapes on a square that starts fully transparent. Outlines are
 * painted first and smaller fills over them, so the order of the calls decides what stays visible.
 * Coordinates are absolute pixels for a 48-pixel icon, so changing kIconSize alone would not
 * rescale the drawings. The allrounder reuses the bat and ball helpers at a smaller size.
 */
#include "content/sprites/Icons.h"

#include <string>

#include "content/Content.h"
#include "content/sprites/Canvas.h"

namespace crease {

namespace {

constexpr Pixel kWillow{222, 186, 112, 255};
constexpr Pixel kWillowEdge{150, 112, 56, 255};
constexpr Pixel kGrip{46, 34, 26, 255};
constexpr Pixel kLeather{178, 28, 36, 255};
constexpr Pixel kSeam{246, 236, 214, 255};
constexpr Pixel kGold{236, 186, 40, 255};
constexpr Pixel kGoldDark{176, 126, 16, 255};
constexpr Pixel kGoldLight{252, 226, 120, 255};
constexpr Pixel kGemDark{20, 120, 170, 255};
constexpr Pixel kGem{54, 190, 240, 255};
constexpr Pixel kGemLight{168, 234, 255, 255};

void DrawBat(Canvas& c, CanvasPoint toe, CanvasPoint shoulder, double halfWidth) {
  // The handle continues the line from toe to shoulder by 45% of its length. For the batsman's
  // bat, (14, 40) to (30, 16), it ends at (37.2, 5.2).
  const CanvasPoint handle{shoulder.x + (shoulder.x - toe.x) * 0.45,
                           shoulder.y + (shoulder.y - toe.y) * 0.45};
  c.FillCapsule(toe, shoulder, halfWidth + 1.5, kWillowEdge);
  c.FillCapsule(toe, shoulder, halfWidth, kWillow);
  c.FillCapsule(shoulder, handle, halfWidth * 0.45, kGrip);
}

void DrawBall(Canvas& c, CanvasPoint centre, double radius) {
  c.FillDisc(centre, radius, kLeather);
  // The seam: a band across the ball, slightly curved.
  c.Fill(
      [&](double x, double y) {
        const double dx = x - centre.x;
        const double dy = y - centre.y;
        // The band shifts right with the square of the height from the centre: on a ball of radius
        // 15 it moves 2.4 pixels at 12 above or below and none at the middle. The radius - 1 test
        // keeps a thin leather rim around the seam's ends.
        const double bend = 0.25 * dy * dy / radius;
        return dx * dx + dy * dy < (radius - 1) * (radius - 1) && dx - bend > -radius * 0.12 &&
               dx - bend < radius * 0.12;
      },
      kSeam);
}

void DrawStumps(Canvas& c) {
  for (double x : {14.0, 24.0, 34.0}) {
    c.FillRect(x - 2, 12, x + 2, 42, kWillowEdge);
    c.FillRect(x - 1, 12, x + 1, 42, kWillow);
  }
  // The two bails meet over the middle stump with a two-pixel gap, and row 11 stays clear between
  // them and the stump tops at 12.
  c.FillRect(11, 8, 23, 11, kWillowEdge);
  c.FillRect(25, 8, 37, 11, kWillowEdge);
}

}  // namespace

Sprite MakeRoleIcon(int role) {
  Canvas c(kIconSize, kIconSize);
  switch (role) {
    case kRoleBatsmen:
      DrawBat(c, {14, 40}, {30, 16}, 5);
      break;
    case kRoleBowler:
      DrawBall(c, {24, 24}, 15);
      break;
    case kRoleAllrounder:
      DrawBat(c, {10, 40}, {24, 18}, 4);
      DrawBall(c, {34, 33}, 9);
      break;
    case kRoleKeeper:
      DrawStumps(c);
      break;
    default:
      return {};
  }
  return c.ToSprite(std::string(RoleName(role)), std::string(kRolesFolder));
}

Sprite MakeCoinIcon() {
  Canvas c(kIconSize, kIconSize);
  const CanvasPoint centre{24, 24};
  c.FillDisc(centre, 20, kGoldDark);
  c.FillDisc(centre, 17, kGold);
  c.FillRing(centre, 11, 13, kGoldDark);
  c.FillCapsule({17, 17}, {21, 13}, 1.5, kGoldLight);  // a glint
  return c.ToSprite(std::string(kCoinIcon), std::string(kIconsFolder));
}

Sprite MakeGemIcon() {
  Canvas c(kIconSize, kIconSize);
  // A cut stone seen from the side: a flat crown over a pointed pavilion.
  const std::vector<CanvasPoint> outline{{14, 8}, {34, 8}, {44, 19}, {24, 43}, {4, 19}};
  c.FillPolygon(outline, kGemDark);
  // Same outline drawn slightly smaller, so the dark stone beneath shows as an edge.
  c.FillPolygon({{15.5, 10}, {32.5, 10}, {41, 19}, {24, 40}, {7, 19}}, kGem);
  c.FillPolygon({{15.5, 10}, {32.5, 10}, {41, 19}, {7, 19}}, kGemLight);
  // The centre facet starts at y = 19, where the crown ends, and the smaller triangle over it
  // leaves only dark lines at its sides.
  c.FillPolygon({{17, 19}, {31, 19}, {24, 38}}, kGemDark);
  c.FillPolygon({{19, 19}, {29, 19}, {24, 33}}, kGem);
  return c.ToSprite(std::string(kGemIcon), std::string(kIconsFolder));
}

}  // namespace crease
