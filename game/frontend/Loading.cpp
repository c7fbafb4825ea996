#include "game/frontend/Loading.h"

#include <string>

#include "engine/Engine.h"
#include "engine/Facades.h"
#include "engine/Log.h"
#include "game/hub/EventSystem.h"
#include "game/hub/Scenes.h"

namespace crease {

namespace {

// A whole percentage ("65%"): the fractional digits of the count mean nothing to a player, and the
// label never reads past 100.
std::string Percent(float amount) {
  const int whole = amount >= 100 ? 100 : amount <= 0 ? 0 : static_cast<int>(amount);
  return std::to_string(whole) + "%";
}
}  // namespace

void Loading::Update() {
  if (shownPercent < 100) {
    shownPercent += speed * static_cast<float>(Time::deltaTime());
    if (loadingText != nullptr) {
      loadingText->text = Percent(shownPercent);
    }
    if (loadingBar != nullptr) {
      if (auto* bar = loadingBar->GetComponent<Image>()) {
        bar->SetFillAmount(shownPercent / 100);
      }
    }
    return;
  }
  // Asked again every frame until the engine switches scenes at the frame's end.
  const int scene = EventSystem::ModeSceneIndex;
  if (engine().HasScene(scene)) {
    SceneManager::LoadScene(scene);
    return;
  }
  if (!reportedMissingScene_) {
    reportedMissingScene_ = true;
    Log("Loading: no scene has build index ", scene, "; back to the menu");
  }
  SceneManager::LoadScene(kMenuScene);
}

}  // namespace crease
