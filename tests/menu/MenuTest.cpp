// The menu scene as a user meets it: the first start, the way into a season, the panels and their
// buttons, the network panel, settings and quitting.
#include <gtest/gtest.h>

#include <set>

#include "common/LayoutCheck.h"
#include "common/Lookup.h"
#include "engine/ui/RectTransform.h"

#include "MenuFixture.h"
#include "game/frontend/MenuPanelButton.h"
#include "game/hub/CurrentPlay.h"
#include "game/hub/Scenes.h"
#include "game/records/AlertFlags.h"
#include "game/rewards/ChestReward.h"

namespace crease {
namespace {

using testing::MenuTest;

// Drives the menu by taps and compares what the user sees with what is stored. A season lives in
// three places here: the JSON text under "GameData" plus the mode number, the slot in
// currentModeData that holds unconfirmed choices, and the authored content a fresh mode starts
// from. A test that needs a special record writes it after StartMenu, because the first start
// fills the seven keys listed here, and before the tap that makes the menu read it. Network, sound
// and hub state are static and shared, and the fixture resets them around each test.
const char* const kSevenTexts[] = {"TrophiesData",      "GameData1",         "GameData2",        "GameData3",
                                   "Playerrecorddata1", "Playerrecorddata2", "Playerrecorddata3"};

TEST_F(MenuTest, FirstStartWritesTheSevenAuthoredTextsOnceAndLaterStartsWriteNone) {
  const GameContent& content = *assets->content;
  StartMenu();
  EXPECT_EQ(PlayerPrefs::GetInt("SaveData"), 1);
  EXPECT_EQ(PlayerPrefs::GetString("TrophiesData"), ToJson(content.trophies));
  for (int mode = 1; mode <= 3; ++mode) {
    EXPECT_EQ(PlayerPrefs::GetString("GameData" + std::to_string(mode)), ToJson(content.Mode(mode)));
    EXPECT_EQ(PlayerPrefs::GetString("Playerrecorddata" + std::to_string(mode)),
              ToJson(content.Career(mode)));
  }
  EXPECT_EQ(PlayerPrefs::GetInt("stopthat"), 0);
  EXPECT_EQ(ShownPanel(), "Menu");

  // Progress made since: a later start keeps every stored text as it is.
  GameData season = content.Mode(1);
  // The two edits differ from the authored content, so a later start that wrote the authored texts
  // again would be noticed.
  season.Trophies = 2;
  PlayerPrefs::SetString("GameData1", ToJson(season));
  PlayerStats career = content.Career(3);
  career.MostSixes = 9;
  PlayerPrefs::SetString("Playerrecorddata3", ToJson(career));
  // The snapshot is taken after the edits, so it covers the changed records and the untouched ones
  // alike.
  std::map<std::string, std::string> before;
  for (const char* key : kSevenTexts) {
    before[key] = PlayerPrefs::GetString(key);
  }
  // Set to 1 so that the 0 read after the restart can only come from the start of the menu.
  PlayerPrefs::SetInt("stopthat", 1);
  engine->LoadScene(kMenuScene);
  engine->RunFrames(2);
  for (const char* key : kSevenTexts) {
    EXPECT_EQ(PlayerPrefs::GetString(key), before[key]) << key;
  }
  EXPECT_EQ(PlayerPrefs::GetInt("stopthat"), 0) << "every start of the menu clears the roll lock";
  // Counted over both starts: the second one did not take the first-run path.
  EXPECT_EQ(LogCount("first run"), 1);
}

TEST_F(MenuTest, ChoosingAModeOpensTheNameForANewSeasonAndTheTossForOneInProgress) {
  StartMenu();
  TapOrFail("*/pslmode");
  EXPECT_EQ(ShownPanel(), "playername");
  EXPECT_EQ(CurrentPlay::mode, 1);
  EXPECT_EQ(EventSystem::ModeSceneIndex, 3);

  GameData running = assets->content->Mode(1);
  running.GameEdition = 1;
  running.MyTeam = running.Pointtable_Teams[0];
  running.vsteams.assign(running.Pointtable_Teams.begin() + 1, running.Pointtable_Teams.end());
  PlayerPrefs::SetString("GameData1", ToJson(running));
  TapOrFail("*/playername/BackButton");
  EXPECT_EQ(ShownPanel(), "Menu");
  TapOrFail("*/pslmode");
  EXPECT_EQ(ShownPanel(), "TossSelection");
  EXPECT_EQ(Stored(1), running) << "choosing a mode writes back the record it read";
  EXPECT_EQ(assets->currentModeData.gameData, running);

  TapOrFail("*/HeadTail/BackButton");
  TapOrFail("*/Iplmode");
  EXPECT_EQ(ShownPanel(), "playername");
  EXPECT_EQ(CurrentPlay::mode, 2);
  EXPECT_EQ(EventSystem::ModeSceneIndex, 4);
}

TEST_F(MenuTest, ThirdOfSixTeamsPlaysTheOtherFiveInTableOrder) {
  // The table as a finished season left it: not the order of the buttons.
  GameData reordered = assets->content->Mode(1);
  const std::vector<std::string> table = {reordered.Pointtable_Teams[3], reordered.Pointtable_Teams[0],
                                          reordered.Pointtable_Teams[5], reordered.Pointtable_Teams[2],
                                          reordered.Pointtable_Teams[1], reordered.Pointtable_Teams[4]};
  reordered.Pointtable_Teams = table;
  reordered.vsteams.assign(table.begin() + 1, table.end());
  StartMenu();
  PlayerPrefs::SetString("GameData1", ToJson(reordered));

  TapOrFail("*/pslmode");
  TypeName("Sam");
  TapOrFail("*/Playername_text");
  ASSERT_EQ(ShownPanel(), "TeamSelectionPsl");
  EXPECT_FALSE(Interactable("*/TeamSelectionPsl/Confirm_GameEdition")) << "no team chosen yet";

  const std::string third = Label("*/Pslbuttons_2/TeamName");
  EXPECT_EQ(third, assets->content->Mode(1).Pointtable_Teams[2]);
  TapOrFail("*/Pslbuttons_2");
  std::vector<std::string> others;
  for (const std::string& t : table) {
    if (t != third) {
      others.push_back(t);
    }
  }
  const GameData& slot = assets->currentModeData.Psl;
  EXPECT_EQ(slot.vsteams, others);
  EXPECT_EQ(slot.MyTeam, third);
  for (int i = 0; i < 6; ++i) {
    EXPECT_EQ(Shown("*/Pslbuttons_" + std::to_string(i) + "/Check"), i == 2) << i;
  }
  EXPECT_EQ(Stored(1).MyTeam, "") << "the team choice is kept in memory until the season starts";
  EXPECT_TRUE(Interactable("*/TeamSelectionPsl/Confirm_GameEdition"));
  EXPECT_EQ(Object("*/TeamSelectionPsl/SelectedFlag")->GetComponent<Image>()->sprite,
            Object("*/Pslbuttons_2/Flag")->GetComponent<Image>()->sprite);

  // A name that is no team of the table would leave one opponent too many: it is refused.
  menu->SetPslTeam("Nobody United");
  EXPECT_EQ(slot.vsteams, others);
  EXPECT_EQ(slot.MyTeam, third);

  // Changing one's mind: the last choice counts and only its mark shows.
  TapOrFail("*/Pslbuttons_0");
  EXPECT_EQ(slot.MyTeam, table[1]);
  EXPECT_FALSE(Shown("*/Pslbuttons_2/Check"));
  EXPECT_TRUE(Shown("*/Pslbuttons_0/Check"));

  TapOrFail("*/TeamSelectionPsl/Confirm_GameEdition");
  EXPECT_EQ(ShownPanel(), "TossSelection");
  const GameData stored = Stored(1);
  EXPECT_EQ(stored.GameEdition, 1);
  EXPECT_EQ(stored.Completed_edition, 0);
  EXPECT_EQ(stored.MyTeam, table[1]);
  EXPECT_EQ(stored.Player_name, "Sam");
  EXPECT_EQ(stored.vsteams, (std::vector<std::string>{table[0], table[2], table[3], table[4], table[5]}));
}

TEST_F(MenuTest, TenTeamLeagueAndQuickPlayEachHaveTheirOwnPanel) {
  StartMenu();
  TapOrFail("*/Iplmode");
  TypeName("Ravi");
  TapOrFail("*/Playername_text");
  ASSERT_EQ(ShownPanel(), "TeamSelectionIpl");
  ASSERT_EQ(menu->iplButtons.size(), 10u);
  TapOrFail("*/Iplbuttons_9");
  EXPECT_EQ(assets->currentModeData.Ipl.MyTeam, assets->content->Mode(2).Pointtable_Teams[9]);
  EXPECT_EQ(assets->currentModeData.Ipl.vsteams.size(), 9u);

  TapOrFail("*/TeamSelectionIpl/BackButton");
  TapOrFail("*/playername/BackButton");
  TapOrFail("*/quick_play");
  TypeName("Quin");
  TapOrFail("*/Playername_text");
  EXPECT_EQ(ShownPanel(), "TeamSelectionQuick");
  // The name went to quick play's record only.
  EXPECT_EQ(Stored(3).Player_name, "Quin");
  EXPECT_EQ(Stored(2).Player_name, "Ravi");
  EXPECT_EQ(Stored(1).Player_name, "");
}

TEST_F(MenuTest, NameIsTrimmedCutToTheScorecardAndNeverEmpty) {
  struct Case {
    std::string typed;
    std::string kept;  // empty: refused
  };
  const Case cases[] = {
      {"  Sam Stone  ", "Sam Stone"},
      {"\tJo\n", "Jo"},
      {"Abcdefghijklmnopqrstuvwxyz", "Abcdefghijklmnop"},
      {"Ann                  Lee", "Ann"},  // cut at 16, then the cut's trailing blanks go too
      {"\xC3\x89milie \xC3\x89tienne-Dupr\xC3\xA9z", "\xC3\x89milie \xC3\x89tienne-D"},
      {"", ""},
      {"      ", ""},
      // Characters, not bytes: what is not UTF-8 is dropped, and the limit counts after the trim.
      {std::string(10000, '\x80'), ""},
      {"Ra\x80vi\xFF", "Ravi"},
      {"        Abcdefghijklmnopq", "Abcdefghijklmnop"},
      {"\xE2\x80\x8BRavi\xEF\xBB\xBF", "Ravi"},
      // Only invisible characters: no-break, zero-width, ideographic and braille blanks, a filler.
      {"\xC2\xA0\xE2\x80\x8B\xE3\x80\x80\xE2\xA0\x80\xE3\x85\xA4\xE2\x80\x8D", ""},
      {"Jo\nAnn", "JoAnn"},
  };
  StartMenu();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.typed);
    TapOrFail("*/quick_play");
    ASSERT_EQ(ShownPanel(), "playername");
    // Typed past the field's own limit, as a paste would be.
    Object("*/playername/playername")->GetComponent<InputField>()->characterLimit = 0;
    TypeName(c.typed);
    const std::string before = Stored(3).Player_name;
    TapOrFail("*/Playername_text");
    if (c.kept.empty()) {
      EXPECT_EQ(ShownPanel(), "playername");
      EXPECT_EQ(Label("*/nameWarning"), "Please enter your name");
      EXPECT_EQ(Stored(3).Player_name, before) << "a refused name changes nothing";
      TapOrFail("*/playername/BackButton");
    } else {
      EXPECT_EQ(ShownPanel(), "TeamSelectionQuick");
      EXPECT_EQ(Stored(3).Player_name, c.kept);
      EXPECT_EQ(Label("*/nameWarning"), "");
      TapOrFail("*/TeamSelectionQuick/BackButton");
      TapOrFail("*/playername/BackButton");
    }
  }
  // The field itself takes no more than fits.
  StartMenu();
  EXPECT_EQ(menu->nameField->characterLimit, kMaxPlayerNameLength);
}

TEST_F(MenuTest, SeasonDoesNotStartWithoutANameOrATeam) {
  StartMenu();
  TapOrFail("*/quick_play");
  TypeName("Nia");
  TapOrFail("*/Playername_text");
  // No team yet: the confirmation cannot be tapped, and called anyway it starts nothing.
  EXPECT_FALSE(Tap("*/TeamSelectionQuick/Confirm_GameEdition"));
  menu->ConfirmEdition();
  EXPECT_EQ(Stored(3).GameEdition, 0);

  // A stored season whose name was lost: confirming sends the user back to the name.
  GameData nameless = Stored(3);
  nameless.Player_name = "   ";
  assets->currentModeData.QuickMode = nameless;
  assets->currentModeData.QuickMode.MyTeam = nameless.Pointtable_Teams[0];  // not among vsteams
  menu->ConfirmEdition();
  EXPECT_EQ(ShownPanel(), "playername");
  EXPECT_EQ(Label("*/nameWarning"), "Please enter your name");
  EXPECT_EQ(Stored(3).GameEdition, 0);

  // Confirming twice starts one season, not two.
  TypeName("Nia");
  TapOrFail("*/Playername_text");
  TapOrFail("*/quickbuttons_1");
  TapOrFail("*/TeamSelectionQuick/Confirm_GameEdition");
  menu->ConfirmEdition();
  EXPECT_EQ(Stored(3).GameEdition, 1);
}

TEST_F(MenuTest, EveryPanelSwitchPlaysTheClickOnce) {
  StartMenu();
  EXPECT_EQ(Clicks(), 1) << "the first panel at start";
  TapOrFail("*/SettingButton");
  EXPECT_EQ(Clicks(), 2);
  EXPECT_EQ(sound->played.back().clip->name, "click");
  // No entry has this type, so every panel is closed and none opens. The click belongs to a panel
  // that opens, not to the call.
  menu->LoadPanels(MenuPanels::None);
  EXPECT_EQ(Clicks(), 2) << "no panel matched, no click";
  EXPECT_EQ(ShownPanel(), "");
}

TEST_F(MenuTest, NoNetworkShowsTheNetworkPanelUntilARetryFindsOne) {
  // Set before the menu starts, because the first panel depends on it. The probe reads this member
  // each time it is called, so a later change takes effect at the next check.
  networkUp = false;
  StartMenu();
  EXPECT_EQ(ShownPanel(), "NoInternet");
  TapOrFail("*/NoInternet/RetryConnection");
  EXPECT_EQ(ShownPanel(), "NoInternet");
  networkUp = true;
  TapOrFail("*/NoInternet/RetryConnection");
  EXPECT_EQ(ShownPanel(), "Menu");

  // --offline wins over whatever the interfaces say.
  NetworkStatus::SetOffline(true);
  TapOrFail("*/SettingButton");
  TapOrFail("*/ConnectionButton");
  // Two panels differ only in the case of their names. This one is reached from the settings and
  // reports the connection, while "NoInternet" takes the place of the menu when there is no
  // network.
  EXPECT_EQ(ShownPanel(), "nointernet");
  EXPECT_EQ(Label("*/connectionstatus"), "Offline: the game was started with --offline");
  TapOrFail("*/nointernet/RetryConnection");
  EXPECT_EQ(ShownPanel(), "NoInternet");
  // Quitting is offered there too; staying goes back where the network allows.
  TapOrFail("*/NoInternet/Exit");
  EXPECT_EQ(ShownPanel(), "quit");
  TapOrFail("*/quit/BackButton");
  // Leaving the quit panel checks the network again instead of always returning to the main menu.
  EXPECT_EQ(ShownPanel(), "NoInternet");
  NetworkStatus::SetOffline(false);
  TapOrFail("*/NoInternet/RetryConnection");
  EXPECT_EQ(ShownPanel(), "Menu");
}

TEST_F(MenuTest, PlayOfflineGoesOnToTheMenuAndHoldsForTheRun) {
  networkUp = false;
  StartMenu();
  EXPECT_EQ(ShownPanel(), "NoInternet");
  TapOrFail("*/NoInternet/PlayOffline");
  EXPECT_EQ(ShownPanel(), "Menu");
  // Leaving the quit panel, a retry from the settings and a new menu scene all stay on the menu.
  TapOrFail("*/Menu/Exit");
  TapOrFail("*/quit/BackButton");
  EXPECT_EQ(ShownPanel(), "Menu");
  TapOrFail("*/SettingButton");
  TapOrFail("*/ConnectionButton");
  // Playing offline changes where the menu goes, not what it reports: the status still says that
  // there is no connection.
  EXPECT_EQ(Label("*/connectionstatus"), "No internet connection");
  TapOrFail("*/nointernet/RetryConnection");
  EXPECT_EQ(ShownPanel(), "Menu");
  // This builds a new scene and controller. The choice is a static member, so it outlives the old
  // controller.
  StartMenu();
  EXPECT_EQ(ShownPanel(), "Menu");
}

TEST_F(MenuTest, InterfaceCheckMatchesWhatTheMachineSays) {
  NetworkStatus::SetProbe({});
  // Whatever this machine has, the answer is stable, and --offline always says no.
  const bool up = NetworkStatus::InterfacesUp();
  EXPECT_EQ(NetworkStatus::Reachable(), up);
  NetworkStatus::SetOffline(true);
  EXPECT_FALSE(NetworkStatus::Reachable());
}

TEST_F(MenuTest, EveryPanelHasARootAndAWayInAndNoButtonIsDead) {
  StartMenu();
  ASSERT_EQ(menu->menus.size(), 19u);
  std::set<MenuPanels> openedByButtons;
  for (const PanelEntry<MenuPanels>& entry : menu->menus) {
    EXPECT_EQ(entry.root->name(), ToString(entry.kind));
    EXPECT_EQ(entry.root, engine->Find(std::string("Canvas/") + ToString(entry.kind)));
  }
  for (const PanelEntry<MenuPanels>& entry : menu->menus) {
    menu->LoadPanels(entry.kind);
    for (Button* b : testing::MustFind(*engine, "Canvas").GetComponentsInChildren<Button>()) {
      EXPECT_GT(b->onClick.listenerCount(), 0u) << b->gameObject()->Path() << " does nothing";
      // A finger at the button's centre reaches it, not something drawn over it.
      const GameObject* hit =
          HitTest(*engine, b->gameObject()->GetComponent<RectTransform>()->CanvasRect().center());
      while (hit != nullptr && hit != b->gameObject()) {
        hit = hit->parent();
      }
      EXPECT_EQ(hit, b->gameObject()) << b->gameObject()->Path() << " is covered";
      if (auto* h = b->gameObject()->GetComponent<MenuPanelButton>()) {
        openedByButtons.insert(h->Type);
      }
    }
  }
  // Panels the logic opens: the network panel, the toss, the loading panel, name and teams.
  const std::set<MenuPanels> byLogic = {MenuPanels::Loading,          MenuPanels::TossSelection,
                                        MenuPanels::playername,       MenuPanels::TeamSelectionQuick,
                                        MenuPanels::TeamSelectionIpl, MenuPanels::TeamSelectionPsl,
                                        MenuPanels::NoInternet};
  for (int k = 1; k <= 19; ++k) {
    const auto kind = static_cast<MenuPanels>(k);
    EXPECT_TRUE(openedByButtons.count(kind) == 1 || byLogic.count(kind) == 1)
        << ToString(kind) << " is unreachable";
  }
}

TEST_F(MenuTest, SoundSwitchSetsTheGlobalVolumeWithoutStoringIt) {
  StartMenu();
  TapOrFail("*/SettingButton");
  EXPECT_EQ(Label("*/soundtext"), "ON");
  TapOrFail("*/Sound_Toggle");
  EXPECT_EQ(AudioListener::volume(), 0.0f);
  EXPECT_EQ(sound->masterVolume, 0.0f);
  EXPECT_EQ(Label("*/soundtext"), "OFF");
  TapOrFail("*/Sound_Toggle");
  EXPECT_EQ(AudioListener::volume(), 1.0f);
  EXPECT_EQ(Label("*/soundtext"), "ON");
  menu->ToggleSound(false);
  StartMenu();
  EXPECT_EQ(Label("*/soundtext"), "OFF") << "the switch shows the volume as it is";
}

TEST_F(MenuTest, QuitAsksFirstThenEndsTheGame) {
  StartMenu();
  TapOrFail("*/Menu/Exit");
  EXPECT_EQ(ShownPanel(), "quit");
  TapOrFail("*/quit/BackButton");
  EXPECT_EQ(ShownPanel(), "Menu");
  // Read after backing out, which shows that opening the quit panel does not by itself request the
  // end.
  EXPECT_FALSE(engine->quitRequested());
  TapOrFail("*/Menu/Exit");
  TapOrFail("*/QuitGame");
  EXPECT_TRUE(engine->quitRequested());
}

TEST_F(MenuTest, WalletShowsTheStoredBalancesAndFollowsThemAcrossPanels) {
  PlayerPrefs::SetInt("Coins", 1250);
  PlayerPrefs::SetInt("Gems", 40);
  StartMenu();
  EXPECT_EQ(Label("*/Coinstext"), "1250");
  EXPECT_EQ(Label("*/Gemtext"), "40");
  TapOrFail("*/Wallet");
  EXPECT_EQ(ShownPanel(), "shopcurrency");
  // A prize paid through the hub while the menu runs.
  EventSystem::StoreCoins.Raise(300);
  TapOrFail("*/shopcurrency/BackButton");
  // 1250 stored plus the prize of 300. The prize arrives while the shop panel is open, and the
  // label is read once the menu is showing again.
  EXPECT_EQ(Label("*/Coinstext"), "1550");
}

TEST_F(MenuTest, AlertBadgesShowWhatIsWaitingAndTheTrophiesClearTheirs) {
  PlayerPrefs::SetInt("TrophyAlert", 1);
  StartMenu();
  EXPECT_TRUE(Shown("*/TrophyBadge"));
  EXPECT_FALSE(Shown("*/RecordBadge"));
  GameData won = assets->content->Mode(2);
  won.Trophies = 3;
  // Written after the menu has started, so the trophy panel has to read the record when it opens.
  PlayerPrefs::SetString("GameData2", ToJson(won));
  TapOrFail("*/TrophiesButton");
  EXPECT_EQ(ShownPanel(), "Trophies");
  EXPECT_FALSE(PlayerPrefs::HasKey("TrophyAlert"));
  // The counts are read after a frame has run with the panel open. Mode 2 fills the Ipl box with
  // 3, while Psl still has its authored 0.
  engine->RunFrames(1);
  EXPECT_EQ(Label("*/Trophies/IplBox/Ipl"), "3");
  EXPECT_EQ(Label("*/Trophies/PslBox/Psl"), "0");
  // Tabs switch the team lists.
  EXPECT_TRUE(Shown("*/PslTeams"));
  TapOrFail("Canvas/Trophies/IplTab");
  EXPECT_TRUE(Shown("*/IplTeams"));
  EXPECT_FALSE(Shown("*/PslTeams"));
  EXPECT_EQ(Object("Canvas/Trophies/IplTab/TextTap_1")->GetComponent<Text>()->color, Color::White());
  TapOrFail("*/Trophies/BackButton");
  EXPECT_FALSE(Shown("*/TrophyBadge"));
}

TEST_F(MenuTest, SideScreensSitUnderTheirPanelsAndTheChestNeverLeavesABlankScreen) {
  StartMenu();
  for (const char* kind : {"CareerStat", "Missions", "Spin", "RewardChest", "Store"}) {
    // The kind appears twice in the path: the panel's root and the screen below it have the same
    // name.
    EXPECT_NE(engine->Find(std::string("Canvas/") + kind + "/" + kind), nullptr) << kind;
  }
  // A prize the wheel left waiting, collected from the menu's own button.
  ChestReward::Award(0);
  TapOrFail("*/Menu/RewardChestButton");
  ASSERT_EQ(ShownPanel(), "RewardChest");
  TapOrFail("*/Collectbutton");
  // Collecting uses up the waiting prize and then moves on to the menu, so the emptied chest panel
  // does not stay open.
  EXPECT_FALSE(ChestReward::Pending());
  EXPECT_EQ(ShownPanel(), "Menu");
}

TEST_F(MenuTest, DamagedSeasonRecordIsKeptAsideAndTheModeStartsFresh) {
  StartMenu();
  // JSON cut off in the middle, which cannot be parsed.
  PlayerPrefs::SetString("GameData1", "{\"GameEdition\":");
  TapOrFail("*/pslmode");
  EXPECT_EQ(ShownPanel(), "playername");
  // The unreadable text is copied unchanged to a second key before the authored record replaces it
  // under the first.
  EXPECT_EQ(PlayerPrefs::GetString("GameData1.damaged"), "{\"GameEdition\":");
  EXPECT_EQ(Stored(1), assets->content->Mode(1));
}

TEST_F(MenuTest, SaveWithoutAModeWritesNoStrayKey) {
  StartMenu();
  menu->SaveGameData();
  EXPECT_FALSE(PlayerPrefs::HasKey("GameData0"));
}

// Upright, the main menu is arranged anew: all of it on the canvas, nothing covering its
// neighbour, and its buttons answer a tap where they are drawn.
TEST_F(MenuTest, UprightTheMainMenuFitsTheCanvasAndItsButtonsAnswerWhereTheyAreDrawn) {
  StartMenu();
  engine->SetCanvasSize({1080, 2337});
  GameObject* main = Object("Canvas/Menu");
  ASSERT_NE(main, nullptr);
  // What shows: a button's empty label (the wallet's) draws nothing.
  auto drawn = [](const GameObject* o) {
    const auto* text = o->GetComponent<Text>();
    return o->activeSelf() && o->GetComponent<Graphic>() != nullptr &&
           (text == nullptr || !text->text.empty());
  };
  EXPECT_GT(testing::ExpectLaidOutInsideTheCanvas(main, drawn), 30);
  const Rect quick = main->Child("quick_play")->GetComponent<RectTransform>()->CanvasRect();
  EXPECT_GE(quick.width, 800) << "the mode buttons span the phone's width";
  TapOrFail("*/quick_play");
  EXPECT_EQ(ShownPanel(), "playername");
  // The name panel keeps its card in view: the field nearly as wide as the phone, and the way
  // back still on the screen.
  const Rect field = Object("*/playername/playername")->GetComponent<RectTransform>()->CanvasRect();
  EXPECT_GT(field.width, 700);
  const Rect back = Object("Canvas/playername/BackButton")->GetComponent<RectTransform>()->CanvasRect();
  EXPECT_GE(back.x, 0);
  EXPECT_LE(back.y + back.height, 2337);
  TapOrFail("Canvas/playername/BackButton");
  EXPECT_EQ(ShownPanel(), "Menu");
}

// Upright, each team panel is arranged anew: the grid in fewer columns between a taller header
// and footer, all on the canvas, nothing covering its neighbour, a thumb-sized START SEASON, and
// a season started by taps where the buttons are drawn.
TEST_F(MenuTest, UprightTheTeamPanelsReflowTheirGridAndStartASeasonFromTaps) {
  struct Case {
    const char* mode;
    const char* panel;
    const char* button;
  };
  for (const Case& k :
       {Case{"pslmode", "TeamSelectionPsl", "Pslbuttons"}, Case{"Iplmode", "TeamSelectionIpl", "Iplbuttons"},
        Case{"quick_play", "TeamSelectionQuick", "quickbuttons"}}) {
    SCOPED_TRACE(k.panel);
    StartMenu();
    engine->SetCanvasSize({1080, 1920});
    TapOrFail(std::string("*/") + k.mode);
    TypeName("Sam");
    TapOrFail("*/Playername_text");
    ASSERT_EQ(ShownPanel(), k.panel);
    GameObject* panel = Object(std::string("Canvas/") + k.panel);
    EXPECT_GT(
        testing::ExpectLaidOutInsideTheCanvas(
            panel,
            [](const GameObject* o) { return o->activeSelf() && o->GetComponent<Graphic>() != nullptr; }),
        20);
    // The check compares siblings below the panel; its own drawn children are compared here.
    for (std::size_t i = 0; i < panel->childCount(); ++i) {
      for (std::size_t j = i + 1; j < panel->childCount(); ++j) {
        const GameObject* a = panel->GetChild(i);
        const GameObject* b = panel->GetChild(j);
        if (!a->activeSelf() || !b->activeSelf() || a->GetComponent<Graphic>() == nullptr ||
            b->GetComponent<Graphic>() == nullptr) {
          continue;
        }
        const Rect ra = a->GetComponent<RectTransform>()->CanvasRect();
        const Rect rb = b->GetComponent<RectTransform>()->CanvasRect();
        EXPECT_FALSE(ra.x < rb.x + rb.width && rb.x < ra.x + ra.width && ra.y < rb.y + rb.height &&
                     rb.y < ra.y + ra.height)
            << a->name() << " covers " << b->name();
      }
    }
    const auto rectOf = [&](const std::string& name) {
      return panel->Child(name)->GetComponent<RectTransform>()->CanvasRect();
    };
    const Rect first = rectOf(std::string(k.button) + "_0");
    EXPECT_GE(first.height, 200) << "a team's cell is drawn at full size";
    const Rect confirm = rectOf("Confirm_GameEdition");
    EXPECT_GE(confirm.height, 120);
    TapOrFail(std::string("*/") + k.button + "_1");
    TapOrFail(std::string("Canvas/") + k.panel + "/Confirm_GameEdition");
    EXPECT_EQ(ShownPanel(), "TossSelection");
  }
}

}  // namespace
}  // namespace crease
