// The modes as every screen names them: the menu's buttons, the career tabs, the trophies screen.
#pragma once

namespace crease {

inline constexpr const char* kPslTitle = "SHIRE LEAGUE";
inline constexpr const char* kIplTitle = "GRAND LEAGUE";
inline constexpr const char* kQuickTitle = "QUICK PLAY";

// 1 Psl, 2 Ipl, 3 quick play.
inline constexpr const char* ModeTitle(int mode) {
  return mode == 1 ? kPslTitle : mode == 2 ? kIplTitle : kQuickTitle;
}

}  // namespace crease
