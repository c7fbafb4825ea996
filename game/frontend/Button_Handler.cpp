/*
 * Passes a button's click, with the panel kind set on it, to the live menu controller if there is
 * one.
 */
#include "game/frontend/Button_Handler.h"

#include "game/frontend/menucontroller.h"

namespace crease {

void Button_Handler::MenuClick() {
  if (menucontroller::Instance != nullptr) {
    menucontroller::Instance->LoadPanels(Type);
  }
}

}  // namespace crease
