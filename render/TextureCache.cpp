#if CREASE_HAS_WINDOW

#include "render/TextureCache.h"

#include <algorithm>
#include <vector>

namespace crease::render {

namespace {

// A cheap fingerprint of a sprite's pixels, to notice a replacement at the same address.
std::uint64_t Sample(const Sprite& s) {
  std::uint64_t h = 1469598103934665603ull ^ static_cast<std::uint64_t>(s.width) << 32 ^
                    static_cast<std::uint64_t>(s.height);
  const std::size_t n = s.rgba.size();
  for (std::size_t k = 0; k < 32 && n > 0; ++k) {
    // Spreads 32 reads evenly from the first byte (k = 0) to the last (k = 31 gives n - 1); a
    // buffer under 32 bytes is read with repeats.
    const std::size_t at = (n - 1) * k / 31;
    h = (h ^ s.rgba[at]) * 1099511628211ull;
  }
  return h;
}

}  // namespace

// Acts on the texture bound now. GL's default minifying filter expects mipmaps, so a texture
// without them must be given GL_LINEAR or it counts as incomplete.
void SetTextureSampling(bool mipmaps) {
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, mipmaps ? GL_LINEAR_MIPMAP_LINEAR : GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
}

TextureCache::~TextureCache() {
  for (auto& [sprite, entry] : entries_) {
    glDeleteTextures(1, &entry.texture);
  }
}

GLuint TextureCache::Get(const Sprite& sprite) {
  const std::size_t bytes = static_cast<std::size_t>(std::max(sprite.width, 0)) *
                            static_cast<std::size_t>(std::max(sprite.height, 0)) * 4;
  if (bytes == 0 || !sprite.HasPixels()) {
    return 0;
  }
  Entry& entry = entries_[&sprite];
  entry.scene = scene_;
  entry.shownFrame = frame_;
  if (entry.texture == 0 && HeldWhileShown(sprite)) {
    heldWhileShown_.push_back(&sprite);
  }
  // A painted sprite is known by its serial: sampling its pixels would paint them every frame.
  const std::uint64_t sample = sprite.paint ? sprite.serial : Sample(sprite);
  if (entry.texture != 0 && entry.pixels == sprite.rgba.data() && entry.width == sprite.width &&
      entry.height == sprite.height && entry.sample == sample) {
    return entry.texture;
  }
  const std::vector<std::uint8_t>& pixels = sprite.Pixels();
  if (pixels.size() < bytes) {
    glDeleteTextures(1, &entry.texture);
    entries_.erase(&sprite);
    return 0;
  }
  if (entry.texture == 0) {
    glGenTextures(1, &entry.texture);
  }
  glBindTexture(GL_TEXTURE_2D, entry.texture);
  Upload(sprite, pixels, bytes);
  // The texture holds the picture now; its painter makes it again should it be needed (a scene
  // that comes back paints its pictures again, as it did when it first loaded).
  sprite.DropPainted();
  entry.pixels = sprite.rgba.data();
  entry.width = sprite.width;
  entry.height = sprite.height;
  entry.sample = sample;
  return entry.texture;
}

void TextureCache::Upload(const Sprite& sprite, const std::vector<std::uint8_t>& pixels, std::size_t bytes) {
  ++uploads_;
  // Premultiplied, so filtering never bleeds the colour of transparent texels into edges.
  scratch_.assign(pixels.begin(), pixels.begin() + static_cast<std::ptrdiff_t>(bytes));
  for (std::size_t k = 0; k < scratch_.size(); k += 4) {
    const unsigned a = scratch_[k + 3];
    for (std::size_t c = 0; c < 3; ++c) {
      scratch_[k + c] = static_cast<std::uint8_t>((scratch_[k + c] * a + 127) / 255);
    }
  }
  glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
  int w = sprite.width, h = sprite.height;
  glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, w, h, 0, GL_RGBA, GL_UNSIGNED_BYTE, scratch_.data());
  const bool mipmaps = w * h <= kLargestMipmapped;
  if (mipmaps) {
    // Each level averages 2x2 texels of the one above (an odd edge repeats its last texel).
    std::vector<std::uint8_t> next;
    int level = 0;
    while (w > 1 || h > 1) {
      const int nw = std::max(1, w / 2), nh = std::max(1, h / 2);
      next.resize(static_cast<std::size_t>(nw) * nh * 4);
      for (int y = 0; y < nh; ++y) {
        const int y0 = std::min(2 * y, h - 1), y1 = std::min(2 * y + 1, h - 1);
        for (int x = 0; x < nw; ++x) {
          const int x0 = std::min(2 * x, w - 1), x1 = std::min(2 * x + 1, w - 1);
          for (int c = 0; c < 4; ++c) {
            auto at = [&](int xx, int yy) {
              return static_cast<unsigned>(scratch_[(static_cast<std::size_t>(yy) * w + xx) * 4 + c]);
            };
            next[(static_cast<std::size_t>(y) * nw + x) * 4 + c] =
                static_cast<std::uint8_t>((at(x0, y0) + at(x1, y0) + at(x0, y1) + at(x1, y1) + 2) / 4);
          }
        }
      }
      scratch_.swap(next);
      w = nw;
      h = nh;
      glTexImage2D(GL_TEXTURE_2D, ++level, GL_RGBA8, w, h, 0, GL_RGBA, GL_UNSIGNED_BYTE, scratch_.data());
    }
  }
  SetTextureSampling(mipmaps);
  scratch_.clear();
  scratch_.shrink_to_fit();
}

void TextureCache::Keep(const Sprite& sprite) {
  if (const auto found = entries_.find(&sprite); found != entries_.end()) {
    found->second.scene = scene_;
  }
}

void TextureCache::MarkShown(const Sprite& sprite) {
  if (!HeldWhileShown(sprite)) {
    return;  // held with its scene whether shown or not
  }
  if (const auto found = entries_.find(&sprite); found != entries_.end()) {
    found->second.shownFrame = frame_;
  }
}

void TextureCache::EndFrame() {
  for (std::size_t k = 0; k < heldWhileShown_.size();) {
    const auto found = entries_.find(heldWhileShown_[k]);
    if (found == entries_.end()) {
      heldWhileShown_[k] = heldWhileShown_.back();  // let go with its scene, or failed to upload
      heldWhileShown_.pop_back();
    } else if (frame_ - found->second.shownFrame >= kFramesKeptHidden) {
      glDeleteTextures(1, &found->second.texture);
      entries_.erase(found);
      heldWhileShown_[k] = heldWhileShown_.back();
      heldWhileShown_.pop_back();
    } else {
      ++k;
    }
  }
  ++frame_;
}

void TextureCache::ReleaseUnused() {
  for (auto it = entries_.begin(); it != entries_.end();) {
    // If BeginScene was not called first, the old entries still carry the current number and stay.
    if (it->second.scene != scene_) {
      glDeleteTextures(1, &it->second.texture);
      it = entries_.erase(it);
    } else {
      ++it;
    }
  }
}

}  // namespace crease::render

#endif  // CREASE_HAS_WINDOW
