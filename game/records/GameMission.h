// The missions screen: each time it is shown it reloads the career records and recomputes the
// progress of entries 0-3 and 6-8 from the sums of the three modes' records, then shows every
// mission's progress and makes its button usable once the goal is reached. A reached mission pays
// its reward once; its claim is stored, so it cannot be claimed again.
#pragma once

#include <vector>

#include "engine/Component.h"
#include "game/hub/PrefKeys.h"
#include "game/records/Missions.h"
#include "game/records/PlayerRecords.h"

namespace crease {

class GameMission : public Component {
 public:
  static constexpr const char* kClaimedKey = prefkeys::kMissionsClaimed;

  PlayerRecords* playerRecords = nullptr;
  std::vector<Missions> missions;

  void OnEnable() override;

  // A mission button's tap: pays the reward of a reached, unclaimed mission through the wallet.
  void ClaimMission(int index);

 private:
  void Recompute();
  void Show();
};

}  // namespace crease
