#if CREASE_HAS_WINDOW

#include "render/TextureCache.h"

#include <vector>

namespace crease::render {

namespace {

constexpr std::uint64_t kReleaseAfterFrames = 600;

// A cheap fingerprint of a sprite's pixels, to notice a replacement at the same address.
std::uint64_t Sample(const Sprite& s) {
  std::uint64_t h = 1469598103934665603ull ^ static_cast<std::uint64_t>(s.width) << 32 ^
                    static_cast<std::uint64_t>(s.height);
  const std::size_t n = s.rgba.size();
  for (std::size_t k = 0; k < 32 && n > 0; ++k) {
    const std::size_t at = (n - 1) * k / 31;
    h = (h ^ s.rgba[at]) * 1099511628211ull;
  }
  return h;
}

}  // namespace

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
  if (bytes == 0 || sprite.rgba.size() < bytes) {
    return 0;
  }
  Entry& entry = entries_[&sprite];
  entry.lastUsed = frame_;
  const std::uint64_t sample = Sample(sprite);
  if (entry.texture != 0 && entry.pixels == sprite.rgba.data() && entry.width == sprite.width &&
      entry.height == sprite.height && entry.sample == sample) {
    return entry.texture;
  }
  if (entry.texture == 0) {
    glGenTextures(1, &entry.texture);
  }
  // Premultiplied, so filtering never bleeds the colour of transparent texels into edges.
  std::vector<std::uint8_t> premultiplied(sprite.rgba.begin(),
                                          sprite.rgba.begin() + static_cast<std::ptrdiff_t>(bytes));
  for (std::size_t k = 0; k < premultiplied.size(); k += 4) {
    const unsigned a = premultiplied[k + 3];
    for (std::size_t c = 0; c < 3; ++c) {
      premultiplied[k + c] = static_cast<std::uint8_t>((premultiplied[k + c] * a + 127) / 255);
    }
  }
  glBindTexture(GL_TEXTURE_2D, entry.texture);
  glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
  glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, sprite.width, sprite.height, 0, GL_RGBA, GL_UNSIGNED_BYTE,
               premultiplied.data());
  glGenerateMipmap(GL_TEXTURE_2D);
  SetTextureSampling(true);
  entry.pixels = sprite.rgba.data();
  entry.width = sprite.width;
  entry.height = sprite.height;
  entry.sample = sample;
  return entry.texture;
}

void TextureCache::EndFrame() {
  if (++frame_ % kReleaseAfterFrames != 0) {
    return;
  }
  for (auto it = entries_.begin(); it != entries_.end();) {
    if (frame_ - it->second.lastUsed > kReleaseAfterFrames) {
      glDeleteTextures(1, &it->second.texture);
      it = entries_.erase(it);
    } else {
      ++it;
    }
  }
}

}  // namespace crease::render

#endif  // CREASE_HAS_WINDOW
