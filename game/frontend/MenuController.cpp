/*
 * Drives the menu from its start to a confirmed season. Start stores the authored records on a
 * first run and reads them back before a panel is shown. A mode button sets CurrentPlay::mode, and
 * CurrentSlot turns that into the record the later steps edit: name, team, then ConfirmEdition,
 * which raises GameEdition. A season is open while GameEdition and Completed_edition differ.
 * SaveGameData writes the slot to the store and FetchGameData replaces the slot from it, so a
 * change must be saved before the next fetch to survive.
 */
#include "game/frontend/MenuController.h"

#include "content/Content.h"
#include "engine/Engine.h"
#include "engine/Facades.h"
#include "engine/Log.h"
#include "engine/Utf8.h"
#include "engine/audio/Audio.h"
#include "engine/json/Record.h"
#include "game/GameAssets.h"
#include "game/frontend/LinkOpener.h"
#include "game/frontend/NetworkStatus.h"
#include "game/hub/CurrentPlay.h"
#include "game/hub/EventSystem.h"
#include "game/hub/PrefKeys.h"
#include "game/hub/Scenes.h"
#include "game/records/ModeRecordsFetch.h"

namespace crease {

namespace {

// The label of a team button: the team it stands for.
std::string ButtonTeam(const GameObject* button) {
  // A button without the label, or a label without a text, gives an empty string.
  const GameObject* label = button != nullptr ? button->Child("TeamName") : nullptr;
  const Text* text = label != nullptr ? label->GetComponent<Text>() : nullptr;
  return text != nullptr ? text->text : std::string();
}

}  // namespace

std::string TidyPlayerName(std::string_view typed) {
  // Characters, not bytes: what is not UTF-8 is dropped, controls go, and the limit counts what is
  // left once the blanks at both ends are trimmed. A name of nothing a reader can see is no name.
  std::u32string name = DecodeUtf8(typed);
  std::erase_if(name, [](char32_t c) { return c < 0x20 || (c >= 0x7F && c <= 0x9F); });
  name = TrimInvisible(name);
  if (name.size() > static_cast<std::size_t>(kMaxPlayerNameLength)) {
    name.resize(static_cast<std::size_t>(kMaxPlayerNameLength));
    // The cut can leave a blank at the end, so the name is trimmed again: with a limit of 3, "Ab
    // cd" becomes "Ab " and then "Ab".
    name = TrimInvisible(name);
  }
  return EncodeUtf8(name);
}

// The test keeps a controller that is going away from clearing Instance after a newer one has put
// itself there.
MenuController::~MenuController() {
  if (Instance == this) {
    Instance = nullptr;
  }
}

void MenuController::Start() {
  PlayerPrefs::SetInt(prefkeys::kRollLock, 0);
  // This has to come before the fetches below, which then find the authored records in the store.
  if (PlayerPrefs::GetInt(prefkeys::kFirstRunDone) == 0) {
    WriteFirstRunDefaults();
  }
  // Every record is read once in this run before anything changes it, so no save starts from the
  // authored values while a record is stored.
  FetchAllModeData();
  if (careerRecords != nullptr) {
    careerRecords->FetchData();
  }
  if (soundText != nullptr) {
    soundText->text = AudioListener::volume() > 0 ? "ON" : "OFF";
  }
  ShowFirstPanel();
  ShowWallet();
}

// Gathers every record as text first, writes the texts next and sets the first-run flag last, so
// the flag is not set before the records are in place.
void MenuController::WriteFirstRunDefaults() {
  // The authored records: the content's when it is loaded, else what the assets hold.
  const GameContent* content = Assets().content;
  std::string modes[3];
  std::string careers[3];
  for (int mode = 1; mode <= 3; ++mode) {
    // Modes count from 1 and the arrays from 0, so mode 3 uses slot 2.
    const std::size_t slot = static_cast<std::size_t>(mode - 1);
    if (content != nullptr) {
      modes[slot] = ToJson(content->Mode(mode));
      careers[slot] = ToJson(content->Career(mode));
    } else {
      const GameData* record = nullptr;
      const std::optional<PlayerStats>* career = nullptr;
      if (currentModeData != nullptr) {
        record = mode == kPslMode   ? &currentModeData->Psl
                 : mode == kIplMode ? &currentModeData->Ipl
                                    : &currentModeData->QuickMode;
      }
      if (careerRecords != nullptr) {
        career = mode == kPslMode   ? &careerRecords->pslStats
                 : mode == kIplMode ? &careerRecords->iplStats
                                    : &careerRecords->quickPlayStats;
      }
      modes[slot] = record != nullptr ? ToJson(*record) : std::string();
      careers[slot] = career != nullptr && career->has_value() ? ToJson(**career) : std::string();
    }
  }
  std::string trophies;
  if (content != nullptr) {
    trophies = ToJson(content->trophies);
  } else if (teamTrophies != nullptr && teamTrophies->teamsTrophies) {
    trophies = ToJson(*teamTrophies->teamsTrophies);
  }
  PlayerPrefs::SetString(TrophyRecords::kKey, trophies);
  for (int mode = 1; mode <= 3; ++mode) {
    PlayerPrefs::SetString(prefkeys::SeasonKey(mode), modes[mode - 1]);
  }
  for (int mode = 1; mode <= 3; ++mode) {
    PlayerPrefs::SetString(PlayerRecords::Key(mode), careers[mode - 1]);
  }
  PlayerPrefs::SetInt(prefkeys::kFirstRunDone, 1);
  Log("menu: first run, the authored records are stored");
}

void MenuController::ShowFirstPanel() {
  // Once playOffline is set, the network is not asked at all.
  LoadPanels(playOffline || NetworkStatus::Reachable() ? MenuPanels::Menu : MenuPanels::NoInternet);
}

// Walks the whole list, hiding panels of other kinds and showing those of the asked kind. When no
// entry matches, every listed panel ends up hidden and currentMenu keeps its former value.
void MenuController::LoadPanels(MenuPanels type) {
  for (const PanelEntry<MenuPanels>& entry : menus) {
    if (entry.root == nullptr) {
      continue;
    }
    if (entry.kind != type) {
      entry.root->SetActive(false);
      continue;
    }
    // This points into the menus vector, so adding or removing entries later could leave it
    // dangling.
    currentMenu = &entry;
    entry.root->SetActive(true);
    if (ad != nullptr && clickSound != nullptr) {
      ad->PlayOneShot(clickSound);
    }
  }
  // The wallet may have changed on the panel just left (a prize, a purchase).
  ShowWallet();
  // A panel switch is a quiet moment for the store.
  engine().prefs().Checkpoint();
}

void MenuController::ShowWallet() {
  if (coinsText != nullptr) {
    coinsText->text = std::to_string(PlayerPrefs::GetInt(prefkeys::kCoins));
  }
  if (gemsText != nullptr) {
    gemsText->text = std::to_string(PlayerPrefs::GetInt(prefkeys::kGems));
  }
}

void MenuController::QuickPlay(int mode) {
  ChooseMode(mode, kQuickPlayMode);
}

void MenuController::PslMode(int mode) {
  ChooseMode(mode, kPslMode);
}

void MenuController::IplMode(int mode) {
  ChooseMode(mode, kIplMode);
}

// The button passes its own mode number and the handler the one it stands for. On a mismatch
// neither the mode nor the panel changes.
void MenuController::ChooseMode(int mode, int expected) {
  if (mode != expected) {
    Log("menu: mode button carries ", mode, " where ", expected, " belongs; ignored");
    return;
  }
  CurrentPlay::mode = mode;
  // The stored record replaces the slot here, so choices that were not saved, such as a team
  // picked and then abandoned, are gone.
  FetchGameData();
  GameData* slot = CurrentSlot();
  if (slot == nullptr) {
    return;
  }
  // Equal counters mean that no season is open. At 2 and 2 the name panel opens; after
  // confirmation, at 3 and 2, the same button leads straight to the toss.
  if (slot->GameEdition == slot->Completed_edition) {
    // A new season: the name comes first, offered as it was last typed.
    if (nameField != nullptr) {
      nameField->SetText(slot->Player_name);
    }
    if (nameWarning != nullptr) {
      nameWarning->text.clear();
    }
    LoadPanels(MenuPanels::playername);
  } else {
    LoadPanels(MenuPanels::TossSelection);
  }
  SaveGameData();
}

// Only notes the number; the loading panel loads that scene once its count is full.
void MenuController::SwitchToSavedScene(int buildIndex) {
  EventSystem::ModeSceneIndex = buildIndex;
}

void MenuController::TakePlayerName() {
  GameData* slot = CurrentSlot();
  if (slot == nullptr || nameField == nullptr) {
    return;
  }
  const std::string name = TidyPlayerName(nameField->text());
  if (name.empty()) {
    // The season's batsman needs a name on the scorecard: stay here and say so.
    if (nameWarning != nullptr) {
      nameWarning->text = "Please enter your name";
    }
    nameField->SetText("");
    return;
  }
  if (nameWarning != nullptr) {
    nameWarning->text.clear();
  }
  // The field shows the name as kept, so the user sees what trimming or cutting did to it.
  nameField->SetText(name);
  slot->Player_name = name;
  MenuPanels next = MenuPanels::TeamSelectionIpl;
  if (CurrentPlay::mode == kQuickPlayMode) {
    next = MenuPanels::TeamSelectionQuick;
  } else if (CurrentPlay::mode == kPslMode) {
    next = MenuPanels::TeamSelectionPsl;
  }
  LoadPanels(next);
  SaveGameData();
  // The team panel opens with the slot's choice, if any, marked.
  const std::vector<GameObject*>& buttons = CurrentPlay::mode == kQuickPlayMode ? quickButtons
                                            : CurrentPlay::mode == kPslMode     ? pslButtons
                                                                                : iplButtons;
  // The save above has read the records back, so the check marks show the team as stored.
  GameData* fresh = CurrentSlot();
  for (GameObject* button : buttons) {
    if (button != nullptr && button->childCount() > 0) {
      button->GetChild(0)->SetActive(fresh != nullptr && !fresh->MyTeam.empty() &&
                                     ButtonTeam(button) == fresh->MyTeam);
    }
  }
  // This must follow LoadPanels, because it looks for the button inside the panel that currentMenu
  // points to.
  RefreshConfirm();
}

void MenuController::SetQuickTeam(const std::string& team) {
  if (currentModeData != nullptr) {
    ChooseTeam(team, currentModeData->QuickMode, quickButtons,
               currentModeData->QuickMode.Pointtable_Teams.size());
  }
}

void MenuController::SetPslTeam(const std::string& team) {
  if (currentModeData != nullptr) {
    ChooseTeam(team, currentModeData->Psl, pslButtons, currentModeData->Psl.Pointtable_Teams.size());
  }
}

void MenuController::SetIplTeam(const std::string& team) {
  if (currentModeData != nullptr) {
    // The number of marks is bounded by a constant here and by the table's size in the other two
    // modes; ChooseTeam also stops at the end of the button list.
    ChooseTeam(team, currentModeData->Ipl, iplButtons, static_cast<std::size_t>(kIplTeams));
  }
}

void MenuController::ChooseTeam(const std::string& team, GameData& record,
                                const std::vector<GameObject*>& buttons, std::size_t buttonCount) {
  // A team outside the table would leave one opponent too many for vsteams.
  bool known = false;
  for (const std::string& row : record.Pointtable_Teams) {
    known = known || row == team;
  }
  if (!known) {
    Log("menu: '", team, "' is not a team of this mode; the choice is ignored");
    return;
  }
  nextOpponentSlot = 0;
  const std::size_t marks = std::min(buttonCount, buttons.size());
  for (std::size_t i = 0; i < marks; ++i) {
    GameObject* button = buttons[i];
    if (button != nullptr && button->childCount() > 0) {
      button->GetChild(0)->SetActive(ButtonTeam(button) == team);
    }
  }
  // The table's order is kept: from A, B, C, D a choice of B gives the opponents A, C, D and
  // leaves nextOpponentSlot at 3.
  std::vector<std::string> opponents;
  opponents.reserve(record.Pointtable_Teams.size());
  for (const std::string& row : record.Pointtable_Teams) {
    if (row != team) {
      opponents.push_back(row);
      ++nextOpponentSlot;
    }
  }
  record.vsteams = std::move(opponents);
  record.MyTeam = team;
  // Invoked after both vsteams and MyTeam are set, so listeners find the choice complete.
  if (!teamChosen.empty()) {
    teamChosen[0].Invoke();
  }
}

// The counter rises only when no season is open, the stored name survives tidying and a team is
// set. A missing name sends the user back to the name panel; the other two cases only log.
void MenuController::ConfirmEdition() {
  GameData* slot = CurrentSlot();
  if (slot == nullptr) {
    return;
  }
  // This also stops a second press from counting twice: the first turns 2 and 2 into 3 and 2, and
  // the next call returns here.
  if (slot->GameEdition != slot->Completed_edition) {
    Log("menu: a season of mode ", CurrentPlay::mode, " is already in progress; nothing to confirm");
    return;
  }
  if (TidyPlayerName(slot->Player_name).empty()) {
    if (nameWarning != nullptr) {
      nameWarning->text = "Please enter your name";
    }
    LoadPanels(MenuPanels::playername);
    return;
  }
  if (slot->MyTeam.empty()) {
    Log("menu: no team chosen; the season does not start");
    return;
  }
  slot->GameEdition += 1;
  SaveGameData();
}

void MenuController::SetQuickOvers(int overs) {
  if (currentModeData == nullptr || !IsQuickOvers(overs)) {
    Log("menu: ", overs, " overs is not a quick-play match length; ignored");
    return;
  }
  GameData& quick = currentModeData->QuickMode;
  // The length is fixed once the season is confirmed, since the counters then differ until it is
  // completed.
  if (quick.GameEdition != quick.Completed_edition) {
    Log("menu: a quick-play season is under way; its match length stays");
    return;
  }
  // Changed in memory only; a later SaveGameData in quick-play mode stores it.
  quick.GameOvers = overs;
  oversChanged.Invoke();
}

// Any mode other than Psl or Ipl gives QuickMode, even before one is chosen. A result that is not
// null therefore doesn't prove a valid mode, and SaveGameData checks the mode separately.
GameData* MenuController::CurrentSlot() const {
  if (currentModeData == nullptr) {
    return nullptr;
  }
  if (CurrentPlay::mode == kPslMode) {
    return &currentModeData->Psl;
  }
  if (CurrentPlay::mode == kIplMode) {
    return &currentModeData->Ipl;
  }
  return &currentModeData->QuickMode;
}

void MenuController::RefreshConfirm() {
  if (currentMenu == nullptr || currentMenu->root == nullptr) {
    return;
  }
  // Looked up by name on each call, in the panel shown last; a panel without such a button is left
  // alone.
  GameObject* confirm = currentMenu->root->Find("*/Confirm_GameEdition");
  Button* button = confirm != nullptr ? confirm->GetComponent<Button>() : nullptr;
  const GameData* slot = CurrentSlot();
  if (button != nullptr) {
    button->interactable = slot != nullptr && !slot->MyTeam.empty();
  }
}

void MenuController::SaveGameData() {
  GameData* slot = CurrentSlot();
  if (slot == nullptr) {
    return;
  }
  if (CurrentPlay::mode < kPslMode || CurrentPlay::mode > kQuickPlayMode) {
    // No mode chosen yet: there is no key to write the record under.
    Log("menu: no mode chosen (", CurrentPlay::mode, "); nothing saved");
    return;
  }
  // The write must come first: fetching before it would replace the edited slot with the older
  // stored text. FetchCurrentData runs last, on the records just read.
  PlayerPrefs::SetString(prefkeys::SeasonKey(CurrentPlay::mode), ToJson(*slot));
  crease::FetchAllModeData(*currentModeData);
  FetchCurrentData(*currentModeData);
}

void MenuController::FetchGameData() {
  GameData* slot = CurrentSlot();
  if (slot == nullptr) {
    return;
  }
  // The one slot, read with the same care for damaged text as every other fetch.
  CurrentModeData fresh = *currentModeData;
  // All modes are read into a copy and only the current one is moved back, so unsaved changes in
  // the other two slots are kept.
  crease::FetchAllModeData(fresh);
  *slot = CurrentPlay::mode == kPslMode   ? std::move(fresh.Psl)
          : CurrentPlay::mode == kIplMode ? std::move(fresh.Ipl)
                                          : std::move(fresh.QuickMode);
}

void MenuController::FetchAllModeData() {
  if (teamTrophies != nullptr) {
    teamTrophies->FetchData();
  }
  if (currentModeData != nullptr) {
    crease::FetchAllModeData(*currentModeData);
  }
  if (teamTrophies != nullptr) {
    teamTrophies->FetchData();
  }
}

// Repeats the choice made at the start, so the no-network panel opens again while the network
// stays out of reach.
void MenuController::RetryConnection() {
  ShowFirstPanel();
}

void MenuController::PlayOffline() {
  // The flag is static, so it outlives this controller and still holds when the menu scene is
  // loaded again.
  playOffline = true;
  LogDebug("menu: playing offline for the rest of the run");
  LoadPanels(MenuPanels::Menu);
}

void MenuController::ToggleSound(bool soundOn) {
  // The switch works through the listener's volume, the same value Start reads to label it.
  AudioListener::SetVolume(soundOn ? 1.0f : 0.0f);
  if (soundText != nullptr) {
    soundText->text = soundOn ? "ON" : "OFF";
  }
}

void MenuController::OpenLinks(const std::string& links) {
  // OpenLink checks the address and logs a refusal itself, so its result isn't needed here.
  OpenLink(links);
}

void MenuController::GameLink(const std::string& link) {
  OpenLink(link);
}

void MenuController::QuitGame() {
  LogDebug("menu: quit");
  engine().Quit();
}

void MenuController::SpinnerWatchAd() {}

}  // namespace crease
