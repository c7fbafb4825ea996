// What is being played, for the whole process: the mode, and the two sides of the current innings
// with the user's own name. They outlive scene loads: the menu sets the mode before the gameplay
// scene is built, the kits dress the players from the sides, the career records look the user up.
#pragma once

#include <string>

namespace crease {

struct CurrentPlay {
  CurrentPlay() = delete;

  static inline int mode = 0;  // 1 Psl, 2 Ipl, 3 quick play; 0 before a mode is chosen
  static inline std::string battingTeam;
  static inline std::string bowlingTeam;
  static inline std::string userName;  // the user's own batsman
};

}  // namespace crease
