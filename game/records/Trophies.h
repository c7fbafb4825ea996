// The trophies screen: finals won in each mode, and the tab labels' highlight.
#pragma once

#include <vector>

#include "engine/Component.h"
#include "engine/ui/Graphic.h"
#include "game/records/CurrentModeData.h"

namespace crease {

class Trophies : public Component {
 public:
  Text* Ipl = nullptr;
  Text* Psl = nullptr;
  Text* Quick = nullptr;
  std::vector<Text*> tabLabels;  // the tab labels
  CurrentModeData* currentModeData = nullptr;

  // Reloads the three mode records and shows their trophy counts.
  void Start() override;
  // Tab `tab` white, every other tab cyan.
  void HighlightTab(int tab);
};

}  // namespace crease
