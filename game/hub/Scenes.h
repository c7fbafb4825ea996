// The scenes by build index and the modes with their gameplay scenes, in one table each. The
// builders are attached to these indices by the scene table (scenes/SceneTable), which is the only
// place that knows them.
#pragma once

#include <cstddef>

namespace crease {

inline constexpr int kSplashScene = 0;
inline constexpr int kTutorialScene = 1;
inline constexpr int kMenuScene = 2;

inline constexpr int kPslMode = 1;
inline constexpr int kIplMode = 2;
inline constexpr int kQuickPlayMode = 3;

// The modes as every screen names them: the menu's buttons, the career tabs, the trophies screen.
inline constexpr const char* kPslTitle = "SHIRE LEAGUE";
inline constexpr const char* kIplTitle = "GRAND LEAGUE";
inline constexpr const char* kQuickTitle = "QUICK PLAY";

struct SceneEntry {
  int buildIndex;
  const char* title;
  int mode;  // the mode a gameplay scene plays; 0 for the others
};

inline constexpr SceneEntry kScenes[] = {
    {kSplashScene, "Splash", 0}, {kTutorialScene, "Tutorial", 0}, {kMenuScene, "Menu", 0},
    {3, kPslTitle, kPslMode},    {4, kIplTitle, kIplMode},        {5, kQuickTitle, kQuickPlayMode},
};

// The build index of a mode's gameplay scene; -1 for a number that is no mode.
inline constexpr int GameplaySceneOf(int mode) {
  for (const SceneEntry& s : kScenes) {
    if (s.mode != 0 && s.mode == mode) {
      return s.buildIndex;
    }
  }
  return -1;
}

// The mode a scene plays; 0 for a scene that is not a gameplay scene.
inline constexpr int ModeOfScene(int buildIndex) {
  for (const SceneEntry& s : kScenes) {
    if (s.buildIndex == buildIndex) {
      return s.mode;
    }
  }
  return 0;
}

// A mode's title; quick play's for a number that is no league.
inline constexpr const char* ModeTitle(int mode) {
  return mode == kPslMode ? kPslTitle : mode == kIplMode ? kIplTitle : kQuickTitle;
}

}  // namespace crease
