// On a menu button: opens the panel of its kind through the menu controller.
#pragma once

#include "engine/Component.h"
#include "game/hub/Panels.h"

namespace crease {

class MenuPanelButton : public Component {
 public:
  MenuPanels Type = MenuPanels::None;

  void MenuClick();
};

}  // namespace crease
