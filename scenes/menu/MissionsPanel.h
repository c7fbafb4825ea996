// The menu's missions panel: one row per authored mission with its progress bar, progress
// number, target and reward, and a claim button usable once the goal is reached.
#pragma once

#include "content/MenuContent.h"
#include "engine/Engine.h"

namespace crease {

// Fills the host panel `parent` (the menu's "Missions" panel) with the content root "Missions",
// one row per mission of the process's menu content ("missions_k"); its GameMission reads the
// process's career records and pays claims through the wallet's slots.
GameObject* BuildMissionsPanel(Engine& engine, GameObject* parent);
GameObject* BuildMissionsPanel(Engine& engine, GameObject* parent, const MenuContent& content);

}  // namespace crease
