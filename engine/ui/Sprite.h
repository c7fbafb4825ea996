// Named images. The UI model refers to sprites by pointer; the renderer turns their pixels into
// textures. Sprites live in a process-wide registry, grouped in folders ("DiceSides/face1"), and
// are generated from content at start, so the game ships no binary assets.
#pragma once

#include <cstdint>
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
};

class Resources {
 public:
  // Adds a sprite under `folder` (with its trailing '/'); a sprite of the same folder and name
  // is replaced in place, so pointers to it stay valid.
  static const Sprite* Add(Sprite sprite);
  // Every sprite of the folder, in the order they were added.
  static std::vector<const Sprite*> LoadAll(std::string_view folder);
  // "DiceSides/face1" or a root name.
  static const Sprite* Load(std::string_view path);
  static void Clear();  // tests only

 private:
  static std::vector<std::unique_ptr<Sprite>>& Registry();
};

}  // namespace crease
