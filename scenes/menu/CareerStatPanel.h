// The menu's career statistics panel: one tab per mode and the nine records of the chosen one.
#pragma once

#include "engine/Engine.h"

namespace crease {

// Fills the host panel `parent` (the menu's "CareerStat" panel) with the content root
// "CareerStat", whose CareerStats reads the process's career records. Opening shows the Psl tab.
GameObject* BuildCareerStatPanel(Engine& engine, GameObject* parent);

}  // namespace crease
