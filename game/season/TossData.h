// The toss's values and the data shared by the toss components. The enumerations' numbers are
// fixed: buttons are authored with them.
#pragma once

#include <cstdint>

namespace crease {

enum class TossType : std::int32_t { Head = 0, Tail = 1, none = 2 };
enum class UserElect : std::int32_t { Bat = 0, Bowl = 1, none = 2 };
enum class TossStatus : std::int32_t { YouWon = 0, YouLost = 1, none = 2 };

struct TossData {
  TossStatus tossStatus = TossStatus::none;  // the last toss, for the user
  UserElect userElect = UserElect::none;     // the user's last choice of bat or bowl
};

// The one shared toss data of the process, as the toss panels of the menu and the gameplay scene
// refer to it.
inline TossData& TossDataAsset() {
  static TossData data;
  return data;
}

}  // namespace crease
