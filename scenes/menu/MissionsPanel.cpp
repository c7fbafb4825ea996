/*
 * Builds one row per mission under a content root and hands each row's widgets to a GameMission
 * component on that root. Row sizes are worked out once from the mission count, for the wide
 * layout and for the upright one, and the loop then places every row in both. The widgets start at
 * zero progress with the claim button disabled. A row's index ties everything together: it names
 * the row, sets its position and is what the button passes to ClaimMission, so it must match the
 * entry's place in the component's list.
 */
#include "scenes/menu/MissionsPanel.h"

#include <algorithm>
#include <string>

#include "game/GameAssets.h"
#include "game/records/GameMission.h"
#include "scenes/common/UprightLayout.h"
#include "scenes/menu/SidePanel.h"

namespace crease {

namespace {

using ui::Layout;
namespace palette = ui::palette;

constexpr Color kTrack = Color::Rgb(10, 34, 22, 230);

// A rectangle at `x` from the row's left edge, `y` above its middle.
Layout InRow(float x, float width, float height, float y = 0) {
  return {{0, 0.5f}, {0, 0.5f}, {x, y}, {width, height}, {0, 0.5f}};
}

// Upright a row is a card of two lines: the name and the progress above, the bar and the reward
// below, the claim button at the right across both.
constexpr float kUprightTop = 190;  // the first row's top edge
// An upper limit: the builder uses a smaller stride when the missions would not fit at this one.
constexpr float kUprightStride = 185;
constexpr float kUprightWidth = 1040;

// Joins the non-zero parts, so 500 coins and 1 gem give "500 Coins + 1 Gem", gems alone carry no
// plus sign, and a mission with neither gives an empty string.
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
  // Rows are at most 96 apart and close up when there are many. The empty case is split off to
  // avoid dividing by zero.
  const float stride =
      content.missions.empty() ? 0 : std::min(96.0f, available / static_cast<float>(content.missions.size()));
  const float height = stride * 0.88f;
  const float uprightStride = content.missions.empty()
                                  ? 0
                                  : std::min(kUprightStride, (kPortraitCanvasLeastHeight - kUprightTop - 40) /
                                                                 static_cast<float>(content.missions.size()));
  // With no missions this is negative, which is harmless because the loop that uses it never runs.
  const float uprightHeight = uprightStride - 14;
  const float line = uprightHeight * 0.22f;  // each line's middle, from the row's
  // Kept under twice the 0.22 offset so the two lines cannot overlap: at the full stride of 185
  // the row is 171 high, the lines sit about 37.6 from its middle and each is about 71.8 high.
  const float lineHeight = uprightHeight * 0.42f;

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
    ui::PlaceUpright(r, ui::UprightAt(0, kUprightTop + uprightStride * static_cast<float>(k),
                                      {kUprightWidth, uprightHeight}, {0.5f, 1}));
    // The text shrinks with the row once its height drops below 80.
    const int font = static_cast<int>(std::min(36.0f, height * 0.45f));

    Text* name =
        ui::MakeText(engine, r, "name", InRow(28, 440, height), mission.name, font, TextAnchor::MiddleLeft);
    name->bold = true;
    ui::PlaceUpright(name->gameObject(), InRow(28, 460, lineHeight, line));
    Image* track = ui::MakeImage(engine, r, "Track", InRow(490, 460, height * 0.36f), kTrack);
    ui::PlaceUpright(track->gameObject(), InRow(28, 450, lineHeight * 0.45f, -line));
    track->cornerRadius = 10;
    Image* bar = ui::MakeImage(engine, track->gameObject(), "image_bar", Layout::Fill(), palette::kAccent);
    bar->fillMethod = Image::FillMethod::Horizontal;
    bar->cornerRadius = 10;
    bar->SetFillAmount(0);
    Text* progress = ui::MakeText(engine, r, "targettext", InRow(970, 110, height), "0", font,
                                  TextAnchor::MiddleRight, palette::kAccent);
    progress->bold = true;
    ui::PlaceUpright(progress->gameObject(), InRow(500, 110, lineHeight, line));
    Text* target =
        ui::MakeText(engine, r, "Target", InRow(1085, 150, height), "/ " + std::to_string(mission.target),
                     font, TextAnchor::MiddleLeft, palette::kMuted);
    ui::PlaceUpright(target->gameObject(), InRow(620, 160, lineHeight, line));
    Text* reward = ui::MakeText(engine, r, "Reward", InRow(1240, 200, height), RewardText(mission), font - 4,
                                TextAnchor::MiddleLeft, palette::kText);
    ui::PlaceUpright(reward->gameObject(), InRow(500, 350, lineHeight, -line));
    Button* claim = ui::MakeLabelledButton(engine, r, "button", InRow(1450, 170, height * 0.8f), "buttontext",
                                           "Claim", palette::kButton, font);
    claim->interactable = false;
    ui::PlaceUpright(claim->gameObject(), InRow(866, 150, std::min(110.0f, uprightHeight * 0.7f)));

    // Filled by position, so the order here must follow the fields of the mission entry.
    game->missions.push_back({mission.name, bar, claim, mission.target, mission.progress, progress,
                              mission.coins, mission.gems,
                              claim->gameObject()->GetComponentInChildren<Text>(true)});
    const int index = static_cast<int>(k);
    // The index is captured by value because the loop variable is gone by the time of a click.
    claim->onClick.AddListener([game, index] { game->ClaimMission(index); });
  }

  return root;
}

}  // namespace crease
