/*
 * Passes the button's panel kind to the menu controller, if one exists.
 */
#include "game/frontend/MenuPanelButton.h"

#include "game/frontend/MenuController.h"

namespace crease {

void MenuPanelButton::MenuClick() {
  if (MenuController::Instance != nullptr) {
    MenuController::Instance->LoadPanels(Type);
  }
}

}  // namespace crease
