#include "scenes/menu/SpinPanel.h"

#include <cmath>
#include <string>
#include <vector>

#include "content/sprites/Canvas.h"
#include "engine/ui/Sprite.h"
#include "game/frontend/ButtonSizeController.h"
#include "game/rewards/SpinPrize.h"
#include "game/rewards/SpinWheel.h"
#include "game/rewards/Timer.h"
#include "scenes/menu/SidePanel.h"

namespace crease {

namespace {

using ui::Layout;
namespace palette = ui::palette;

constexpr double kPi = 3.14159265358979323846;
constexpr int kWheelPixels = 512;
constexpr float kWheelSize = 640;

// The wheel: wedge i spans the angles i to i + 1 wedges counter-clockwise from the top, the way
// SegmentAt counts them.
Canvas WheelCanvas(int wedges) {
  const Pixel colours[] = {ToPixel(palette::kAccent), ToPixel(palette::kButton),
                           ToPixel(Color::Rgb(226, 92, 60)), ToPixel(Color::Rgb(52, 120, 196))};
  Canvas c(kWheelPixels, kWheelPixels);
  const CanvasPoint centre{kWheelPixels / 2.0, kWheelPixels / 2.0};
  const double radius = kWheelPixels / 2.0 - 6;
  c.FillDisc(centre, radius + 6, ToPixel(palette::kText));
  for (int i = 0; i < wedges; ++i) {
    std::vector<CanvasPoint> corners{centre};
    constexpr int kSteps = 16;
    for (int s = 0; s <= kSteps; ++s) {
      const double a = 2 * kPi * (i + static_cast<double>(s) / kSteps) / wedges;
      // Counter-clockwise from the top on screen; canvas rows run downwards.
      corners.push_back({centre.x - radius * std::sin(a), centre.y - radius * std::cos(a)});
    }
    c.FillPolygon(corners, colours[i % 4]);
  }
  c.FillDisc(centre, 40, ToPixel(palette::kText));
  return c;
}

const Sprite* WheelSprite(int wedges) {
  return Resources::AddPainted("Wheel", "Rewards/", kWheelPixels, kWheelPixels,
                               [wedges] { return WheelCanvas(wedges).ToSprite({}, {}).rgba; });
}

const Sprite* PointerSprite() {
  Canvas c(64, 64);
  c.FillPolygon({{4, 4}, {60, 4}, {32, 60}}, ToPixel(palette::kText));
  return Resources::Add(c.ToSprite("Pointer", "Rewards/"));
}

}  // namespace

GameObject* BuildSpinPanel(Engine& engine, GameObject* parent) {
  GameObject* root = ui::SideScreenContent(engine, parent, "Spin");
  auto* spin = root->AddComponent<SpinWheel>();
  auto* timer = root->AddComponent<Timer>();
  const std::vector<SpinPrize>& prizes = WheelPrizes();
  spin->segments = static_cast<int>(prizes.size());

  Image* wheel =
      ui::MakeImage(engine, root, "Spinner", Layout::Centered({-300, -40}, {kWheelSize, kWheelSize}),
                    Color::White(), WheelSprite(spin->segments));
  wheel->raycastTarget = false;
  spin->Spinner = &wheel->transform();
  // Each prize reads along its wedge's middle line, so neighbours never run into each other
  // however many wedges there are.
  for (int i = 0; i < spin->segments; ++i) {
    const double a = 2 * kPi * (i + 0.5) / spin->segments;
    const float r = kWheelSize * 0.3f;
    Text* label = ui::MakeText(
        engine, wheel->gameObject(), "Wedge_" + std::to_string(i),
        Layout::Centered({static_cast<float>(-r * std::sin(a)), static_cast<float>(r * std::cos(a))},
                         {kWheelSize * 0.32f, 50}),
        prizes[static_cast<std::size_t>(i)].label, 30, TextAnchor::MiddleCenter, Color::Rgb(20, 20, 20));
    label->bold = true;
    // On the left half the text reads inwards instead, so no prize is upside down.
    const double degrees = a * 180 / kPi;
    label->transform().localRotation =
        Quat::Euler(0, 0, static_cast<float>(degrees < 180 ? degrees - 90 : degrees + 90));
  }
  Image* pointer = ui::MakeImage(engine, root, "Pointer", Layout::Centered({-300, 300}, {72, 72}),
                                 palette::kText, PointerSprite());
  pointer->raycastTarget = false;

  ui::MakeCard(engine, root, "Card", Layout::Centered({460, -30}, {680, 640}));
  ui::MakeText(engine, root, "Hint", Layout::Centered({460, 200}, {600, 120}),
               "One free spin every six hours", 40, TextAnchor::MiddleCenter, palette::kMuted);
  Button* button = ui::MakeButton(engine, root, "button", Layout::Centered({460, 40}, {420, 120}), "SPIN",
                                  palette::kAccent, 56);
  auto* press = button->gameObject()->AddComponent<ButtonSizeController>();
  press->targetButton = button;
  press->Width = 400;
  press->Height = 112;
  Text* countdown = ui::MakeText(engine, root, "timertext", Layout::Centered({460, -80}, {420, 80}), "", 52,
                                 TextAnchor::MiddleCenter, palette::kAccent);
  countdown->bold = true;
  countdown->gameObject()->SetActive(false);
  Button* claim = ui::MakeButton(engine, root, "Claimbutton", Layout::Centered({460, -220}, {420, 110}),
                                 "CLAIM", palette::kButton, 48);
  claim->gameObject()->SetActive(false);

  spin->button = button;
  spin->claimButton = claim;
  timer->button = button;
  timer->timertext = countdown;

  // The spin button hides while the wheel turns; the wait starts when the prize is decided, in
  // the same frame, so a game closed mid-spin has spent nothing.
  button->onClick.AddListener([spin, button] {
    button->gameObject()->SetActive(false);
    spin->StartSpinner();
  });
  spin->SpinEnded.AddListener([timer](int) { timer->RewardClaimed(); });
  claim->onClick.AddListener([spin, &engine] {
    if (spin->ChestRewardPanel == nullptr) {
      spin->ChestRewardPanel = engine.Find("*/RewardChest");
    }
    spin->ClaimReward();
  });

  return root;
}

}  // namespace crease
