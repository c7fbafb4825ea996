/*
 * Shows one mode's career record in a set of labels. Start fetches the records and clears the
 * alert before it raises Opened, so a listener can show a tab at once. The Show methods hand their
 * record to Fill, while HighlightTab changes only the tab colours.
 */
#include "game/frontend/CareerStats.h"

#include <string>

#include "engine/Facades.h"
#include "game/hub/PrefKeys.h"
#include "game/records/AlertFlags.h"

namespace crease {

namespace {
constexpr Color kSelectedTab = Color::White();
constexpr Color kOtherTab{0, 1, 1, 1};  // cyan
}  // namespace

void CareerStats::Start() {
  if (careerRecords != nullptr) {
    careerRecords->FetchData();
  }
  // The new-record badge has been seen once this screen opens. A scene without the alerts
  // component still clears it.
  if (AlertFlags::Instance != nullptr) {
    AlertFlags::Instance->DeleteData(prefkeys::kRecordAlert);
  } else if (PlayerPrefs::HasKey(prefkeys::kRecordAlert)) {
    PlayerPrefs::DeleteKey(prefkeys::kRecordAlert);
  }
  Opened.Invoke();
}

void CareerStats::ShowQuickStats() {
  // The conditional yields a temporary that lives until Fill returns, so binding it to a reference
  // is fine.
  Fill(careerRecords != nullptr ? careerRecords->quickPlayStats : std::nullopt);
}

void CareerStats::ShowIplStats() {
  Fill(careerRecords != nullptr ? careerRecords->iplStats : std::nullopt);
}

void CareerStats::ShowPslStats() {
  Fill(careerRecords != nullptr ? careerRecords->pslStats : std::nullopt);
}

void CareerStats::Fill(const std::optional<PlayerStats>& record) {
  // BestFigure is text, so its zero must be spelled out; the other fields keep the defaults of
  // PlayerStats.
  static const PlayerStats kNone{.BestFigure = "0/0"};
  const PlayerStats& s = record ? *record : kNone;
  const std::pair<Text*, std::string> rows[] = {
      {Runsinseason, std::to_string(s.Runsinseason)},
      {HighestRuns, std::to_string(s.HighestRuns)},
      {TeamHighscore, std::to_string(s.TeamHighscore)},
      {TeamLowestScore, std::to_string(s.TeamLowestScore)},
      {WicketsinSeason, std::to_string(s.WicketsinSeason)},
      {BestFigure, s.BestFigure},
      {MostSixes, std::to_string(s.MostSixes)},
      {MostFours, std::to_string(s.MostFours)},
      {MostWins, std::to_string(s.MostWins)},
  };
  for (const auto& [label, text] : rows) {
    // A label the scene has not set is skipped and the rest are still filled.
    if (label != nullptr) {
      label->text = text;
    }
  }
}

void CareerStats::HighlightTab(int tab) {
  for (std::size_t i = 0; i < tabLabels.size(); ++i) {
    if (tabLabels[i] != nullptr) {
      // A tab number outside the row, such as -1, leaves every label cyan.
      tabLabels[i]->color = static_cast<int>(i) == tab ? kSelectedTab : kOtherTab;
    }
  }
}

}  // namespace crease
