// The menu scene's controller. This header holds what outlives the menu: the mode being played,
// which the gameplay scene reads to find its record. The menu's own behaviour joins it later.
#pragma once

namespace crease {

class menucontroller {
 public:
  // 1 Psl, 2 Ipl, 3 quick play; 0 until the user picks a mode. Process-wide.
  static inline int modevalue = 0;
};

}  // namespace crease
