// Sprites as GL textures, shared by every pass (the UI's pictures, the stage's kits). A sprite
// becomes a texture when a scene that shows it loads (or, for one made later, the first time it
// is drawn), keyed by its address; because the registry replaces a sprite in place, an entry also
// remembers the pixel buffer and a sample of its bytes (a painted sprite's serial), and is uploaded
// again when either changes. A painted sprite's pixels are let go once uploaded.
// When a scene loads, the textures it does not use are released. A large painted picture (a
// panel's backdrop, as big as the screen) is held only while it is shown and a little after:
// painting it again when its panel next shows costs less than a frame.
//
// Small pictures get mipmaps built on the CPU (a box filter of the premultiplied texels), so
// nothing waits on the GL to build them; screen-sized ones, never drawn much smaller than they
// are, get none.
#pragma once

#include <cstdint>
#include <unordered_map>
#include <vector>

#include "engine/ui/Sprite.h"
#include "render/Gl.h"

namespace crease::render {

class TextureCache {
 public:
  TextureCache() = default;
  TextureCache(const TextureCache&) = delete;
  TextureCache& operator=(const TextureCache&) = delete;
  ~TextureCache();

  // The largest picture (in texels) that gets mipmaps.
  static constexpr int kLargestMipmapped = 256 * 256;

  // The sprite's texture (premultiplied RGBA, clamped); 0 for a sprite with no pixels.
  GLuint Get(const Sprite& sprite);
  // A scene has loaded: textures got (or kept) from now on are the new scene's.
  void BeginScene() { ++scene_; }
  // The sprite's texture, if there is one, stays with the new scene; nothing is uploaded.
  void Keep(const Sprite& sprite);
  // Releases the textures not got since BeginScene.
  void ReleaseUnused();
  // The frame shows the sprite (the UI's layer may hold its picture without getting it again).
  void MarkShown(const Sprite& sprite);
  // The frame is done: a large painted picture neither got nor shown for the last
  // kFramesKeptHidden frames is released.
  void EndFrame();
  static constexpr std::uint64_t kFramesKeptHidden = 120;
  // Whether a sprite is a large painted picture, held only while shown.
  static bool HeldWhileShown(const Sprite& sprite) {
    return sprite.paint && sprite.width * sprite.height > kLargestMipmapped;
  }
  std::size_t size() const { return entries_.size(); }
  // Whether the sprite has a texture now, for tests of which pictures a scene holds.
  bool Holds(const Sprite& sprite) const { return entries_.count(&sprite) != 0; }
  // How many uploads have happened, for tests of when they happen.
  std::uint64_t uploads() const { return uploads_; }

 private:
  struct Entry {
    GLuint texture = 0;
    const std::uint8_t* pixels = nullptr;
    int width = 0, height = 0;
    std::uint64_t sample = 0;
    std::uint64_t scene = 0;
    std::uint64_t shownFrame = 0;  // the last frame that got or showed it
  };
  void Upload(const Sprite& sprite, const std::vector<std::uint8_t>& pixels, std::size_t bytes);

  std::unordered_map<const Sprite*, Entry> entries_;
  std::vector<std::uint8_t> scratch_;  // the premultiplied texels and their mipmaps, while uploading
  std::uint64_t scene_ = 0;
  std::uint64_t uploads_ = 0;
  std::uint64_t frame_ = 0;
  std::vector<const Sprite*> heldWhileShown_;  // the entries EndFrame may let go
};

// Linear filtering, clamped edges; with mipmaps when the texture has them.
void SetTextureSampling(bool mipmaps);

}  // namespace crease::render
