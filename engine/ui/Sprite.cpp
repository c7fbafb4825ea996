/*
 * Keeps every added sprite in one process-wide list and finds it again by folder and name. The
 * list owns each sprite as a separate heap object, so its growth does not move a sprite that
 * callers already point to; Clear destroys them all. Pixels come from rgba or from a painter,
 * whose result is cached until DropPainted.
 */
#include "engine/ui/Sprite.h"

#include <utility>

namespace crease {

std::vector<std::unique_ptr<Sprite>>& Resources::Registry() {
  static std::vector<std::unique_ptr<Sprite>> registry;
  return registry;
}

bool Sprite::HasPixels() const {
  // Both sides are widened before multiplying, so the product is not computed in int. 2 by 3 needs
  // 24 bytes; a zero or negative side counts as no pixels.
  const std::size_t bytes =
      width > 0 && height > 0 ? static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * 4 : 0;
  return bytes > 0 && (rgba.size() >= bytes || paint);
}

const std::vector<std::uint8_t>& Sprite::Pixels() const {
  // Stored pixels win over a painter; with neither, the empty rgba is returned.
  if (!rgba.empty() || !paint) {
    return rgba;
  }
  if (painted.empty()) {
    painted = paint();
  }
  return painted;
}

void Sprite::DropPainted() const {
  // Swapping with a temporary gives the memory back, which clear() alone need not do.
  std::vector<std::uint8_t>().swap(painted);
}

const Sprite* Resources::Add(Sprite sprite) {
  static std::uint64_t serials = 0;
  sprite.serial = ++serials;
  sprite.painted.clear();
  for (auto& s : Registry()) {
    if (s->folder == sprite.folder && s->name == sprite.name) {
      *s = std::move(sprite);
      return s.get();
    }
  }
  Registry().push_back(std::make_unique<Sprite>(std::move(sprite)));
  return Registry().back().get();
}

const Sprite* Resources::AddPainted(std::string name, std::string folder, int width, int height,
                                    std::function<std::vector<std::uint8_t>()> paint) {
  Sprite sprite;
  sprite.name = std::move(name);
  sprite.folder = std::move(folder);
  sprite.width = width;
  sprite.height = height;
  sprite.paint = std::move(paint);
  return Add(std::move(sprite));
}

std::vector<const Sprite*> Resources::LoadAll(std::string_view folder) {
  std::vector<const Sprite*> out;
  for (auto& s : Registry()) {
    if (s->folder == folder) {
      out.push_back(s.get());
    }
  }
  return out;
}

const Sprite* Resources::Load(std::string_view path) {
  const auto slash = path.rfind('/');
  const std::string_view folder =
      slash == std::string_view::npos ? std::string_view{} : path.substr(0, slash + 1);
  // The last slash stays with the folder: "DiceSides/face1" gives "DiceSides/" and "face1".
  const std::string_view name = slash == std::string_view::npos ? path : path.substr(slash + 1);
  for (auto& s : Registry()) {
    if (s->folder == folder && s->name == name) {
      return s.get();
    }
  }
  return nullptr;
}

void Resources::Clear() {
  Registry().clear();
}

}  // namespace crease
