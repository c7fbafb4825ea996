// The gameplay scene's squad manager: the user's flag and eleven slot buttons, each with the
// player's role icon and name. Tapping two slots swaps their players.
#pragma once

#include "engine/Engine.h"

namespace crease {

// Fills the host panel `parent` (the scene's "ManagedPlayers" panel, with its own title and back
// button) with the content root "ManagedPlayers", which carries the ManagedPlayers component over
// the scene's controller (GameplayController::Instance, taken again when the panel opens if it was not there
// yet), the process's flags and the current season record. Slot k is the button "swaptab_k".
GameObject* BuildSquadManagerPanel(Engine& engine, GameObject* parent);

}  // namespace crease
