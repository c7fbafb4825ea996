#include "scenes/menu/RewardChestPanel.h"

#include <cmath>
#include <vector>

#include "content/sprites/Canvas.h"
#include "engine/ui/Sprite.h"
#include "game/rewards/ChestReward.h"
#include "scenes/common/UprightLayout.h"
#include "scenes/menu/SidePanel.h"

namespace crease {

namespace {

using ui::Layout;
namespace palette = ui::palette;

// A closed chest: a domed lid over a planked box, gold bands and a clasp with its keyhole, each
// shape drawn over a darker copy of itself for the outline.
Canvas ChestCanvas() {
  constexpr double kPi = 3.14159265358979323846;
  Canvas c(512, 400);
  const Pixel outline = ToPixel(Color::Rgb(52, 30, 12));
  const Pixel wood = ToPixel(Color::Rgb(150, 92, 44));
  const Pixel woodLight = ToPixel(Color::Rgb(178, 116, 58));
  const Pixel plank = ToPixel(Color::Rgb(112, 66, 30));
  const Pixel gold = ToPixel(palette::kAccent);
  const Pixel goldDark = ToPixel(Color::Rgb(190, 132, 20));
  // The lid: half an ellipse over the box.
  auto dome = [](double inset) {
    std::vector<CanvasPoint> corners;
    constexpr int kSteps = 32;
    for (int k = 0; k <= kSteps; ++k) {
      const double a = kPi * k / kSteps;
      corners.push_back({256 - (216 - inset) * std::cos(a), 176 - (136 - inset) * std::sin(a)});
    }
    return corners;
  };
  c.FillPolygon(dome(-8), outline);
  c.FillRect(32, 168, 480, 392, outline);
  c.FillPolygon(dome(0), woodLight);
  c.FillRect(40, 176, 472, 384, wood);
  for (double x : {148.0, 256.0, 364.0}) {
    c.FillRect(x - 3, 186, x + 3, 376, plank);
  }
  // The seam between the lid and the box.
  c.FillRect(32, 164, 480, 188, outline);
  c.FillRect(40, 168, 472, 182, goldDark);
  // Bands over the lid and down the box.
  for (double x : {96.0, 416.0}) {
    c.FillRect(x - 22, 52, x + 22, 392, outline);
    c.FillRect(x - 16, 58, x + 16, 384, gold);
    c.FillRect(x - 16, 58, x - 8, 384, goldDark);
  }
  // The clasp and its keyhole.
  c.FillRect(218, 140, 294, 250, outline);
  c.FillRect(224, 146, 288, 244, gold);
  c.FillDisc({256, 186}, 12, outline);
  c.FillRect(251, 186, 261, 222, outline);
  return c;
}

const Sprite* ChestSprite() {
  if (const Sprite* made = Resources::Load("Rewards/Chest")) {
    return made;
  }
  return Resources::AddPainted("Chest", "Rewards/", 512, 400,
                               [] { return ChestCanvas().ToSprite({}, {}).rgba; });
}

}  // namespace

GameObject* BuildRewardChestPanel(Engine& engine, GameObject* parent) {
  GameObject* root = ui::SideScreenContent(engine, parent, "RewardChest");
  auto* chest = root->AddComponent<ChestReward>();
  chest->panel = parent;

  Image* card = ui::MakeCard(engine, root, "Card", Layout::Centered({0, -30}, {1100, 700}));
  Image* picture = ui::MakeImage(engine, root, "Chest", Layout::Centered({0, 120}, {400, 312}),
                                 Color::White(), ChestSprite());
  picture->raycastTarget = false;
  chest->PrizeText = ui::MakeText(engine, root, "Prizetext", Layout::Centered({0, -130}, {1200, 100}), "", 60,
                                  TextAnchor::MiddleCenter, palette::kAccent);
  chest->PrizeText->bold = true;
  chest->CollectButton =
      ui::MakeButton(engine, root, "Collectbutton", Layout::Centered({0, -300}, {460, 120}), "COLLECT",
                     palette::kButton, 52);
  // Upright: a card across the width, the chest larger, a thumb-sized COLLECT.
  ui::PlaceUpright(card->gameObject(), Layout::Centered({0, -20}, {1040, 980}));
  ui::PlaceUpright(picture->gameObject(), Layout::Centered({0, 200}, {560, 437}));
  ui::PlaceUpright(chest->PrizeText->gameObject(), Layout::Centered({0, -110}, {980, 110}));
  ui::PlaceUpright(chest->CollectButton->gameObject(), Layout::Centered({0, -330}, {760, 150}));
  chest->CollectButton->onClick.AddListener([chest] { chest->Collect(); });

  return root;
}

}  // namespace crease
