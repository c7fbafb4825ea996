// The flags, each a sprite named exactly after its team. Every user walks the whole list and
// assigns on each match, so of two sprites with one name the later one is left showing.
#pragma once

#include <string_view>
#include <vector>

#include "engine/ui/Graphic.h"

namespace crease {

struct TeamFlags {
  std::vector<const Sprite*> FlagSprite;

  // The flag of `team` (the later of two with its name); null when it has none.
  const Sprite* Find(std::string_view team) const {
    const Sprite* found = nullptr;
    for (const Sprite* s : FlagSprite) {
      if (s != nullptr && s->name == team) {
        found = s;
      }
    }
    return found;
  }
  // Shows the flag of `team` on `image`; a team with no flag leaves the image as it was.
  void ShowFlag(Image* image, std::string_view team) const {
    for (const Sprite* s : FlagSprite) {
      if (image != nullptr && s != nullptr && s->name == team) {
        image->sprite = s;
      }
    }
  }
};

}  // namespace crease
