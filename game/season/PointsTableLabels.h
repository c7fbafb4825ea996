// The points table's interface: one entry per table row in each array, set by the scene.
#pragma once

#include <vector>

#include "engine/GameObject.h"
#include "engine/ui/Graphic.h"

namespace crease {

struct PointsTableLabels {
  std::vector<Text*> matchtext;
  std::vector<Text*> wontext;
  std::vector<Text*> pointtext;
  std::vector<Text*> losstext;
  std::vector<Text*> teamtext;
  std::vector<Image*> Flag;
  std::vector<GameObject*> highlightedrow;  // each carries the Image that is tinted for the user's row
  Text* editiontext = nullptr;              // the season number
  Text* Myteamtext = nullptr;
  Text* statusmatch = nullptr;  // "Final" or "Not qualify!" once the league is over
};

}  // namespace crease
