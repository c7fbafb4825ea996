#include "scenes/SceneTable.h"

#include <iterator>

#include "game/hub/Scenes.h"
#include "scenes/SplashScene.h"
#include "scenes/common/NoticeLayer.h"
#include "scenes/gameplay/GameplayScene.h"
#include "scenes/menu/MenuScene.h"
#include "scenes/tutorial/TutorialScene.h"

namespace crease {

namespace {

using Builder = void (*)(Engine&);

// The builder of each entry of the hub's scene table, in the table's order.
constexpr Builder kBuilders[] = {&BuildSplashScene, &BuildTutorialScene, &BuildMenuScene,
                                 &BuildPslScene,    &BuildIplScene,      &BuildQuickPlayScene};
static_assert(std::size(kBuilders) == std::size(kScenes), "one builder per scene of the table");

}  // namespace

void RegisterScenes(Engine& engine) {
  for (std::size_t i = 0; i < std::size(kScenes); ++i) {
    // Whichever scene a run starts in, the notice layer is there above it.
    engine.RegisterScene(kScenes[i].buildIndex, [build = kBuilders[i]](Engine& e) {
      build(e);
      EnsureNoticeLayer(e);
    });
  }
}

}  // namespace crease
