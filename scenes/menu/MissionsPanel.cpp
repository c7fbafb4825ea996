#include "scenes/menu/MissionsPanel.h"

#include <algorithm>
#include <string>

#include "game/GameAssets.h"
#include "game/records/GameMission.h"
#include "scenes/menu/SidePanel.h"

namespace crease {

namespace {

using ui::Layout;
namespace palette = ui::palette;

constexpr Color kTrack = Color::Rgb(10, 34, 22, 230);

// A rectangle at `x` from the row's left edge, vertically centred.
Layout InRow(float x, float width, float height) {
  return {{0, 0.5f}, {0, 0.5f}, {x, 0}, {width, height}, {0, 0.5f}};
}

std::string RewardText(const MissionContent& m) {
  std::string text;
  if (m.coins > 0) {
    text = std::to_string(m.coins) + " Coins";
  }
  if (m.gems > 0) {
    text += (text.empty() ? "" : " + ") + std::to_string(m.gems) + (m.gems == 1 ? " Gem" : " Gems");
  }
  return text;
}

}  // namespace

GameObject* BuildMissionsPanel(Engine& engine, GameObject* parent) {
  return BuildMissionsPanel(engine, parent, MenuData());
}

GameObject* BuildMissionsPanel(Engine& engine, GameObject* parent, const MenuContent& content) {
  GameObject* root = ui::SideScreenContent(engine, parent, "Missions");
  auto* game = root->AddComponent<GameMission>();
  game->playerRecords = &Assets().playerRecords;

  // Rows fill the space under the title whatever the number of missions.
  const float top = ui::kTitleStrip;
  const float available = 1080 - top - 30;
  const float stride =
      content.missions.empty() ? 0 : std::min(96.0f, available / static_cast<float>(content.missions.size()));
  const float height = stride * 0.88f;

  for (std::size_t k = 0; k < content.missions.size(); ++k) {
    const MissionContent& mission = content.missions[k];
    Image* row = ui::MakeImage(
        engine, root, "missions_" + std::to_string(k),
        {{0.5f, 1}, {0.5f, 1}, {0, -top - stride * static_cast<float>(k)}, {1640, height}, {0.5f, 1}},
        palette::kCard);
    row->cornerRadius = ui::style::kRowRadius;
    auto* rim = row->gameObject()->AddComponent<Outline>();
    rim->effectColor = palette::kCardEdge;
    rim->effectDistance = 2;
    GameObject* r = row->gameObject();
    const int font = static_cast<int>(std::min(36.0f, height * 0.45f));

    ui::MakeText(engine, r, "name", InRow(28, 440, height), mission.name, font, TextAnchor::MiddleLeft)
        ->bold = true;
    Image* track = ui::MakeImage(engine, r, "Track", InRow(490, 460, height * 0.36f), kTrack);
    track->cornerRadius = 10;
    Image* bar = ui::MakeImage(engine, track->gameObject(), "image_bar", Layout::Fill(), palette::kAccent);
    bar->fillMethod = Image::FillMethod::Horizontal;
    bar->cornerRadius = 10;
    bar->SetFillAmount(0);
    Text* progress = ui::MakeText(engine, r, "targettext", InRow(970, 110, height), "0", font,
                                  TextAnchor::MiddleRight, palette::kAccent);
    progress->bold = true;
    ui::MakeText(engine, r, "Target", InRow(1085, 150, height), "/ " + std::to_string(mission.target), font,
                 TextAnchor::MiddleLeft, palette::kMuted);
    ui::MakeText(engine, r, "Reward", InRow(1240, 200, height), RewardText(mission), font - 4,
                 TextAnchor::MiddleLeft, palette::kText);
    Button* claim = ui::MakeLabelledButton(engine, r, "button", InRow(1450, 170, height * 0.8f), "buttontext",
                                           "Claim", palette::kButton, font);
    claim->interactable = false;

    game->missions.push_back({mission.name, bar, claim, mission.target, mission.progress, progress,
                              mission.coins, mission.gems,
                              claim->gameObject()->GetComponentInChildren<Text>(true)});
    const int index = static_cast<int>(k);
    claim->onClick.AddListener([game, index] { game->ClaimMission(index); });
  }

  return root;
}

}  // namespace crease
