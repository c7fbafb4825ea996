// The team kits (a data asset): one texture per side, named exactly like the side. The bat and
// ball looks are authored with it for the shop; nothing here reads them.
#pragma once

#include <string>
#include <vector>

#include "engine/ui/Sprite.h"

namespace crease {

struct ClothesAvatar {
  struct Clothes {
    std::string name;
    const Sprite* texture = nullptr;
  };
  struct BatTexture {
    std::string name;
    const Sprite* texture = nullptr;
    int price = 0;
  };
  struct BowlTexture {
    std::string name;
    const Sprite* texture = nullptr;
    int price = 0;
  };

  std::vector<Clothes> clothes;
  std::vector<BatTexture> batTextures;
  std::vector<BowlTexture> bowlTextures;

  // One entry per kit registered from the content ("Kits/<team>"), in content order.
  static ClothesAvatar FromKits();
};

}  // namespace crease
