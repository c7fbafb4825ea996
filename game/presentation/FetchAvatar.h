// Dresses the batsman in the batting side's kit and the bowler in the bowling side's, by setting
// the main texture of their shared materials. Reads the sides (CurrentPlay::battingTeam,
// Oppsiteteam) when called, so it is wired to run after each side assignment. Of two entries
// with one name the later wins; a side with no entry leaves the material as it was.
#pragma once

#include "engine/Component.h"
#include "engine/stage/Material.h"
#include "game/hub/CurrentPlay.h"
#include "game/presentation/ClothesAvatar.h"

namespace crease {

class FetchAvatar : public Component {
 public:
  const ClothesAvatar* clothesAvatar = nullptr;
  Material* batsmanClothes = nullptr;
  Material* bowlerClothes = nullptr;

  void CurrentTeam();
  void OppositeTeam();
};

}  // namespace crease
