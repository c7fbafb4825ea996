// The career statistics screen: the user's records of one mode at a time, chosen by tabs. Opening
// it the first time loads the records from the store and clears the new-record alert.
#pragma once

#include <optional>
#include <vector>

#include "engine/Component.h"
#include "engine/Slot.h"
#include "engine/ui/Graphic.h"
#include "game/records/PlayerRecords.h"

namespace crease {

class CareerStats : public Component {
 public:
  Text* Runsinseason = nullptr;
  Text* HighestRuns = nullptr;
  Text* TeamHighscore = nullptr;
  Text* TeamLowestScore = nullptr;
  Text* WicketsinSeason = nullptr;
  Text* BestFigure = nullptr;
  Text* MostSixes = nullptr;
  Text* MostFours = nullptr;
  Text* MostWins = nullptr;
  std::vector<Text*> tabLabels;  // the tab labels, white when selected, cyan otherwise
  PlayerRecords* careerRecords = nullptr;
  Event<> Opened;  // after the first opening's load: the scene picks the tab shown first

  void Start() override;

  void ShowQuickStats();
  void ShowIplStats();
  void ShowPslStats();
  void HighlightTab(int tab);

 private:
  // A mode with no readable record shows zeros rather than the last tab's figures.
  void Fill(const std::optional<PlayerStats>& record);
};

}  // namespace crease
