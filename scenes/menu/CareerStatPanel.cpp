/*
 * Builds the career screen's content from two constant tables, one for the mode tabs and one for
 * the record lines. The builder adds the CareerStats component to the root first, then stores in
 * it the Text objects it creates, so the component ends up holding the labels it writes to. After
 * that, control runs through listeners: a tab tap or the Opened event calls one of the Show
 * methods and then marks the matching tab. Tabs, card and lines get a landscape layout when
 * created and an upright one through PlaceUpright.
 */
#include "scenes/menu/CareerStatPanel.h"

#include <array>
#include <string>

#include "game/GameAssets.h"
#include "game/frontend/CareerStats.h"
#include "game/hub/Scenes.h"
#include "scenes/common/UprightLayout.h"
#include "scenes/menu/SidePanel.h"

namespace crease {

namespace {

using ui::Layout;
namespace palette = ui::palette;

// A tab's place in the table is also the index given to HighlightTab and its place in tabLabels,
// so the three stay in step by order alone.
struct Tab {
  const char* button;
  const char* label;
  void (CareerStats::*fill)();
};

// Entry i is centred at (i - 1) * 420, giving -420, 0 and 420, which suits exactly three tabs. Psl
// has to stay first, because Opened pairs ShowPslStats with index 0.
constexpr std::array<Tab, 3> kTabs{{
    {"PslTab", kPslTitle, &CareerStats::ShowPslStats},
    {"IplTab", kIplTitle, &CareerStats::ShowIplStats},
    {"QuickTab", kQuickTitle, &CareerStats::ShowQuickStats},
}};

// Ties a line to the CareerStats member that will hold its value label; the member is set by the
// builder's loop.
struct Row {
  const char* field;
  const char* caption;
  Text* CareerStats::*label;
};

constexpr std::array<Row, 9> kRows{{
    {"Runsinseason", "Runs in a season", &CareerStats::Runsinseason},
    {"HighestRuns", "Highest score", &CareerStats::HighestRuns},
    {"TeamHighscore", "Team's highest total", &CareerStats::TeamHighscore},
    {"TeamLowestScore", "Team's lowest total", &CareerStats::TeamLowestScore},
    {"WicketsinSeason", "Wickets in a season", &CareerStats::WicketsinSeason},
    {"BestFigure", "Best bowling", &CareerStats::BestFigure},
    {"MostSixes", "Sixes", &CareerStats::MostSixes},
    {"MostFours", "Fours", &CareerStats::MostFours},
    {"MostWins", "Most wins in a season", &CareerStats::MostWins},
}};

// Nine lines take 9 * 66 = 594 of the card's 640; upright they take 9 * 136 = 1224, and the card
// adds 40.
constexpr float kRowStride = 66;
// Upright the records take the screen's width and taller lines.
constexpr float kUprightStride = 136;
constexpr float kUprightTop = 330;  // the card's top edge, under the tabs

}  // namespace

GameObject* BuildCareerStatPanel(Engine& engine, GameObject* parent) {
  GameObject* root = ui::SideScreenContent(engine, parent, "CareerStat");
  auto* stats = root->AddComponent<CareerStats>();
  stats->careerRecords = &Assets().playerRecords;

  for (std::size_t i = 0; i < kTabs.size(); ++i) {
    const Tab& tab = kTabs[i];
    Button* button = ui::MakeLabelledButton(
        engine, root, tab.button, Layout::Centered({(static_cast<float>(i) - 1) * 420, 280}, {380, 90}),
        "TextTap_" + std::to_string(i), tab.label, palette::kSecondary, 40);
    stats->tabLabels.push_back(button->gameObject()->GetComponentInChildren<Text>(true));
    // A league's name stays on one line, smaller if a narrow upright tab needs it.
    stats->tabLabels.back()->singleLine = true;
    ui::PlaceUpright(button->gameObject(), ui::UprightAt((static_cast<float>(i) - 1) * 350, 250, {340, 110}));
    const int value = static_cast<int>(i);
    // The method pointer and the index are captured by value, since the tap comes long after the
    // loop has ended.
    button->onClick.AddListener([stats, fill = tab.fill, value] {
      (stats->*fill)();
      stats->HighlightTab(value);
    });
  }
  stats->Opened.AddListener([stats] {
    stats->ShowPslStats();
    stats->HighlightTab(0);
  });

  Image* card = ui::MakeCard(engine, root, "Records", Layout::Centered({0, -130}, {1200, 640}));
  const float uprightHeight = kUprightStride * static_cast<float>(kRows.size()) + 40;
  ui::PlaceUpright(card->gameObject(), ui::UprightAt(0, kUprightTop, {1040, uprightHeight}, {0.5f, 1}));
  for (std::size_t k = 0; k < kRows.size(); ++k) {
    const Row& row = kRows[k];
    // Counts down from the top line: k = 0 gives 264, k = 4 gives 0 and k = 8 gives -264. The 264
    // is written for nine lines, while the upright value follows the table's size: 544 down to
    // -544.
    const float y = 264 - kRowStride * static_cast<float>(k);
    const float uprightY =
        (static_cast<float>(kRows.size()) - 1) / 2 * kUprightStride - kUprightStride * static_cast<float>(k);
    // Every other line on a lighter band, so a caption is easy to follow to its number.
    if (k % 2 == 0) {
      Image* band =
          ui::MakeImage(engine, card->gameObject(), "Band_" + std::to_string(k),
                        Layout::Centered({0, y}, {1140, kRowStride - 6}), Color::Rgb(255, 255, 255, 14));
      band->cornerRadius = ui::style::kRowRadius;
      band->raycastTarget = false;
      ui::PlaceUpright(band->gameObject(), Layout::Centered({0, uprightY}, {1000, kUprightStride - 8}));
    }
    Text* caption = ui::MakeText(engine, card->gameObject(), std::string(row.field) + "Caption",
                                 Layout::Centered({-230, y}, {640, 60}), row.caption, 38,
                                 TextAnchor::MiddleLeft, palette::kMuted);
    ui::PlaceUpright(caption->gameObject(), Layout::Centered({-180, uprightY}, {600, 70}));
    // The dot binds before ->*, so this assigns the member that the row names. Using that member
    // afterwards needs the parentheses seen below.
    stats->*row.label =
        ui::MakeText(engine, card->gameObject(), row.field, Layout::Centered({330, y}, {320, 60}), "0", 40,
                     TextAnchor::MiddleRight, palette::kText);
    (stats->*row.label)->bold = true;
    ui::PlaceUpright((stats->*row.label)->gameObject(), Layout::Centered({310, uprightY}, {340, 70}));
  }

  return root;
}

}  // namespace crease
