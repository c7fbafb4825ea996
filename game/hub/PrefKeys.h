// Every preference key the game stores under, in one place. The texts are what saved data holds:
// they never change.
#pragma once

#include <string>

namespace crease::prefkeys {

inline constexpr const char* kCoins = "Coins";
inline constexpr const char* kGems = "Gems";
inline constexpr const char* kElect = "elect";        // the toss's choice: 1 the user bats first, 2 bowls
inline constexpr const char* kRollLock = "stopthat";  // 1 while the dice roll
inline constexpr const char* kRecordAlert = "RecordAlert";
inline constexpr const char* kTrophyAlert = "TrophyAlert";
inline constexpr const char* kFirstRunDone = "SaveData";  // the menu has written the first-run records
inline constexpr const char* kTutorialSeen = "GameTutorial";
inline constexpr const char* kTrophies = "TrophiesData";
inline constexpr const char* kMissionsClaimed = "MissionsClaimed";
inline constexpr const char* kShopOwned = "ShopOwned";
inline constexpr const char* kSpinPrize = "SpinPrize";
inline constexpr const char* kTimerStart = "SavedStartTime";
inline constexpr const char* kTimerSeconds = "SaveSeconds";

// The season record of a mode (1 to 3).
inline std::string SeasonKey(int mode) {
  return "GameData" + std::to_string(mode);
}
// The career record of a mode.
inline std::string CareerKey(int mode) {
  return "Playerrecorddata" + std::to_string(mode);
}

}  // namespace crease::prefkeys
