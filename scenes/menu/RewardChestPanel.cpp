#include "scenes/menu/RewardChestPanel.h"

#include "content/sprites/Canvas.h"
#include "engine/ui/Sprite.h"
#include "game/rewards/ChestReward.h"
#include "scenes/menu/SidePanel.h"

namespace crease {

namespace {

using ui::Layout;
namespace palette = ui::palette;

// A closed chest: a wooden box with a lid line and a gold clasp.
const Sprite* ChestSprite() {
  Canvas c(256, 200);
  const Pixel wood = ToPixel(Color::Rgb(134, 84, 40));
  const Pixel dark = ToPixel(Color::Rgb(84, 50, 22));
  const Pixel gold = ToPixel(palette::kAccent);
  c.FillRect(8, 40, 248, 192, wood);
  c.FillRect(8, 84, 248, 96, dark);
  c.FillRect(8, 40, 24, 192, dark);
  c.FillRect(232, 40, 248, 192, dark);
  c.FillRect(108, 72, 148, 124, gold);
  return Resources::Add(c.ToSprite("Chest", "Rewards/"));
}

}  // namespace

GameObject* BuildRewardChestPanel(Engine& engine, GameObject* parent) {
  GameObject* root = ui::SideScreenContent(engine, parent, "RewardChest");
  auto* chest = root->AddComponent<ChestReward>();
  chest->panel = parent;

  ui::MakeImage(engine, root, "Chest", Layout::Centered({0, 120}, {420, 328}), Color::White(), ChestSprite())
      ->raycastTarget = false;
  chest->Prizetext = ui::MakeText(engine, root, "Prizetext", Layout::Centered({0, -130}, {1200, 100}), "", 60,
                                  TextAnchor::MiddleCenter, palette::kAccent);
  chest->Prizetext->bold = true;
  chest->Collectbutton =
      ui::MakeButton(engine, root, "Collectbutton", Layout::Centered({0, -300}, {460, 120}), "COLLECT",
                     palette::kButton, 52);
  chest->Collectbutton->onClick.AddListener([chest] { chest->Collect(); });

  return root;
}

}  // namespace crease
