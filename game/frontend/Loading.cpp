#include "game/frontend/Loading.h"

#include <charconv>

#include "engine/Engine.h"
#include "engine/Facades.h"
#include "engine/Log.h"
#include "engine/compat/Charconv.h"
#include "game/match/EventSystem.h"

namespace crease {

namespace {
constexpr int kMenuScene = 2;

// The amount with its fractional digits, the same on every locale ("37.28512").
std::string Percent(float amount) {
  char buf[32];
  const auto [end, ec] = compat::ToChars(buf, buf + sizeof buf, amount);
  return ec == std::errc{} ? std::string(buf, end) : std::string("0");
}
}  // namespace

void Loading::Update() {
  if (currentamount < 100) {
    currentamount += speed * static_cast<float>(Time::deltaTime());
    if (loading_text != nullptr) {
      loading_text->text = Percent(currentamount);
    }
    if (loadingbar != nullptr) {
      if (auto* bar = loadingbar->GetComponent<Image>()) {
        bar->SetFillAmount(currentamount / 100);
      }
    }
    return;
  }
  // Asked again every frame until the engine switches scenes at the frame's end.
  const int scene = EventSystem::ModeSceneValue;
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
