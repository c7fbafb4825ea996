#include "scenes/SceneTable.h"

#include "scenes/SplashScene.h"

namespace crease {

namespace {
struct SceneEntry {
  int buildIndex;
  void (*build)(Engine&);
};

constexpr SceneEntry kScenes[] = {
    {0, &BuildSplashScene},
};
}  // namespace

void RegisterScenes(Engine& engine) {
  for (const SceneEntry& s : kScenes) {
    engine.RegisterScene(s.buildIndex, s.build);
  }
}

}  // namespace crease
