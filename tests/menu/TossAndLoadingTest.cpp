// The toss panel in the menu scene, the loading panel it leads to, and the links of the settings.
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <thread>

#include "MenuFixture.h"
#include "common/DriverProcess.h"
#include "game/frontend/Loading.h"
#include "game/frontend/LoadingFlags.h"

namespace crease {
namespace {

using testing::MenuTest;

// Timings in the toss tests count from the tap on a call, so the coin falls 1.5 s in and all later
// waits are added to that.
constexpr double kCoinSpin = 1.5;  // the coin animation, up to its "Toss_Event"

class MenuTossTest : public MenuTest {
 protected:
  // A season in progress in Psl, so choosing the mode opens the toss.
  void OpenToss() {
    // The menu has to start before the season is stored, because a first start writes the authored
    // texts, GameData1 among them.
    StartMenu();
    GameData running = assets->content->Mode(1);
    running.GameEdition = 1;
    running.MyTeam = running.Pointtable_Teams[0];
    running.vsteams.assign(running.Pointtable_Teams.begin() + 1, running.Pointtable_Teams.end());
    PlayerPrefs::SetString("GameData1", ToJson(running));
    TapOrFail("*/pslmode");
    // A failure here leaves only this helper, not the calling test. The elect key is then removed
    // because a previous loop pass leaves its choice stored, which would spoil the later checks
    // that no choice exists yet.
    ASSERT_EQ(ShownPanel(), "TossSelection");
    PlayerPrefs::DeleteKey("elect");
  }
  std::string Status() const { return Label("*/TossSelection/statustext"); }
};

// Both draws match the call, 0 for head and 49 for tail, so each case is a win. Each pass opens a
// new menu scene and toss.
TEST_F(MenuTossTest, WonTossWaitsForTheUsersChoiceThenOpensTheLoadingPanel) {
  struct Case {
    const char* call;
    int draw;  // odd: tail
    const char* choice;
    const char* message;
    int elect;
  };
  const Case cases[] = {
      {"*/HeadButton", 0, "*/BatButton", "You chose to bat first", 1},
      {"*/TailButton", 49, "*/BowlButton", "You chose to bowl first", 2},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.call);
    OpenToss();
    EXPECT_TRUE(Shown("*/HeadTail"));
    EXPECT_FALSE(Shown("*/Tosswon"));
    EXPECT_EQ(Status(), "");
    // Scripted before the tap so that the coin takes this value; ScriptedLeft falling to 0 after
    // the spin proves the draw was used.
    engine->random().Script({c.draw});
    TapOrFail(c.call);
    EXPECT_FALSE(Shown("*/HeadTail"));
    EXPECT_TRUE(Shown("*/CoinAnim"));
    engine->RunFor(kCoinSpin);
    EXPECT_EQ(engine->random().ScriptedLeft(), 0u) << "the coin has fallen";
    // Brackets the moment the result appears: 1.5 + 2.95 = 4.45 s shows nothing yet, and 0.1 s
    // more, at 4.55 s, shows the win. The result thus comes about 3 s after the coin falls.
    engine->RunFor(2.95);
    EXPECT_EQ(Status(), "");
    EXPECT_FALSE(Shown("*/Tosswon"));
    engine->RunFor(0.1);
    EXPECT_EQ(Status(), "YOU WON THE TOSS");
    EXPECT_TRUE(Shown("*/Tosswon"));
    EXPECT_FALSE(Shown("*/CoinAnim"));
    engine->RunFor(10);
    EXPECT_FALSE(PlayerPrefs::HasKey("elect")) << "a won toss waits for the user";
    EXPECT_EQ(ShownPanel(), "TossSelection");
    TapOrFail(c.choice);
    EXPECT_EQ(Status(), c.message);
    EXPECT_EQ(PlayerPrefs::GetInt("elect"), c.elect);
    EXPECT_EQ(ShownPanel(), "Loading");
  }
}

TEST_F(MenuTossTest, LostTossShowsTheComputersChoiceAndMovesOnByItself) {
  struct Case {
    int computer;  // odd: the user's team bats
    const char* message;
    int elect;
  };
  // OpenToss gives the user the team at index 0, so the first opponent is the one at index 1.
  const std::string opponent = assets->content->Mode(1).Pointtable_Teams[1];
  for (const Case c : {Case{7, ": you bat first", 1}, Case{20, ": you bowl first", 2}}) {
    SCOPED_TRACE(c.message);
    OpenToss();
    // Order matters: the first value is the coin's, the second the computer's choice. With 7 (odd)
    // the user's team bats, so the opponent is reported as bowling and elect becomes 1; with 20 it
    // is the reverse and elect becomes 2.
    engine->random().Script({1, c.computer});  // the coin shows tail; the user called head
    TapOrFail("*/HeadButton");
    engine->RunFor(kCoinSpin + 3.05);
    EXPECT_EQ(Status(), "YOU LOST THE TOSS");
    EXPECT_FALSE(Shown("*/Tosswon"));
    // The result is up at 4.55 s; the choice is still missing at 7.45 s and stored by 7.55 s,
    // about 3 s after the result.
    engine->RunFor(2.9);
    EXPECT_FALSE(PlayerPrefs::HasKey("elect"));
    engine->RunFor(0.1);
    // What the opponent chose, then what that leaves the user's team to do.
    EXPECT_EQ(Status(), opponent + (c.elect == 1 ? " chose to bowl" : " chose to bat") + c.message);
    EXPECT_EQ(PlayerPrefs::GetInt("elect"), c.elect);
    // A second bracket, for the panel change: the toss still shows at 11.45 s and the loading
    // panel by 11.55 s, about 4 s after the choice.
    engine->RunFor(3.9);
    EXPECT_EQ(ShownPanel(), "TossSelection");
    engine->RunFor(0.1);
    EXPECT_EQ(ShownPanel(), "Loading");
  }
}

TEST_F(MenuTossTest, ShowingTheTossAgainStartsAFreshOne) {
  OpenToss();
  engine->random().Script({0});
  TapOrFail("*/HeadButton");
  engine->RunFor(kCoinSpin + 3.1);
  ASSERT_TRUE(Shown("*/Tosswon"));
  // Leaves a won toss without choosing. The stored season is still in progress, so the mode button
  // leads straight back to the toss, which must have dropped its old result.
  menu->LoadPanels(MenuPanels::Menu);
  TapOrFail("*/pslmode");
  EXPECT_TRUE(Shown("*/HeadTail"));
  EXPECT_FALSE(Shown("*/Tosswon"));
  EXPECT_FALSE(Shown("*/HeadPng"));
  EXPECT_FALSE(Shown("*/CoinAnim"));
  EXPECT_EQ(Status(), "");
}

class LoadingTest : public MenuTest {
 protected:
  // The scene index is set directly, without choosing a mode. The returned component belongs to
  // the menu scene, so use it only until another scene loads.
  Loading* OpenLoading(int scene) {
    StartMenu();
    EventSystem::ModeSceneIndex = scene;
    menu->LoadPanels(MenuPanels::Loading);
    return Object("Canvas/Loading")->GetComponent<Loading>();
  }
};

TEST_F(LoadingTest, AmountOverAHundredShowsForOneFrameThenTheSceneLoads) {
  Loading* loading = OpenLoading(4);
  loading->shownPercent = 99.5f;
  loading->speed = 90;  // about 1.5 per frame
  // One frame adds 90 / 60 = 1.5, taking 99.5 to 101. Label and bar stop at their maximum, and the
  // scene changes only on the following frame.
  engine->RunFrames(1);
  EXPECT_GT(loading->shownPercent, 100.0f);
  EXPECT_EQ(Label("*/loading_text"), "100%") << "never past a whole 100";
  EXPECT_EQ(Object("*/loadingbar")->GetComponent<Image>()->fillAmount(), 1.0f);
  EXPECT_EQ(engine->ActiveSceneIndex(), 2);
  engine->RunFrames(1);
  EXPECT_EQ(engine->ActiveSceneIndex(), 4);
}

TEST_F(LoadingTest, LabelShowsAWholePercentageAndTheAmountSurvivesASecondShowing) {
  Loading* loading = OpenLoading(3);
  engine->RunFrames(1);
  const float first = loading->shownPercent;
  // The default speed is 50 a second, so one frame gives 0.83. The label cuts the fraction off:
  // rounding would show 1%.
  EXPECT_NEAR(first, 50.0f / 60, 1e-3f);
  EXPECT_EQ(Label("*/loading_text"), "0%");
  // After the frame the amount is about 65.83, which must still read 65%.
  loading->shownPercent = 65.00003f;
  engine->RunFrames(1);
  EXPECT_EQ(Label("*/loading_text"), "65%");
  loading->shownPercent = first;
  menu->LoadPanels(MenuPanels::Menu);
  // Had loading gone on while hidden, 30 frames would have added 25.
  engine->RunFrames(30);
  EXPECT_EQ(loading->shownPercent, first) << "no loading while hidden";
  menu->LoadPanels(MenuPanels::Loading);
  engine->RunFrames(1);
  EXPECT_GT(loading->shownPercent, 1.6f);
  // From about 1.67, 2.1 s at 50 a second adds 105, enough to pass 100 and leave a frame for the
  // load.
  engine->RunFor(2.1);
  EXPECT_EQ(engine->ActiveSceneIndex(), 3);
}

TEST_F(LoadingTest, SceneThatDoesNotExistGoesBackToTheMenuWithOneLogLine) {
  Loading* loading = OpenLoading(42);
  // Already at 100, so the very next frame asks for the scene.
  loading->shownPercent = 100;
  engine->RunFrames(1);
  EXPECT_EQ(LogCount("no scene has build index 42"), 1);
  engine->RunFrames(2);
  EXPECT_EQ(engine->ActiveSceneIndex(), 2);
}

TEST_F(LoadingTest, FlagsShowTheUsersTeamAndTheNextOpponent) {
  StartMenu();
  GameData& current = assets->currentModeData.gameData;
  current.MyTeam = "Quarry Foxes";
  current.vsteams = {"Harbour Gulls", "Saltmarsh Owls", "Tinmoor Hawks", "Emberly Rams", "Copperfield Lynx"};
  current.vsiteration = 2;
  // No frame runs before the checks, so the flags must be set as the panel is shown. Index 2
  // counts from zero and picks the third opponent.
  menu->LoadPanels(MenuPanels::Loading);
  EXPECT_EQ(Object("*/Loading/MyTeam")->GetComponent<Image>()->sprite->name, "Quarry Foxes");
  EXPECT_EQ(Object("*/Loading/VsTeam")->GetComponent<Image>()->sprite->name, "Tinmoor Hawks");
  EXPECT_EQ(Label("*/VsTeamName"), "Tinmoor Hawks");

  // An opponent index past the list shows no opponent instead of reading past it.
  menu->LoadPanels(MenuPanels::Menu);
  // The list holds five names, so 7 is out of range: the flag keeps its previous picture while the
  // name is emptied. Hiding the panel first makes the next showing read the data again.
  current.vsiteration = 7;
  menu->LoadPanels(MenuPanels::Loading);
  EXPECT_EQ(Object("*/Loading/VsTeam")->GetComponent<Image>()->sprite->name, "Tinmoor Hawks");
  EXPECT_EQ(Label("*/VsTeamName"), "");
}

// ------------------------------------------------------------------------------------------------
// Links: only web addresses, started without a shell.

class LinkTest : public MenuTest {
 protected:
  void SetUp() override {
    // Must come first, since the base set-up installs its own opener and would replace the script.
    MenuTest::SetUp();
    out = dir.path() + "/args";
    const std::string script = dir.path() + "/opener";
    // Writes the argument count and each argument followed by a bar. The text goes to a temporary
    // name and is then moved, so Recorded never reads a half-written file.
    std::ofstream(script) << "#!/bin/sh\nprintf '%s|' \"$#\" \"$@\" > \"" << out << ".tmp\"\nmv \"" << out
                          << ".tmp\" \"" << out << "\"\n";
    std::filesystem::permissions(script, std::filesystem::perms::owner_all);
    SetLinkOpener(script);
  }
  // What the opener was started with: "<count>|<arg>|", or "" when it never ran.
  std::string Recorded() {
    // The opener is a separate process, so its file is awaited for up to 500 x 10 ms, about 5 s.
    for (int i = 0; i < 500 && !std::filesystem::exists(out); ++i) {
      std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    std::ifstream in(out);
    std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    // Removed so that the next call waits for a new run instead of reading this one again.
    std::filesystem::remove(out);
    return text;
  }
  testing::TempDir dir;
  std::string out;
};

TEST_F(LinkTest, SettingsLinksOpenTheirAddressesWithTheSystemOpener) {
  StartMenu();
  TapOrFail("*/SettingButton");
  TapOrFail("*/PrivacyPolicy");
  EXPECT_EQ(Recorded(), std::string("1|") + kPrivacyPolicyLink + "|");
  TapOrFail("*/MoreGames");
  EXPECT_EQ(Recorded(), std::string("1|") + kMoreGamesLink + "|");
}

TEST_F(LinkTest, OnlyWebAddressesAreOpenedAndNoTextBecomesACommand) {
  StartMenu();
  const std::string marker = dir.path() + "/made-by-a-link";
  // Accepted, and handed over as one argument exactly as written.
  const std::string plain = "https://crease.example/a/b_c-d.e~f?q=1,2+3=(4)*5!@x#top%20";
  menu->OpenLinks(plain);
  EXPECT_EQ(Recorded(), "1|" + plain + "|");
  // The scheme is accepted in capitals too, and the address is passed on without changing its
  // case.
  menu->GameLink("HTTP://Crease.Example");
  EXPECT_EQ(Recorded(), "1|HTTP://Crease.Example|");

  const std::vector<std::string> refusedAddresses = {
      "", "file:///etc/passwd", "javascript:alert(1)", "https://", "http:///path", "https://a b",
      "https://a\nb", " https://crease.example", "-https://crease.example", "crease.example",
      "mailto:x@crease.example", "https//crease.example", std::string("https://") + std::string(3000, 'a'),
      // Characters no address a browser takes holds.
      "https://crease.example/a?q=$(touch${IFS}" + marker + ")", "https://crease.example/?b=`id`",
      "https://crease.example/;x|sh", "https://crease.example/?a=1&b=2", "https://crease.example/<script>",
      "https://crease.example/\"q\"", "https://crease.example/'q'", "https://crease.example/a\\b",
      "https://crease.example/\xC3\xA9"};
  for (const std::string& refused : refusedAddresses) {
    SCOPED_TRACE(refused);
    EXPECT_FALSE(IsWebAddress(refused));
    menu->OpenLinks(refused);
  }
  // One log line for each entry of the list above; adding an entry means raising this count.
  EXPECT_EQ(LogCount("links: refused"), 22);
  // Gives a wrongly started opener time to write its file; checked at once, its absence would
  // prove nothing.
  std::this_thread::sleep_for(std::chrono::milliseconds(100));
  EXPECT_FALSE(std::filesystem::exists(out)) << "a refused address started the opener";
  EXPECT_FALSE(std::filesystem::exists(marker));
}

TEST_F(LinkTest, MissingOpenerIsLoggedNotFatal) {
  SetLinkOpener(dir.path() + "/no-such-opener");
  EXPECT_FALSE(OpenLink("https://crease.example"));
  EXPECT_EQ(LogCount("links: could not start"), 1);
}

}  // namespace
}  // namespace crease
