#include "game/frontend/splashloading.h"

#include "engine/Facades.h"

namespace crease {

namespace {
constexpr int kTutorialScene = 1;
constexpr int kMenuScene = 2;
}  // namespace

void splashloading::Start() {
  Invoke("menuscene", 3.0, [this] { menuscene(); });
}

void splashloading::Update() {
  if (currentamount < 100) {
    currentamount += speed * static_cast<float>(Time::deltaTime());
    if (bar_fill_Img != nullptr) {
      bar_fill_Img->SetFillAmount(currentamount / 100);
    }
  }
}

void splashloading::menuscene() {
  // Only the key's presence matters: the tutorial is offered once, on the very first run.
  if (PlayerPrefs::HasKey("GameTutorial")) {
    SceneManager::LoadScene(kMenuScene);
  } else {
    PlayerPrefs::SetInt("GameTutorial", 1);
    SceneManager::LoadScene(kTutorialScene);
  }
}

}  // namespace crease
