/*
 * Shows the trophy count from each mode's season record and colours the tab labels.
 */
#include "game/records/Trophies.h"

#include <string>

#include "game/records/ModeRecordsFetch.h"

namespace crease {

namespace {
void Show(Text* label, int count) {
  if (label != nullptr) {
    label->text = std::to_string(count);
  }
}
}  // namespace

void Trophies::Start() {
  if (currentModeData == nullptr) {
    return;
  }
  // Refreshes the three mode records but not gameData, and must come before the counts are read.
  FetchAllModeData(*currentModeData);
  Show(Psl, currentModeData->Psl.Trophies);
  Show(Ipl, currentModeData->Ipl.Trophies);
  Show(Quick, currentModeData->QuickMode.Trophies);
}

// A null label is skipped but still takes up its index. A number that matches no label turns them
// all cyan.
void Trophies::HighlightTab(int tab) {
  constexpr Color kCyan{0, 1, 1, 1};
  for (std::size_t i = 0; i < tabLabels.size(); ++i) {
    if (tabLabels[i] != nullptr) {
      tabLabels[i]->color = static_cast<int>(i) == tab ? Color::White() : kCyan;
    }
  }
}

}  // namespace crease
