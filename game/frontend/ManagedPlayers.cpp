#include "game/frontend/ManagedPlayers.h"

#include <string>
#include <utility>

#include "content/Content.h"
#include "engine/Log.h"
#include "game/gameplay/GameplayController.h"
#include "game/hub/CurrentPlay.h"

namespace crease {

namespace {

template <class T>
T* At(const std::vector<T*>& list, std::size_t i) {
  return i < list.size() ? list[i] : nullptr;
}

}  // namespace

void ManagedPlayers::OnEnable() {
  if (Instance == nullptr) {
    Instance = GameplayController::Instance;
  }
  FetchPlayersData();
}

bool ManagedPlayers::ReadOnly() const {
  return Instance != nullptr && Instance->InningsUnderWay();
}

void ManagedPlayers::FetchPlayersData() {
  const std::string myTeam = currentmode != nullptr ? currentmode->gameData.MyTeam : std::string();
  if (teamflag != nullptr) {
    for (const Sprite* flag : teamflag->FlagSprite) {
      if (flag == nullptr || flag->name != myTeam) {
        continue;
      }
      LogDebug("Its work");
      for (Image* image : Flagimages) {
        if (image != nullptr) {
          image->sprite = flag;
        }
      }
    }
  }
  if (Instance != nullptr) {
    for (const TeamsInfo& team : Instance->teaminfo) {
      if (team.TeamName != myTeam) {
        continue;
      }
      // A squad or a panel shorter than eleven shows what both have.
      for (std::size_t j = 0; j < team._teams.size() && j < static_cast<std::size_t>(kSquadSize); ++j) {
        const Teams& player = team._teams[j];
        if (Text* name = At(playernamestext, j)) {
          // The user opens the batting under their own name, in the first slot's place.
          name->text = j == 0 && !CurrentPlay::userName.empty() ? CurrentPlay::userName : player.playerName;
        }
        const auto role = static_cast<int>(player.playerInfo);
        Image* icon = At(playerstatimage, j);
        if (icon != nullptr && role >= 0 && role < static_cast<int>(Instance->playersprites.size())) {
          icon->sprite = Instance->playersprites[static_cast<std::size_t>(role)];
        }
      }
    }
  }
  for (SwapTab& tab : swaptab) {
    tab.option = swapOption::None;
  }
  ShowSelection();
}

void ManagedPlayers::SwapTabfunc(int tabvalue) {
  if (ReadOnly() || tabvalue < 0 || static_cast<std::size_t>(tabvalue) >= swaptab.size()) {
    return;
  }
  switch (swaptab[static_cast<std::size_t>(tabvalue)].option) {
    case swapOption::None:
      for (SwapTab& tab : swaptab) {
        if (tab.id == tabvalue) {
          tab.option = swapOption::SelectTab;
          Tabvalue = tabvalue;
        } else {
          tab.option = swapOption::SwapTab;
        }
      }
      ShowSelection();
      break;
    case swapOption::SwapTab:
      for (const SwapTab& tab : swaptab) {
        if (tab.id == tabvalue) {
          swapTabvalue = tabvalue;
          SwapTheTab();
          break;  // the swap redraws and clears every slot
        }
      }
      break;
    case swapOption::SelectTab:
      break;  // the selected slot again: the selection stays
  }
}

void ManagedPlayers::SwapTheTab() {
  if (Instance != nullptr && currentmode != nullptr) {
    const auto a = static_cast<std::size_t>(Tabvalue);
    const auto b = static_cast<std::size_t>(swapTabvalue);
    for (TeamsInfo& team : Instance->teaminfo) {
      if (team.TeamName != currentmode->gameData.MyTeam || Tabvalue < 0 || swapTabvalue < 0 ||
          a >= team._teams.size() || b >= team._teams.size()) {
        continue;
      }
      std::swap(team._teams[a].playerName, team._teams[b].playerName);
      std::swap(team._teams[a].playerInfo, team._teams[b].playerInfo);
    }
  }
  FetchPlayersData();
}

void ManagedPlayers::ShowSelection() {
  const bool readOnly = ReadOnly();
  for (Button* button : slotbuttons) {
    if (button != nullptr) {
      button->interactable = !readOnly;
    }
  }
  if (hint != nullptr) {
    hint->text = readOnly ? lockedHint : editHint;
  }
  for (const SwapTab& tab : swaptab) {
    Image* image = tab.id >= 0 ? At(slotimages, static_cast<std::size_t>(tab.id)) : nullptr;
    if (image != nullptr) {
      image->color = tab.option == swapOption::SelectTab ? selectedColor
                     : tab.option == swapOption::SwapTab ? candidateColor
                                                         : idleColor;
    }
  }
}

}  // namespace crease
