// The real binary under the driver, as an outside script uses it.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "common/DriverProcess.h"

namespace crease {
namespace {

using testing::DriverProcess;
using testing::TempDir;

TEST(ScenarioTest, FirstRunRoutesToTheTutorialAfterThreeSeconds) {
  TempDir data;
  {
    DriverProcess game({"--headless", "--drive", "--data-dir", data.path(), "--seed", "1"});
    EXPECT_EQ(game.Send("scene"), "ok 0");
    EXPECT_EQ(game.Send("pref-has GameTutorial"), "ok false");
    EXPECT_EQ(game.Send("step 2.9"), "ok");
    // 2.9 s at 36 % is 104.4 %, and the answer stops at a full 1.
    EXPECT_EQ(game.Send("fill */bar_fill_Img"), "ok 1");  // 36 % a second fills it just before the change
    EXPECT_EQ(game.Send("pref-has GameTutorial"), "ok false");
    // Brings the total to 3.1 s, past the change at 3 s. The key and the new scene appear
    // together, neither having been there at 2.9 s.
    EXPECT_EQ(game.Send("step 0.2"), "ok");
    EXPECT_EQ(game.Send("pref-int GameTutorial"), "ok 1");
    EXPECT_EQ(game.Send("scene"), "ok 1");
    EXPECT_EQ(game.Send("quit"), "ok");
    // Waits for the first process to be gone before another one opens the same data folder.
    EXPECT_EQ(game.Finish(), 0);
  }
  // The key was committed: a second start sees it at once and goes to the menu.
  DriverProcess again({"--headless", "--drive", "--data-dir", data.path()});
  EXPECT_EQ(again.Send("pref-int GameTutorial"), "ok 1");
  EXPECT_EQ(again.Send("step 3.1"), "ok");
  EXPECT_EQ(again.Send("scene"), "ok 2");
  // The destructor calls Finish, so a game that hangs here still fails the test.
  again.Send("quit");
}

TEST(ScenarioTest, AnswersEveryCommandWithOneLine) {
  TempDir data;
  DriverProcess game({"--headless", "--drive", "--data-dir", data.path()});
  // Send reads exactly one line, so a command that answered with two would shift every later
  // answer and fail the checks after it.
  EXPECT_EQ(game.Send("text */Title"), "ok CREASE");
  EXPECT_EQ(game.Send("active */bar_fill_Img"), "ok true");
  EXPECT_EQ(game.Send("click */Title"), "err */Title is not a button");
  EXPECT_EQ(game.Send("text Canvas/Missing"), "err no object at Canvas/Missing");
  EXPECT_EQ(game.Send("step -1"), "err step needs SECONDS, a number from 0 to 86400");
  EXPECT_EQ(game.Send("frobnicate"), "err unknown command 'frobnicate'");
  EXPECT_EQ(game.Send("pref-set-str Name two words"), "ok");
  EXPECT_EQ(game.Send("pref-str Name"), "ok two words");
  EXPECT_EQ(game.Send("screenshot /tmp/x.png"), "err screenshot needs a window (this game runs headless)");
  // Still 0 after all the commands above, the refused step included: none of them moved the clock.
  EXPECT_EQ(game.Send("time"), "ok 0");
  EXPECT_EQ(game.Send("step 0.5"), "ok");
  EXPECT_EQ(game.Send("time"), "ok 0.5");
  EXPECT_EQ(game.Send("quit"), "ok");
  EXPECT_EQ(game.Finish(), 0);
}

TEST(ScenarioTest, GarbageStoreIsMovedAsideAndTheGameStartsFresh) {
  TempDir data;
  const std::filesystem::path db = std::filesystem::path(data.path()) / "prefs.db";
  // The temporary stream is destroyed at the end of this statement, so the bytes are in the file
  // before the game starts.
  std::ofstream(db) << "this is not a database, just some bytes that got here somehow";
  DriverProcess game({"--headless", "--drive", "--data-dir", data.path()});
  EXPECT_EQ(game.Send("scene"), "ok 0");
  EXPECT_EQ(game.Send("pref-has GameTutorial"), "ok false");
  game.Send("quit");
  EXPECT_EQ(game.Finish(), 0);
  bool aside = false;
  for (const auto& entry : std::filesystem::directory_iterator(data.path())) {
    // Only the start of the name is compared, which leaves room for a suffix.
    aside |= entry.path().filename().string().starts_with("prefs.db.damaged");
  }
  EXPECT_TRUE(aside);
  EXPECT_NE(game.errorOutput().find("prefs.db.damaged"), std::string::npos) << game.errorOutput();
}

TEST(ScenarioTest, UnwritableDataFolderIsAClearErrorNotACrash) {
  TempDir data;
  const std::string blocker = data.path() + "/file";
  std::ofstream(blocker) << "x";
  // A folder cannot be created beneath a regular file, whoever runs the test. Removing write
  // permission would not stop root.
  DriverProcess game({"--headless", "--drive", "--data-dir", blocker + "/crease"});
  const int status = game.Finish();
  // Finish gives -1 for a process ended by a signal, so 1 means that the game exited by itself.
  EXPECT_EQ(status, 1);
  EXPECT_NE(game.errorOutput().find("crease:"), std::string::npos) << game.errorOutput();
}

TEST(ScenarioTest, CommandLineHelpVersionAndMistakes) {
  {
    DriverProcess game({"--version"});
    // rfind with position 0 looks only at the start of the line, so this is a prefix test.
    EXPECT_EQ(game.ReadLine().rfind("crease ", 0), 0u);
    EXPECT_EQ(game.Finish(), 0);
  }
  {
    DriverProcess game({"--help"});
    EXPECT_NE(game.ReadLine().find("Usage: crease"), std::string::npos);
    EXPECT_EQ(game.Finish(), 0);
  }
  {
    DriverProcess game({"--seed", "banana"});
    // A mistake on the command line gives 2, which a script can tell from the 1 of a failed start.
    // Finish comes first because errorOutput is complete only after it.
    EXPECT_EQ(game.Finish(), 2);
    EXPECT_NE(game.errorOutput().find("--seed"), std::string::npos);
  }
}

}  // namespace
}  // namespace crease

namespace crease {
namespace {

TEST(ScenarioTest, TheQuitPanelEndsTheGameUnderTheDriverToo) {
  testing::TempDir data;
  testing::DriverProcess game({"--headless", "--drive", "--data-dir", data.path(), "--offline"});
  // Set before the 3 s are up, so that the game goes on to the menu and not to the tutorial.
  EXPECT_EQ(game.Send("pref-set-int GameTutorial 1"), "ok");
  EXPECT_EQ(game.Send("step 3.1"), "ok");
  EXPECT_EQ(game.Send("click Canvas/NoInternet/Exit"), "ok");
  // The click that quits is still answered before the process ends, and no quit command is sent.
  EXPECT_EQ(game.Send("click */QuitGame"), "ok");
  EXPECT_EQ(game.Finish(), 0);
}

}  // namespace
}  // namespace crease
