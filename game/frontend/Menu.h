// One panel of the menu scene, as the menu controller lists them.
#pragma once

#include <string>

#include "engine/GameObject.h"
#include "game/frontend/MenuPanels.h"

namespace crease {

struct Menu {
  std::string Name;                 // for logs; the builder uses the kind's name
  GameObject* paneltype = nullptr;  // the panel's root, shown or hidden as a whole
  MenuPanels Type = MenuPanels::None;
};

}  // namespace crease
