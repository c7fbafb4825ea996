/*
 * Keeps sprites in one process-wide list and finds them by linear search on folder and name. Each
 * sprite has its own heap allocation, so a growing list moves only the owning pointers, not the
 * sprites.
 */
#include "engine/ui/Sprite.h"

namespace crease {

std::vector<std::unique_ptr<Sprite>>& Resources::Registry() {
  static std::vector<std::unique_ptr<Sprite>> registry;
  return registry;
}

const Sprite* Resources::Add(Sprite sprite) {
  for (auto& s : Registry()) {
    if (s->folder == sprite.folder && s->name == sprite.name) {
      *s = std::move(sprite);
      return s.get();
    }
  }
  Registry().push_back(std::make_unique<Sprite>(std::move(sprite)));
  return Registry().back().get();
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
  // The slash stays with the folder, as sprites store it: "DiceSides/face1" gives "DiceSides/" and
  // "face1".
  const std::string_view folder =
      slash == std::string_view::npos ? std::string_view{} : path.substr(0, slash + 1);
  const std::string_view name = slash == std::string_view::npos ? path : path.substr(slash + 1);
  for (auto& s : Registry()) {
    if (s->folder == folder && s->name == name) {
      return s.get();
    }
  }
  return nullptr;
}

void Resources::Clear() {
  // Destroys the sprites, so pointers from Add, Load and LoadAll dangle afterwards.
  Registry().clear();
}

}  // namespace crease
