// Sprites as GL textures, shared by every pass (the UI's pictures, the stage's kits). A sprite
// becomes a texture the first time it is drawn, keyed by its address; because the registry
// replaces a sprite in place, an entry also remembers the pixel buffer and a sample of its bytes,
// and is uploaded again when either changes. Textures not drawn for a while are released.
#pragma once

#include <cstdint>
#include <unordered_map>

#include "engine/ui/Sprite.h"
#include "render/Gl.h"

namespace crease::render {

class TextureCache {
 public:
  TextureCache() = default;
  TextureCache(const TextureCache&) = delete;
  TextureCache& operator=(const TextureCache&) = delete;
  ~TextureCache();

  // The sprite's texture (premultiplied RGBA, mipmapped, clamped); 0 for a sprite with no pixels.
  GLuint Get(const Sprite& sprite);
  // Once per drawn frame: ages the entries and releases those long unused.
  void EndFrame();
  std::size_t size() const { return entries_.size(); }

 private:
  struct Entry {
    GLuint texture = 0;
    const std::uint8_t* pixels = nullptr;
    int width = 0, height = 0;
    std::uint64_t sample = 0;
    std::uint64_t lastUsed = 0;
  };
  std::unordered_map<const Sprite*, Entry> entries_;
  std::uint64_t frame_ = 0;
};

// Linear filtering, clamped edges; with mipmaps when the texture has them.
void SetTextureSampling(bool mipmaps);

}  // namespace crease::render
