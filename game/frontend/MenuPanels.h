// The menu scene's panel kinds. Buttons and the logic open a panel by its kind; the numbers are
// fixed because button wiring carries them.
#pragma once

#include <cstdint>

namespace crease {

enum class MenuPanels : std::int32_t {
  None = 0,
  Menu = 1,
  Loading = 2,
  TossSelection = 3,
  playername = 4,
  TeamSelectionQuick = 5,
  TeamSelectionIpl = 6,
  TeamSelectionPsl = 7,
  CareerStat = 8,
  Trophies = 9,
  nointernet = 10,
  quit = 11,
  Setting = 12,
  Missions = 13,
  shopcurrency = 14,
  NoInternet = 15,
  Spin = 16,
  RewardChest = 17,
  InAppShop = 18,
  Store = 19,
};

// The kind's name, which is also the name of its panel's root object; "" outside 0..19.
const char* ToString(MenuPanels type);

}  // namespace crease
