// The game's hub: callback slots through which a scene's components reach each other without
// holding references, and three shared values. Every member is static and lives for the whole
// process; components subscribe when enabled and leave when disabled.
#pragma once

#include <cstdint>
#include <string>

#include "engine/Slot.h"
#include "game/hub/Enums.h"
#include "game/hub/InningsSummary.h"
#include "game/hub/Panels.h"

namespace crease {

class EventSystem {
 public:
  EventSystem() = delete;

  static inline Slot<> UmpireFunc;  // no listener: raises are always skipped
  static inline Slot<BatsmanEnums> BatsmenFunc;
  static inline Slot<BowlerEnum> BowlerFunc;
  static inline Slot<Panels> PanelRequests;
  // The summary panel has opened on the innings just played.
  static inline Slot<const InningsSummary&> SaveSummaryBatsmenData;
  static inline Slot<> SaveMatchesData;
  static inline Slot<std::int32_t> StoreCoins;
  static inline Slot<std::int32_t> StoreGems;
  static inline Slot<std::int32_t> DeductGems;  // nothing raises it
  static inline Slot<std::int32_t> DeductCoins;
  // Outcome of the current ball: written when the dice settle, read at the bat swing.
  static inline BatsmanEnums BallOutcome = BatsmanEnums::Four;
  static inline Slot<std::string> BallReleased;
  // Build index of the gameplay scene the loading screen opens.
  static inline std::int32_t ModeSceneIndex = 0;
};

}  // namespace crease
