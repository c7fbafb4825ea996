// What the SQLite backend adds to the common contract: what reaches the disk, when, and what happens
// when the disk or the file does not cooperate.
#include "engine/store/SqlitePrefStore.h"

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/Notices.h"
#include "engine/store/OpenPrefStore.h"
#include "tests/store/FaultVfs.h"
#include "tests/store/StoreTestSupport.h"

namespace crease {
namespace {

using testing::IntegrityCheck;
using testing::LogCapture;
using testing::OpenStoreIn;
using testing::RawDb;
using testing::SizeOrZero;
using testing::TempDir;

TEST(SqlitePrefStore, ClosingCommitsWhatTheLastFrameLeft) {
  TempDir dir;
  OpenStoreIn(dir)->SetString("last", "written on quit");
  EXPECT_EQ(OpenStoreIn(dir)->GetString("last"), "written on quit");
}

TEST(SqlitePrefStore, ACrashLosesOnlyTheUncommittedFrame) {
  TempDir dir;
  const pid_t child = fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    std::unique_ptr<SqlitePrefStore> store = OpenStoreIn(dir);
    store->SetInt("kept", 1);
    store->Commit();
    store->SetInt("kept", 2);
    store->SetInt("lost", 3);
    raise(SIGKILL);  // no destructor, no commit
    _exit(1);
  }
  int status = 0;
  ASSERT_EQ(waitpid(child, &status, 0), child);
  ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL);

  EXPECT_EQ(IntegrityCheck(dir / kPrefsFileName), "ok");
  std::unique_ptr<SqlitePrefStore> store = OpenStoreIn(dir);
  ASSERT_NE(store, nullptr);
  EXPECT_EQ(store->GetInt("kept"), 1);
  EXPECT_FALSE(store->HasKey("lost"));
  // The crashed run's frame is still only in the WAL; a run that writes nothing must not lose it
  // when it closes and leaves the WAL empty for the next.
  store.reset();
  EXPECT_EQ(OpenStoreIn(dir)->GetInt("kept"), 1);
}

TEST(SqlitePrefStore, AFrameIsOneTransactionAndAnUnchangedFrameWritesNothing) {
  TempDir dir;
  std::unique_ptr<SqlitePrefStore> store = OpenStoreIn(dir);
  store->SetInt("first", 1);
  store->Commit();  // SQLite tells the WAL's length after each commit
  const int atOpen = store->WalFrames();
  for (int i = 0; i < 50; ++i) {
    store->SetInt("stat_" + std::to_string(i), i);
  }
  store->Commit();
  const int afterFrame = store->WalFrames();
  // Fifty small rows fit in a page or two; a transaction per key would append at least fifty frames.
  EXPECT_GT(afterFrame, atOpen);
  EXPECT_LE(afterFrame - atOpen, 4);

  store->Commit();
  store->SetInt("stat_7", 7);  // the value it already holds
  store->Commit();
  EXPECT_FALSE(store->HasUncommittedWrites());
  EXPECT_EQ(store->WalFrames(), afterFrame);
}

// The WAL stays short, so commits overwrite it in place instead of growing it: it has its working
// length from the open and keeps it from run to run, a few frames wait for a frame that writes
// nothing, a frame far too long folds back at once, and no frame pays for both a commit and a
// checkpoint of a few frames.
TEST(SqlitePrefStore, TheWalIsFoldedBackWhileShortAndThenOverwrittenInPlace) {
  TempDir dir;
  std::unique_ptr<SqlitePrefStore> store = OpenStoreIn(dir);
  const std::uintmax_t atOpen = SizeOrZero(dir / "prefs.db-wal");
  int frames = 0;
  for (int n = 1; store->WalFrames() < SqlitePrefStore::kQuietCheckpointFrames; ++n) {
    store->SetInt("coins", n);
    store->Commit();
    ASSERT_LT(++frames, 100);
  }
  EXPECT_GE(store->WalFrames(), SqlitePrefStore::kQuietCheckpointFrames);
  store->Commit();  // a frame that writes nothing
  EXPECT_EQ(store->WalFrames(), 0);
  const std::uintmax_t walSize = SizeOrZero(dir / "prefs.db-wal");
  EXPECT_GT(walSize, 0u);
  EXPECT_EQ(walSize, atOpen);  // the first frames did not grow it either
  // A whole match more of commits, with a frame that writes nothing between each: the WAL file
  // never grows again.
  for (int n = 0; n < 200; ++n) {
    store->SetInt("coins", 1000 + n);
    store->Commit();
    store->Commit();
  }
  EXPECT_EQ(SizeOrZero(dir / "prefs.db-wal"), walSize);

  // The next run finds the WAL of full length, and empty: its frames were folded back at close, so
  // they are neither read nor copied back again, and a start makes no file and no blocks anew.
  store.reset();
  EXPECT_EQ(SizeOrZero(dir / "prefs.db-wal"), walSize);
  store = OpenStoreIn(dir);
  EXPECT_EQ(store->GetInt("coins"), 1199);
  store->SetInt("coins", 1999);
  store->Commit();
  EXPECT_EQ(store->WalFrames(), 1);
  for (int n = 0; n < 100; ++n) {
    store->SetInt("coins", 2000 + n);
    store->Commit();
    store->Commit();
  }
  EXPECT_EQ(SizeOrZero(dir / "prefs.db-wal"), walSize);

  // About 1300 pages in one commit: folded back at once, then cut to its working length by the next
  // commit.
  const std::string big(5 * 1024 * 1024, 'w');
  store->SetString("replay", big);
  store->Commit();
  EXPECT_EQ(store->WalFrames(), 0);
  EXPECT_GT(SizeOrZero(dir / kPrefsFileName), big.size());
  store->SetInt("after", 1);
  store->Commit();
  EXPECT_EQ(SizeOrZero(dir / "prefs.db-wal"), walSize);
  // A WAL left longer than its working length is not kept past the run.
  store->SetString("replay", big + "!");
  store->Commit();
  EXPECT_GT(SizeOrZero(dir / "prefs.db-wal"), walSize);
  store.reset();
  EXPECT_LT(SizeOrZero(dir / "prefs.db-wal"), walSize);
  std::unique_ptr<SqlitePrefStore> reopened = OpenStoreIn(dir);
  EXPECT_EQ(reopened->GetString("replay"), big + "!");
  EXPECT_EQ(reopened->GetInt("after"), 1);
}

TEST(SqlitePrefStore, AFailedCommitKeepsTheWritesTellsOnceAndSucceedsLater) {
  TempDir dir;
  testing::FaultVfs vfs;
  ResetNotices();
  std::unique_ptr<SqlitePrefStore> store = OpenStoreIn(dir);
  LogCapture log;
  vfs.SetDiskFull(true);
  store->SetInt("runs", 12);
  for (int frame = 0; frame < 5; ++frame) {
    store->Commit();
  }
  EXPECT_TRUE(store->HasUncommittedWrites());
  EXPECT_EQ(store->GetInt("runs"), 12);
  ASSERT_EQ(log.lines().size(), 1u) << log.All();
  EXPECT_NE(log.lines()[0].find("disk is full"), std::string::npos) << log.All();
  std::vector<Notice> notices = TakeNotices();
  ASSERT_EQ(notices.size(), 1u);
  EXPECT_NE(notices[0].text.find("Saving failed (the disk is full)"), std::string::npos) << notices[0].text;

  vfs.SetDiskFull(false);
  store->Commit();
  EXPECT_FALSE(store->HasUncommittedWrites());
  EXPECT_EQ(log.lines().size(), 2u) << log.All();
  notices = TakeNotices();
  ASSERT_EQ(notices.size(), 1u);
  EXPECT_EQ(notices[0].text, "Saving works again: your progress is safe.");
  store.reset();
  EXPECT_EQ(RawDb(dir / kPrefsFileName).Query("SELECT \"integer\" FROM prefs WHERE \"key\" = 'runs'"), "12");

  // A second failure later is a new event, told again.
  store = OpenStoreIn(dir);
  vfs.SetDiskFull(true);
  store->SetInt("runs", 13);
  store->Commit();
  vfs.SetDiskFull(false);
  store->Commit();
  EXPECT_EQ(TakeNotices().size(), 2u);
}

// Rows only another tool could have written: the right columns, but values the game cannot read.
TEST(SqlitePrefStore, UnreadableRowsReadAsMissingAndAreKeptAside) {
  TempDir dir;
  {
    RawDb raw(dir / kPrefsFileName);
    ASSERT_EQ(raw.Exec(R"sql(
      CREATE TABLE prefs ("key" TEXT PRIMARY KEY, "type" TEXT, "integer" INTEGER, "text" TEXT);
      INSERT INTO prefs VALUES ('good', 'int', 7, NULL);
      INSERT INTO prefs VALUES ('huge', 'int', 99999999999, NULL);
      INSERT INTO prefs VALUES ('odd', 'colour', NULL, 'teal');
      INSERT INTO prefs VALUES ('odd.damaged', 'text', NULL, 'an earlier copy');
    )sql"),
              "");
  }
  LogCapture log;
  {
    std::unique_ptr<SqlitePrefStore> store = OpenStoreIn(dir);
    ASSERT_NE(store, nullptr);
    EXPECT_EQ(store->GetInt("good"), 7);
    EXPECT_FALSE(store->HasKey("huge"));
    EXPECT_FALSE(store->HasKey("odd"));
    EXPECT_EQ(store->GetString("huge.damaged"), "99999999999");
    EXPECT_EQ(store->GetString("odd.damaged"), "an earlier copy");
    EXPECT_EQ(store->GetString("odd.damaged-2"), "teal");
    EXPECT_EQ(log.lines().size(), 2u) << log.All();
    store->SetInt("huge", 1);  // the game may reuse the key; the copy stays
  }
  std::unique_ptr<SqlitePrefStore> store = OpenStoreIn(dir);
  EXPECT_EQ(store->GetInt("huge"), 1);
  EXPECT_EQ(store->GetString("huge.damaged"), "99999999999");
  EXPECT_EQ(store->GetString("odd.damaged-2"), "teal");
  EXPECT_FALSE(store->HasKey("odd.damaged-3"));
  EXPECT_EQ(log.lines().size(), 2u) << log.All();
  // The bad row went with the commit that saved its copy, so later runs copy nothing more.
  store.reset();
  EXPECT_EQ(RawDb(dir / kPrefsFileName).Query("SELECT count(*) FROM prefs WHERE \"key\" = 'odd'"), "0");
}

}  // namespace
}  // namespace crease
