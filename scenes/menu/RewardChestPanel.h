// The menu's chest panel: shows the spin wheel's prize and pays it on "Collect".
#pragma once

#include "engine/Engine.h"

namespace crease {

// Fills the host panel `parent` (the menu's "RewardChest" panel) with the content root
// "RewardChest", which carries ChestReward. Collecting pays through the wallet's slots (the menu
// scene needs an enabled PlayerPrefsData) and hides the host panel.
GameObject* BuildRewardChestPanel(Engine& engine, GameObject* parent);

}  // namespace crease
