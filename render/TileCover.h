// Where a picture that is mostly clear has something: the square tiles of the framebuffer that
// any of its rectangles touches, handed out as a few rectangles (runs of tiles along a row,
// joined down the rows while their ends line up). Coarser than the rectangles themselves, but
// never merged into one box that spans the gaps between them, as a fixed count of rectangles
// must be: the UI's layer is laid over the frame only where these say, and its clear pixels cost
// as much to lay as the others.
#pragma once

#include <algorithm>
#include <cstddef>
#include <vector>

#include "render/Damage.h"

namespace crease::render {

class TileCover {
 public:
  static constexpr int kTile = 32;  // pixels along a side

  // Nothing covered yet, over a `width` x `height` framebuffer.
  void Begin(int width, int height) {
    width_ = std::max(width, 0);
    height_ = std::max(height, 0);
    columns_ = (width_ + kTile - 1) / kTile;
    rows_ = (height_ + kTile - 1) / kTile;
    tiles_.assign(static_cast<std::size_t>(columns_) * static_cast<std::size_t>(rows_), false);
    rects_.clear();
  }
  void Add(const PixelRect& r) {
    const int x0 = std::max(r.x0, 0), y0 = std::max(r.y0, 0);
    const int x1 = std::min(r.x1, width_), y1 = std::min(r.y1, height_);
    if (x1 <= x0 || y1 <= y0) {
      return;
    }
    for (int row = y0 / kTile; row <= (y1 - 1) / kTile; ++row) {
      for (int column = x0 / kTile; column <= (x1 - 1) / kTile; ++column) {
        tiles_[Index(column, row)] = true;
      }
    }
  }
  // The covered tiles as rectangles that do not overlap, clipped to the framebuffer.
  const std::vector<PixelRect>& Finish() {
    rects_.clear();
    open_.clear();  // the rectangles that reach the bottom of the row before
    for (int row = 0; row < rows_; ++row) {
      reaching_.clear();
      for (int column = 0; column < columns_;) {
        if (!tiles_[Index(column, row)]) {
          ++column;
          continue;
        }
        const int first = column;
        while (column < columns_ && tiles_[Index(column, row)]) {
          ++column;
        }
        const PixelRect run{first * kTile, row * kTile, std::min(column * kTile, width_),
                            std::min((row + 1) * kTile, height_)};
        // The same run in the row before grows that rectangle down instead of starting one.
        const auto above = std::find_if(open_.begin(), open_.end(), [&](std::size_t k) {
          return rects_[k].x0 == run.x0 && rects_[k].x1 == run.x1;
        });
        if (above != open_.end()) {
          rects_[*above].y1 = run.y1;
          reaching_.push_back(*above);
        } else {
          reaching_.push_back(rects_.size());
          rects_.push_back(run);
        }
      }
      open_.swap(reaching_);
    }
    return rects_;
  }
  const std::vector<PixelRect>& rects() const { return rects_; }

 private:
  std::size_t Index(int column, int row) const {
    return static_cast<std::size_t>(row) * static_cast<std::size_t>(columns_) +
           static_cast<std::size_t>(column);
  }

  int width_ = 0, height_ = 0, columns_ = 0, rows_ = 0;
  std::vector<bool> tiles_;
  std::vector<PixelRect> rects_;
  std::vector<std::size_t> open_, reaching_;
};

}  // namespace crease::render
