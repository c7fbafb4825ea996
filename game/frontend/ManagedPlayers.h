// The squad manager of the gameplay scene: the eleven players of the user's team under its flag,
// each with a role icon. Tapping one slot selects it, tapping another exchanges the two players
// (name and role) in the scene's own squads, from which the match takes its batting order and its
// bowlers. Nothing is saved: the order lasts until the scene is loaded again. Once an innings is
// under way the screen is read-only: a swap then would rename card rows whose figures stay, and
// could send a dismissed batsman back in.
#pragma once

#include <string>
#include <vector>

#include "engine/Component.h"
#include "engine/ui/Graphic.h"
#include "game/hub/TeamFlags.h"
#include "game/records/CurrentModeData.h"

namespace crease {

class GameplayController;

class ManagedPlayers : public Component {
 public:
  enum class SwapOption : std::int32_t { None = 0, SelectTab = 1, SwapTab = 2 };

  struct SwapTab {
    int id = 0;  // the slot's number, equal to its position
    SwapOption option = SwapOption::None;
  };

  const TeamFlags* teamFlags = nullptr;
  CurrentModeData* currentModeData = nullptr;  // its gameData's MyTeam is the user's team
  std::vector<Image*> flagImages;
  std::vector<Image*> roleIcons;             // a role icon per slot
  std::vector<Text*> nameTexts;              // a name per slot
  GameplayController* controller = nullptr;  // the scene's controller, holding the squads and role icons
  int selectedSlot = 0;                      // the selected slot
  int swapSlot = 0;                          // the slot chosen to swap with
  std::vector<SwapTab> slots;
  std::vector<Image*> slotImages;  // each slot's button picture, coloured by its option
  Color idleColor;
  Color selectedColor;
  Color candidateColor;              // the other slots while one is selected
  std::vector<Button*> slotButtons;  // locked while an innings is under way
  Text* hint = nullptr;
  std::string editHint;    // how to swap
  std::string lockedHint;  // why the order cannot change now

  // True while an innings is under way: the order is shown but cannot change.
  bool ReadOnly() const;

  void OnEnable() override;

  void FetchPlayersData();
  void TapSlot(int slot);
  void SwapTheTab();

 private:
  // Marks the selected slot and the candidates to swap with.
  void ShowSelection();
};

}  // namespace crease
