/*
 * Maps a menu panel kind to the name of its root object through a table indexed by the kind's
 * number.
 */
#include "game/hub/Panels.h"

#include <array>

namespace crease {

const char* ToString(MenuPanels type) {
  // The position in the table is the enumerator's number, so a new kind needs its name at the same
  // index. Spelling and case matter: "nointernet" (10) and "NoInternet" (15) are different panels.
  static constexpr std::array<const char*, 20> kNames{"None",
                                                      "Menu",
                                                      "Loading",
                                                      "TossSelection",
                                                      "playername",
                                                      "TeamSelectionQuick",
                                                      "TeamSelectionIpl",
                                                      "TeamSelectionPsl",
                                                      "CareerStat",
                                                      "Trophies",
                                                      "nointernet",
                                                      "quit",
                                                      "Setting",
                                                      "Missions",
                                                      "shopcurrency",
                                                      "NoInternet",
                                                      "Spin",
                                                      "RewardChest",
                                                      "InAppShop",
                                                      "Store"};
  const auto i = static_cast<std::int32_t>(type);
  // The range is checked before indexing because a kind can arrive as a plain number from button
  // wiring: 19 gives "Store", while 20 or -1 gives an empty string.
  return i >= 0 && i < static_cast<std::int32_t>(kNames.size()) ? kNames[static_cast<std::size_t>(i)] : "";
}

}  // namespace crease
