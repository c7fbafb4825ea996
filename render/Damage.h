// Where a frame differs from the one before: a few rectangles of framebuffer pixels (GL's
// bottom-left origin, like the scissor), or all of it. The renderer keeps its last picture and
// draws again only inside these, so a frame in which a die turns and a bowler runs costs what
// those pixels cost, not the whole screen. It never allocates: rectangles beyond its capacity are
// merged into the nearest one.
#pragma once

#include <algorithm>
#include <array>
#include <cmath>
#include <cstddef>
#include <cstdint>

namespace crease::render {

// [x0, x1) x [y0, y1) in pixels.
struct PixelRect {
  int x0 = 0, y0 = 0, x1 = 0, y1 = 0;

  bool empty() const { return x1 <= x0 || y1 <= y0; }
  std::int64_t area() const { return empty() ? 0 : static_cast<std::int64_t>(x1 - x0) * (y1 - y0); }
  bool Overlaps(const PixelRect& o) const { return x0 < o.x1 && o.x0 < x1 && y0 < o.y1 && o.y0 < y1; }
  PixelRect Union(const PixelRect& o) const {
    return {std::min(x0, o.x0), std::min(y0, o.y0), std::max(x1, o.x1), std::max(y1, o.y1)};
  }
};

// Pixels a rectangle in floating point touches, grown by `margin` on every side; everything when
// the rectangle is not a number.
inline PixelRect CoveringRect(float x0, float y0, float x1, float y1, int margin) {
  if (!(x0 <= x1) || !(y0 <= y1)) {
    return {-1'000'000, -1'000'000, 1'000'000, 1'000'000};
  }
  auto floorOf = [](float v) { return static_cast<int>(std::floor(std::clamp(v, -1e6f, 1e6f))); };
  return {floorOf(x0) - margin, floorOf(y0) - margin, floorOf(x1) + 1 + margin, floorOf(y1) + 1 + margin};
}

class Damage {
 public:
  static constexpr std::size_t kCapacity = 32;
  // Rectangles this close together (in pixels) are drawn as one: each rectangle drawn costs its
  // draw calls again, a few wasted pixels cost less.
  static constexpr int kJoinGap = 4;

  // A new frame of a `width` x `height` framebuffer, nothing damaged yet.
  void Begin(int width, int height) {
    width_ = width;
    height_ = height;
    count_ = 0;
    all_ = false;
    most_ = kCapacity;
  }
  void AddAll() { all_ = true; }
  // At most `most` rectangles are to be drawn this frame: for a pass whose drawing costs much in
  // each rectangle whatever its size, a few wasted pixels cost less.
  void LimitRegions(std::size_t most) { most_ = std::min(most_, std::max<std::size_t>(most, 1)); }
  void Add(PixelRect r) {
    if (all_) {
      return;
    }
    r = {std::max(r.x0, 0), std::max(r.y0, 0), std::min(r.x1, width_), std::min(r.y1, height_)};
    if (r.empty()) {
      return;
    }
    if (count_ == kCapacity) {
      std::size_t best = 0;
      for (std::size_t k = 1; k < count_; ++k) {
        if (rects_[k].Union(r).area() - rects_[k].area() <
            rects_[best].Union(r).area() - rects_[best].area()) {
          best = k;
        }
      }
      rects_[best] = rects_[best].Union(r);
      return;
    }
    rects_[count_++] = r;
  }

  // Joins rectangles that overlap or lie within `gap` of one another, until none does and at most
  // `most` (or the frame's limit, if lower) are left (the rectangles left never overlap); damage over most of
  // the framebuffer becomes all of it.
  void Settle(std::size_t most, int gap = kJoinGap) {
    if (all_) {
      return;
    }
    most = std::min(most, most_);
    for (;;) {
      JoinNeighbours(gap);
      if (count_ <= most) {
        break;
      }
      // The pair whose union wastes the fewest pixels.
      std::size_t bestA = 0, bestB = 1;
      std::int64_t bestWaste = INT64_MAX;
      for (std::size_t a = 0; a < count_; ++a) {
        for (std::size_t b = a + 1; b < count_; ++b) {
          const std::int64_t waste = rects_[a].Union(rects_[b]).area() - rects_[a].area() - rects_[b].area();
          if (waste < bestWaste) {
            bestWaste = waste;
            bestA = a;
            bestB = b;
          }
        }
      }
      Join(bestA, bestB);
    }
    std::int64_t total = 0;
    for (std::size_t k = 0; k < count_; ++k) {
      total += rects_[k].area();
    }
    if (total * 10 > static_cast<std::int64_t>(width_) * height_ * 6) {
      all_ = true;
    }
  }

  bool all() const { return all_; }
  bool none() const { return !all_ && count_ == 0; }
  std::size_t count() const { return all_ ? 0 : count_; }
  const PixelRect& operator[](std::size_t k) const { return rects_[k]; }
  PixelRect whole() const { return {0, 0, width_, height_}; }

 private:
  void JoinNeighbours(int gap) {
    bool joined = true;
    while (joined) {
      joined = false;
      for (std::size_t a = 0; a < count_ && !joined; ++a) {
        const PixelRect grown{rects_[a].x0 - gap, rects_[a].y0 - gap, rects_[a].x1 + gap, rects_[a].y1 + gap};
        for (std::size_t b = a + 1; b < count_; ++b) {
          if (grown.Overlaps(rects_[b])) {
            Join(a, b);
            joined = true;
            break;
          }
        }
      }
    }
  }

  void Join(std::size_t a, std::size_t b) {
    rects_[a] = rects_[a].Union(rects_[b]);
    rects_[b] = rects_[--count_];
  }

  std::array<PixelRect, kCapacity> rects_{};
  std::size_t count_ = 0;
  int width_ = 0, height_ = 0;
  std::size_t most_ = kCapacity;
  bool all_ = false;
};

}  // namespace crease::render
