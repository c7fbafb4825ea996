// Dresses both players in one call from its own list of kits: the batsman in the batting side's,
// the bowler in the bowling side's. Of two entries with one name the later wins; a side with no
// entry leaves its material as it was.
#pragma once

#include <string>
#include <vector>

#include "engine/Component.h"
#include "engine/stage/Material.h"
#include "engine/ui/Sprite.h"

namespace crease {

class AvatarSuit : public Component {
 public:
  struct AvatarData {
    std::string teamName;
    const Sprite* texture = nullptr;
  };

  Material* BatsmenSuit = nullptr;
  Material* BowlerSuit = nullptr;
  std::vector<AvatarData> avatarData;

  void Init();
};

}  // namespace crease
