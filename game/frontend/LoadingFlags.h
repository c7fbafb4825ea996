// On the loading panel: the flags of the user's team and of the next opponent, shown when the
// panel opens.
#pragma once

#include "engine/Component.h"
#include "engine/ui/Graphic.h"
#include "game/hub/TeamFlags.h"
#include "game/records/CurrentModeData.h"

namespace crease {

class LoadingFlags : public Component {
 public:
  Image* MyTeam = nullptr;
  Image* VsTeam = nullptr;
  CurrentModeData* currentModeData = nullptr;
  const TeamFlags* teamFlags = nullptr;
  // The two teams' names under their flags; optional.
  Text* MyTeamName = nullptr;
  Text* VsTeamName = nullptr;

  void OnEnable() override;
};

}  // namespace crease
