// The chest panel: shows the spin wheel's prize and pays it when the user collects it. The prize
// waits under "SpinPrize" (the wedge's number) from the moment the wheel stops until it is
// collected, so closing the game in between loses nothing and cannot pay twice.
#pragma once

#include <optional>
#include <vector>

#include "engine/Component.h"
#include "engine/ui/Graphic.h"
#include "game/hub/PrefKeys.h"
#include "game/rewards/SpinPrize.h"

namespace crease {

class ChestReward : public Component {
 public:
  static constexpr const char* kPrizeKey = prefkeys::kSpinPrize;

  std::vector<SpinPrize> prizes = WheelPrizes();  // the wheel's wedges, in order
  Text* PrizeText = nullptr;
  Button* CollectButton = nullptr;
  GameObject* panel = nullptr;  // what collecting closes; this object when not set

  // Keeps `segment` as the prize to collect.
  static void Award(int segment);
  static bool Pending();

  void OnEnable() override;
  // Pays the waiting prize through the wallet, clears it and closes the panel.
  void Collect();

 private:
  // The waiting prize; a stored number that names no wedge is kept aside and dropped.
  std::optional<SpinPrize> Waiting() const;
};

}  // namespace crease
