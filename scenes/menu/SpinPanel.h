// The menu's spin wheel panel: the wheel with its eight prizes, the pointer, the spin button that
// a six-hour wait locks after every spin, the countdown, and the claim button that opens the chest.
#pragma once

#include "engine/Engine.h"

namespace crease {

// Fills the host panel `parent` (the menu's "Spin" panel) with the content root "Spin", which
// carries SpinWheel and Timer. The claim button opens the first object named "RewardChest" (the
// menu's chest panel), found when it is first tapped, so the panels may be built in any order.
GameObject* BuildSpinPanel(Engine& engine, GameObject* parent);

}  // namespace crease
