#include "scenes/SceneTable.h"

#include "scenes/SplashScene.h"
#include "scenes/gameplay/GameplayScene.h"
#include "scenes/menu/MenuScene.h"
#include "scenes/tutorial/TutorialScene.h"

namespace crease {

namespace {
struct SceneEntry {
  int buildIndex;
  void (*build)(Engine&);
};

constexpr SceneEntry kScenes[] = {
    {0, &BuildSplashScene}, {1, &BuildTutorialScene}, {2, &BuildMenuScene},
    {3, &BuildPslScene},    {4, &BuildIplScene},      {5, &BuildQuickPlayScene},
};
}  // namespace

void RegisterScenes(Engine& engine) {
  for (const SceneEntry& s : kScenes) {
    engine.RegisterScene(s.buildIndex, s.build);
  }
}

}  // namespace crease
