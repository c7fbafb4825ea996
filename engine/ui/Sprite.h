// Named images. The UI model refers to sprites by pointer; the renderer turns their pixels into
// textures. Sprites live in a process-wide registry, grouped in folders ("DiceSides/face1"), and
// are generated from content at start, so the game ships no binary assets.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace crease {

struct Sprite {
  std::string name;    // the sprite's own name, as lookups by name compare it ("face1", a team)
  std::string folder;  // "DiceSides/"; empty for the root
  int width = 0;
  int height = 0;
  std::vector<std::uint8_t> rgba;  // width * height * 4 bytes, rows top to bottom
  // A large picture is painted only when something draws it, so a headless game never holds its
  // pixels and a window holds them only until they are uploaded. `rgba` stays empty then.
  std::function<std::vector<std::uint8_t>()> paint;
  // New on every Add, so a sprite replaced in place reads as a new picture.
  std::uint64_t serial = 0;

  bool HasPixels() const;
  // The pixels: `rgba`, or the painter's, painted now when they are not held.
  const std::vector<std::uint8_t>& Pixels() const;
  // Lets the painter's pixels go (they are painted again when needed); `rgba` is kept.
  void DropPainted() const;

  mutable std::vector<std::uint8_t> painted;  // the painter's pixels while held
};

class Resources {
 public:
  // Adds a sprite under `folder` (with its trailing '/'); a sprite of the same folder and name
  // is replaced in place, so pointers to it stay valid.
  static const Sprite* Add(Sprite sprite);
  // Adds a sprite whose pixels (width * height * 4 bytes) `paint` makes when they are needed.
  static const Sprite* AddPainted(std::string name, std::string folder, int width, int height,
                                  std::function<std::vector<std::uint8_t>()> paint);
  // Every sprite of the folder, in the order they were added.
  static std::vector<const Sprite*> LoadAll(std::string_view folder);
  // "DiceSides/face1" or a root name.
  static const Sprite* Load(std::string_view path);
  static void Clear();  // tests only

 private:
  static std::vector<std::unique_ptr<Sprite>>& Registry();
};

}  // namespace crease
