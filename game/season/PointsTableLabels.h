// The points table's interface: one entry per table row in each array, set by the scene.
#pragma once

#include <vector>

#include "engine/GameObject.h"
#include "engine/ui/Graphic.h"

namespace crease {

struct PointsTableLabels {
  std::vector<Text*> matchText;
  std::vector<Text*> wonText;
  std::vector<Text*> pointText;
  std::vector<Text*> lossText;
  std::vector<Text*> teamText;
  std::vector<Image*> Flag;
  std::vector<GameObject*> highlightedRow;  // each carries the Image that is tinted for the user's row
  Text* editionText = nullptr;              // the season number
  Text* myTeamText = nullptr;
  Text* finalStatusText = nullptr;  // "Final" or "Not qualify!" once the league is over
};

}  // namespace crease
