/*
 * Rolls a button's die as a routine: 21 random faces, 0.05 seconds apart, so finalSide keeps the
 * previous roll's value for about a second.
 */
#include "game/match/DiceButton.h"

#include "engine/Random.h"

namespace crease {

void DiceButton::Roll() {
  StartRoutine(RollTheDice());
}

Routine DiceButton::RollTheDice() {
  int a = 0;
  for (int i = 0; i < 21; ++i) {
    a = Random::Range(0, 4);
    if (button != nullptr && button->targetGraphic != nullptr && a < static_cast<int>(faces.size())) {
      button->targetGraphic->sprite = faces[static_cast<std::size_t>(a)];
    }
    co_await WaitSeconds(0.05);
  }
  // Faces 1 to 5, as for Dice.
  finalSide = a + 1;
}

}  // namespace crease
