/*
 * Lays the batting order out as a grid of tappable slots and puts one ManagedPlayers component in
 * charge of it. The build first gives that component its data sources and colours, then the flag
 * and hint, and last the lists it keeps per slot. The flag, the hint and the slots each get a wide
 * placement and an upright one. A tap goes from a slot's button straight to the component's
 * TapSlot with the slot's index.
 */
#include "scenes/gameplay/SquadManagerPanel.h"

#include <string>

#include "content/Content.h"
#include "game/GameAssets.h"
#include "game/frontend/ManagedPlayers.h"
#include "game/gameplay/GameplayController.h"
#include "scenes/common/UiBuilder.h"
#include "scenes/common/UprightLayout.h"

namespace crease {

namespace {

using ui::Indexed;
using ui::Layout;
namespace palette = ui::palette;

constexpr int kPerColumn = 6;
constexpr float kRowStride = 100;
constexpr Vec2 kSlotSize{640, 88};
// Upright: the flag and the hint side by side under the title, then the squad in one column
// (distances from the top of the screen).
constexpr float kUprightHead = 265;
constexpr float kUprightFirstSlot = 420;
constexpr float kUprightStride = 106;

// Anchor and pivot both sit at the middle of the left edge, so `x` is the distance from the slot's
// left edge to the child's. The children therefore keep their places when the slot widens from 640
// to 1000 upright. The widest reach is the name's, 168 + 450 = 618, which must stay within 640.
Layout InSlot(float x, Vec2 size) {
  return {{0, 0.5f}, {0, 0.5f}, {x, 0}, size, {0, 0.5f}};
}

}  // namespace

GameObject* BuildSquadManagerPanel(Engine& engine, GameObject* parent) {
  GameObject* root = ui::Node(engine, parent, "ManagedPlayers", Layout::Fill());
  auto* managed = root->AddComponent<ManagedPlayers>();
  GameAssets& assets = Assets();
  managed->teamFlags = &assets.teamsFlagFetch;
  managed->currentModeData = &assets.currentModeData;
  managed->controller = GameplayController::Instance;
  managed->idleColor = palette::kCard;
  // The chosen player in blue, so its white name stays readable; the ones it can swap with in green.
  managed->selectedColor = palette::kInfo;
  managed->candidateColor = palette::kButton;

  managed->flagImages.push_back(
      ui::MakeImage(engine, root, "Flagimages_0", Layout::Centered({-700, 160}, {240, 160}), Color::White()));
  managed->flagImages.back()->raycastTarget = false;
  ui::PlaceUpright(managed->flagImages.back()->gameObject(), ui::UprightAt(-400, kUprightHead, {210, 140}));
  auto* frame = managed->flagImages.back()->gameObject()->AddComponent<Outline>();
  frame->effectColor = Color::Rgb(0, 0, 0, 120);
  frame->effectDistance = 4;
  managed->editHint = "Tap a player, then another, to swap them in the batting order";
  managed->lockedHint = "The batting order is set until this innings is over";
  managed->hint = ui::MakeText(engine, root, "Hint", Layout::Centered({-700, -40}, {380, 160}),
                               managed->editHint, 32, TextAnchor::MiddleCenter, palette::kMuted);
  ui::PlaceUpright(managed->hint->gameObject(), ui::UprightAt(120, kUprightHead, {780, 150}));

  for (int k = 0; k < kSquadSize; ++k) {
    // The first six slots fill the left column and the rest the right: slot 7 gets x 520 and y 300
    // - 100 * (7 % 6) = 200.
    const float x = k < kPerColumn ? -180 : 520;
    const float y = 300 - kRowStride * static_cast<float>(k % kPerColumn);
    Image* slot = ui::MakeImage(engine, root, Indexed("swaptab", k), Layout::Centered({x, y}, kSlotSize),
                                palette::kCard);
    slot->cornerRadius = ui::style::kRowRadius;
    ui::PlaceUpright(
        slot->gameObject(),
        ui::UprightAt(0, kUprightFirstSlot + kUprightStride * static_cast<float>(k), {1000, 96}));
    auto* button = slot->gameObject()->AddComponent<Button>();
    button->targetGraphic = slot;
    GameObject* s = slot->gameObject();
    ui::MakeText(engine, s, "Number", InSlot(16, {56, 80}), std::to_string(k + 1), 34,
                 TextAnchor::MiddleRight, palette::kMuted);
    Image* icon =
        ui::MakeImage(engine, s, Indexed("playerstatimage", k), InSlot(88, {60, 60}), Color::White());
    // The icon lies over the button, so it leaves taps to the slot image beneath.
    icon->raycastTarget = false;
    Text* name = ui::MakeText(engine, s, Indexed("playernamestext", k), InSlot(168, {450, 80}), "", 38,
                              TextAnchor::MiddleLeft);
    name->singleLine = true;
    // These lists run in parallel: entry k of each must belong to slot k, so every pass adds
    // exactly one to each.
    managed->roleIcons.push_back(icon);
    managed->nameTexts.push_back(name);
    managed->slotImages.push_back(slot);
    managed->slotButtons.push_back(button);
    managed->slots.push_back({k, ManagedPlayers::SwapOption::None});
    // `k` is captured by value because the loop variable is gone by the time of a tap.
    button->onClick.AddListener([managed, k] { managed->TapSlot(k); });
  }
  return root;
}

}  // namespace crease
