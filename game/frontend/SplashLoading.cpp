#include "game/frontend/SplashLoading.h"

#include "engine/Facades.h"
#include "game/hub/PrefKeys.h"
#include "game/hub/Scenes.h"

namespace crease {

namespace {}  // namespace

void SplashLoading::Start() {
  Invoke("menuscene", 3.0, [this] { LeaveSplash(); });
}

void SplashLoading::Update() {
  if (shownPercent < 100) {
    shownPercent += speed * static_cast<float>(Time::deltaTime());
    if (barFill != nullptr) {
      barFill->SetFillAmount(shownPercent / 100);
    }
  }
}

void SplashLoading::LeaveSplash() {
  // Only the key's presence matters: the tutorial is offered once, on the very first run.
  if (PlayerPrefs::HasKey(prefkeys::kTutorialSeen)) {
    SceneManager::LoadScene(kMenuScene);
  } else {
    PlayerPrefs::SetInt(prefkeys::kTutorialSeen, 1);
    SceneManager::LoadScene(kTutorialScene);
  }
}

}  // namespace crease
