// The wallet: the only writer of "Coins" and "Gems". It holds no balance of its own; each
// operation reads the stored value, changes it and writes it back at once. It is reached only
// through the hub's four wallet slots while it is enabled.
#pragma once

#include <cstdint>

#include "engine/Component.h"

namespace crease {

class PlayerPrefsData : public Component {
 public:
  void OnEnable() override;
  void OnDisable() override;

  void SaveCoins(std::int32_t coins);
  void SaveGems(std::int32_t gems);
  // Deductions the balance does not cover are ignored.
  void DeductCoins(std::int32_t value);
  void DeductGems(std::int32_t value);
};

}  // namespace crease
