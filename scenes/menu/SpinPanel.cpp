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
#include "scenes/common/UprightLayout.h"
#include "scenes/menu/SidePanel.h"

namespace crease {

namespace {

using ui::Layout;
namespace palette = ui::palette;

constexpr double kPi = 3.14159265358979323846;
constexpr int kWheelPixels = 512;
constexpr float kWheelSize = 640;
// Upright: the wheel across most of the width under the pointer, the card with the buttons under
// it (distances from the top of the screen).
constexpr float kUprightWheel = 800;
constexpr float kUprightWheelTop = 260;
constexpr float kUprightCardTop = kUprightWheelTop + kUprightWheel + 40;

// What lies on the upright card moves with it on a taller screen: `below` its top edge.
Layout OnUprightCard(float below, Vec2 size) {
  Layout layout = ui::UprightAt(0, kUprightCardTop, size);
  layout.position.y = -below;
  return layout;
}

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
  ui::PlaceUpright(wheel->gameObject(),
                   ui::UprightAt(0, kUprightWheelTop, {kUprightWheel, kUprightWheel}, {0.5f, 1}));
  spin->Spinner = &wheel->transform();
  // Each prize reads along its wedge's middle line, so neighbours never run into each other
  // however many wedges there are.
  for (int i = 0; i < spin->segments; ++i) {
    const double a = 2 * kPi * (i + 0.5) / spin->segments;
    const auto along = [a](float wheel) {
      const float r = wheel * 0.3f;
      return Layout::Centered({static_cast<float>(-r * std::sin(a)), static_cast<float>(r * std::cos(a))},
                              {wheel * 0.32f, 50});
    };
    Text* label = ui::MakeText(engine, wheel->gameObject(), "Wedge_" + std::to_string(i), along(kWheelSize),
                               prizes[static_cast<std::size_t>(i)].label, 30, TextAnchor::MiddleCenter,
                               Color::Rgb(20, 20, 20));
    label->bold = true;
    ui::PlaceUpright(label->gameObject(), along(kUprightWheel));
    // On the left half the text reads inwards instead, so no prize is upside down.
    const double degrees = a * 180 / kPi;
    label->transform().localRotation =
        Quat::Euler(0, 0, static_cast<float>(degrees < 180 ? degrees - 90 : degrees + 90));
  }
  Image* pointer = ui::MakeImage(engine, root, "Pointer", Layout::Centered({-300, 300}, {72, 72}),
                                 palette::kText, PointerSprite());
  pointer->raycastTarget = false;
  ui::PlaceUpright(pointer->gameObject(), ui::UprightAt(0, kUprightWheelTop, {72, 72}, {0.5f, 0}));

  Image* card = ui::MakeCard(engine, root, "Card", Layout::Centered({460, -30}, {680, 640}));
  ui::PlaceUpright(card->gameObject(), ui::UprightAt(0, kUprightCardTop, {1040, 540}, {0.5f, 1}));
  Text* hint = ui::MakeText(engine, root, "Hint", Layout::Centered({460, 200}, {600, 120}),
                            "One free spin every six hours", 40, TextAnchor::MiddleCenter, palette::kMuted);
  ui::PlaceUpright(hint->gameObject(), OnUprightCard(70, {980, 80}));
  Button* button = ui::MakeButton(engine, root, "button", Layout::Centered({460, 40}, {420, 120}), "SPIN",
                                  palette::kAccent, 56);
  ui::PlaceUpright(button->gameObject(), OnUprightCard(200, {700, 140}));
  auto* press = button->gameObject()->AddComponent<ButtonSizeController>();
  press->targetButton = button;
  press->Width = 400;
  press->Height = 112;
  Text* countdown = ui::MakeText(engine, root, "timertext", Layout::Centered({460, -80}, {420, 80}), "", 52,
                                 TextAnchor::MiddleCenter, palette::kAccent);
  countdown->bold = true;
  countdown->gameObject()->SetActive(false);
  ui::PlaceUpright(countdown->gameObject(), OnUprightCard(320, {600, 80}));
  Button* claim = ui::MakeButton(engine, root, "Claimbutton", Layout::Centered({460, -220}, {420, 110}),
                                 "CLAIM", palette::kButton, 48);
  claim->gameObject()->SetActive(false);
  ui::PlaceUpright(claim->gameObject(), OnUprightCard(440, {700, 130}));

  spin->button = button;
  spin->claimButton = claim;
  timer->button = button;
  timer->timerText = countdown;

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
