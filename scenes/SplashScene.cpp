#include "scenes/SplashScene.h"

#include "ads/AdObjects.h"
#include "game/frontend/SplashLoading.h"
#include "scenes/common/UiBuilder.h"

namespace crease {

namespace {
// Fills the bar in a little under the three seconds the screen is shown.
constexpr float kSplashSpeed = 36;
}  // namespace

void BuildSplashScene(Engine& engine) {
  using namespace ui;
  GameObject* canvas = Node(engine, nullptr, "Canvas", Layout::Fill());
  MakeImage(engine, canvas, "Background", Layout::Fill(), palette::kBackground);
  MakeText(engine, canvas, "Title", Layout::Centered({0, 140}, {1200, 220}), "CREASE", 180,
           TextAnchor::MiddleCenter, palette::kAccent)
      ->bold = true;
  MakeText(engine, canvas, "Tagline", Layout::Centered({0, 0}, {1200, 80}), "Dice cricket", 54,
           TextAnchor::MiddleCenter, palette::kMuted);
  Image* track =
      MakeImage(engine, canvas, "bar_track", Layout::Centered({0, -260}, {900, 36}), palette::kPanel);
  track->cornerRadius = 18;
  Image* fill = MakeImage(engine, track->gameObject(), "bar_fill_Img", Layout::Fill(), palette::kAccent);
  fill->fillMethod = Image::FillMethod::Horizontal;
  fill->cornerRadius = 18;
  fill->SetFillAmount(0);

  auto* splash = engine.CreateObject("splashloading", canvas)->AddComponent<SplashLoading>();
  splash->barFill = fill;
  splash->speed = kSplashSpeed;

  // The ad layer's objects live for the whole run; the splash scene can come round again (a
  // loading screen with no scene chosen returns here), so make them only once.
  if (engine.Find("PlatformAdapter") == nullptr) {
    BuildAdObjects(engine);
  }
}

}  // namespace crease
