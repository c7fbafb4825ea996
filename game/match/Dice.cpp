/*
 * Rolls a die as a routine started by a tap, changing the picture 21 times over about a second
 * before publishing the result.
 */
#include "game/match/Dice.h"

#include "engine/GameObject.h"
#include "engine/Random.h"

namespace crease {

void Dice::Start() {
  diceSides = Resources::LoadAll("DiceSides/");
  rend = gameObject()->GetComponent<Image>();
}

void Dice::OnMouseDown() {
  StartRoutine(RollTheDice());
}

Routine Dice::RollTheDice() {
  int a = 0;
  for (int i = 0; i < 21; ++i) {
    a = Random::Range(0, 4);
    // With no picture to show, the roll still runs on to a result.
    if (rend != nullptr && a < static_cast<int>(diceSides.size())) {
      rend->sprite = diceSides[static_cast<std::size_t>(a)];
    }
    co_await WaitSeconds(0.05);
  }
  // Faces 1 to 5: the sixth picture is never drawn.
  finalSide = a + 1;
}

}  // namespace crease
