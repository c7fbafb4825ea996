// The panel kinds of the two scenes that switch panels, and the entry a switcher lists each panel
// by. Buttons and the logic open a panel by its kind; the numbers are fixed because button wiring
// carries them.
#pragma once

#include <cstdint>

namespace crease {

class GameObject;

// The gameplay scene's panels, as the panel switcher and its callers name them.
enum class Panels : std::int32_t {
  None = 0,
  Menu = 1,
  Loading = 2,
  TossSelection = 3,
  Pointtable = 4,
  summary = 5,
  gameplay = 6,
  pause = 7,
  Won = 8,
  Loss = 9,
  seasonwon = 10,
  seasonloss = 11,
  ManagedPlayers = 12,
};

// The menu scene's panels.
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

// The menu kind's name, which is also the name of its panel's root object; "" outside 0..19.
const char* ToString(MenuPanels type);

// One panel as a switcher lists it: its root, shown or hidden as a whole, and its kind.
template <typename Kind>
struct PanelEntry {
  GameObject* root = nullptr;
  Kind kind = Kind::None;
};

}  // namespace crease
