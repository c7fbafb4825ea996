// The menu scene's controller: the first-run defaults of every saved record, one panel shown at a
// time, the wallet display, and the way into a season: mode, name, team, confirmation, then the
// toss and the loading panel. The chosen mode (CurrentPlay::mode) outlives the menu: the gameplay
// scene reads it to find its record.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "engine/Component.h"
#include "engine/Slot.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/ui/Graphic.h"
#include "game/hub/CurrentPlay.h"
#include "game/hub/Panels.h"
#include "game/records/CurrentModeData.h"
#include "game/records/PlayerRecords.h"
#include "game/records/TrophyRecords.h"

namespace crease {

class MenuController : public Component {
 public:
  // The menu's controller while its scene runs; set when the component is created.
  static inline MenuController* Instance = nullptr;
  // The player chose to play without a network: the no-network panel is not shown again in this run.
  static inline bool playOffline = false;

  const AudioClip* clickSound = nullptr;  // played whenever a panel is opened
  AudioSource* ad = nullptr;              // plays clickSound
  InputField* nameField = nullptr;        // where the user types the name
  // The team buttons of the three team-selection panels. Each button's first child is its check
  // mark; its label "TeamName" holds the team it stands for.
  std::vector<GameObject*> iplButtons;
  std::vector<GameObject*> pslButtons;
  std::vector<GameObject*> quickButtons;
  std::vector<Event<>> teamChosen = std::vector<Event<>>(1);  // entry 0: a team was chosen
  CurrentModeData* currentModeData = nullptr;
  TrophyRecords* teamTrophies = nullptr;
  Text* gemsText = nullptr;
  Text* coinsText = nullptr;
  PlayerRecords* careerRecords = nullptr;
  std::vector<PanelEntry<MenuPanels>> menus;
  const PanelEntry<MenuPanels>* currentMenu = nullptr;  // the panel shown last

  Text* nameWarning = nullptr;  // on the name panel: why a name was not taken
  Text* soundText = nullptr;    // the sound switch's state, "ON" or "OFF"

  MenuController() { Instance = this; }
  ~MenuController() override;

  void Start() override;

  void LoadPanels(MenuPanels type);
  void ShowWallet();

  void QuickPlay(int mode);
  void PslMode(int mode);
  void IplMode(int mode);
  void SwitchToSavedScene(int buildIndex);

  void TakePlayerName();
  void SetQuickTeam(const std::string& team);
  void SetPslTeam(const std::string& team);
  void SetIplTeam(const std::string& team);
  void ConfirmEdition();
  // Quick play's match length, chosen before the toss of a new season: 2, 5, 10 or 20 overs. It is
  // kept in the season's record; any other number is ignored.
  void SetQuickOvers(int overs);
  static bool IsQuickOvers(int overs) { return overs == 2 || overs == 5 || overs == 10 || overs == 20; }
  Event<> oversChanged;  // the chooser's marks follow the record

  void SaveGameData();
  void FetchGameData();
  void FetchAllModeData();

  void RetryConnection();
  // The no-network panel's way on: the menu, for the rest of the run.
  void PlayOffline();
  void ToggleSound(bool soundOn);
  void OpenLinks(const std::string& links);
  void GameLink(const std::string& link);
  void QuitGame();
  void SpinnerWatchAd();

  // The season record of the current mode's slot (Psl, Ipl or QuickMode); null without assets.
  GameData* CurrentSlot() const;
  // The confirm button of the team panel shown is usable once the slot has a team.
  void RefreshConfirm();

 private:
  void ChooseMode(int mode, int expected);
  void ChooseTeam(const std::string& team, GameData& record, const std::vector<GameObject*>& buttons,
                  std::size_t buttonCount);
  void WriteFirstRunDefaults();
  void ShowFirstPanel();

  int nextOpponentSlot = 0;  // next free slot of vsteams while a team is chosen
};

// A typed name as a season keeps it: surrounding blanks trimmed and cut to kMaxPlayerNameLength
// characters; empty when nothing but blanks was typed.
std::string TidyPlayerName(std::string_view typed);

}  // namespace crease
