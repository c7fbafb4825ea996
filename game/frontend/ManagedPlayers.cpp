/*
 * Shows the user's squad and lets two slots trade players by means of a small state kept per slot.
 * With nothing selected, a tap marks that slot as selected and the rest as candidates. A tap on a
 * candidate swaps the two players in the controller's squads, and the fetch that follows redraws
 * the names and icons and clears the marks. ReadOnly is asked again at each tap and each redraw.
 */
#include "game/frontend/ManagedPlayers.h"

#include <string>
#include <utility>

#include "content/Content.h"
#include "engine/Log.h"
#include "game/gameplay/GameplayController.h"
#include "game/hub/CurrentPlay.h"

namespace crease {

namespace {

// Giving null past the end lets lists of different lengths be walked with one counter.
template <class T>
T* At(const std::vector<T*>& list, std::size_t i) {
  return i < list.size() ? list[i] : nullptr;
}

}  // namespace

// A controller that is already set is kept; Instance only fills the gap.
void ManagedPlayers::OnEnable() {
  if (controller == nullptr) {
    controller = GameplayController::Instance;
  }
  FetchPlayersData();
}

// Without a controller this is false, so slots can still be marked, but a swap then moves nobody.
bool ManagedPlayers::ReadOnly() const {
  return controller != nullptr && controller->InningsUnderWay();
}

void ManagedPlayers::FetchPlayersData() {
  const std::string myTeam = currentModeData != nullptr ? currentModeData->gameData.MyTeam : std::string();
  if (teamFlags != nullptr) {
    for (const Sprite* flag : teamFlags->FlagSprite) {
      if (flag == nullptr || flag->name != myTeam) {
        continue;
      }
      LogDebug("Its work");
      for (Image* image : flagImages) {
        if (image != nullptr) {
          image->sprite = flag;
        }
      }
    }
  }
  if (controller != nullptr) {
    for (const TeamsInfo& team : controller->teamsInfo) {
      if (team.TeamName != myTeam) {
        continue;
      }
      // A squad or a panel shorter than eleven shows what both have.
      for (std::size_t j = 0; j < team.players.size() && j < static_cast<std::size_t>(kSquadSize); ++j) {
        const Teams& player = team.players[j];
        if (Text* name = At(nameTexts, j)) {
          // The user opens the batting under their own name, in the first slot's place.
          name->text = j == 0 && !CurrentPlay::userName.empty() ? CurrentPlay::userName : player.playerName;
        }
        // The role's number is the index into roleSprites; one outside that list leaves the icon
        // as it was.
        const auto role = static_cast<int>(player.playerInfo);
        Image* icon = At(roleIcons, j);
        if (icon != nullptr && role >= 0 && role < static_cast<int>(controller->roleSprites.size())) {
          icon->sprite = controller->roleSprites[static_cast<std::size_t>(role)];
        }
      }
    }
  }
  // Every fetch ends with no selection, which is also how a finished swap returns the slots to
  // None.
  for (SwapTab& tab : slots) {
    tab.option = SwapOption::None;
  }
  ShowSelection();
}

void ManagedPlayers::TapSlot(int slot) {
  if (ReadOnly() || slot < 0 || static_cast<std::size_t>(slot) >= slots.size()) {
    return;
  }
  // With nothing selected, a tap on 2 makes slot 2 SelectTab and the others SwapTab. A tap on 5
  // then sets swapSlot to 5 and exchanges players 2 and 5.
  switch (slots[static_cast<std::size_t>(slot)].option) {
    case SwapOption::None:
      for (SwapTab& tab : slots) {
        if (tab.id == slot) {
          tab.option = SwapOption::SelectTab;
          selectedSlot = slot;
        } else {
          tab.option = SwapOption::SwapTab;
        }
      }
      ShowSelection();
      break;
    case SwapOption::SwapTab:
      for (const SwapTab& tab : slots) {
        if (tab.id == slot) {
          swapSlot = slot;
          SwapTheTab();
          break;  // the swap redraws and clears every slot
        }
      }
      break;
    case SwapOption::SelectTab:
      break;  // the selected slot again: the selection stays
  }
}

void ManagedPlayers::SwapTheTab() {
  if (controller != nullptr && currentModeData != nullptr) {
    const auto a = static_cast<std::size_t>(selectedSlot);
    const auto b = static_cast<std::size_t>(swapSlot);
    for (TeamsInfo& team : controller->teamsInfo) {
      // A squad may be shorter than the slots. An index past its end moves nobody, yet the fetch
      // below still clears the selection.
      if (team.TeamName != currentModeData->gameData.MyTeam || selectedSlot < 0 || swapSlot < 0 ||
          a >= team.players.size() || b >= team.players.size()) {
        continue;
      }
      std::swap(team.players[a].playerName, team.players[b].playerName);
      std::swap(team.players[a].playerInfo, team.players[b].playerInfo);
    }
  }
  FetchPlayersData();
}

void ManagedPlayers::ShowSelection() {
  const bool readOnly = ReadOnly();
  for (Button* button : slotButtons) {
    if (button != nullptr) {
      button->interactable = !readOnly;
    }
  }
  if (hint != nullptr) {
    hint->text = readOnly ? lockedHint : editHint;
  }
  for (const SwapTab& tab : slots) {
    Image* image = tab.id >= 0 ? At(slotImages, static_cast<std::size_t>(tab.id)) : nullptr;
    if (image != nullptr) {
      image->color = tab.option == SwapOption::SelectTab ? selectedColor
                     : tab.option == SwapOption::SwapTab ? candidateColor
                                                         : idleColor;
    }
  }
}

}  // namespace crease
