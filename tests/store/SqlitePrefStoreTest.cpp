// What the SQLite backend adds to the common contract: what reaches the disk, when, and what happens
// when the disk or the file does not cooperate.
#include "engine/store/SqlitePrefStore.h"

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <memory>
#include <string>

#include <gtest/gtest.h>

#include "engine/store/OpenPrefStore.h"
#include "tests/store/StoreTestSupport.h"

namespace crease {
namespace {

using testing::IntegrityCheck;
using testing::LogCapture;
using testing::RawDb;
using testing::SizeOrZero;
using testing::TempDir;

std::unique_ptr<SqlitePrefStore> OpenIn(const TempDir& dir) {
  SqlitePrefStore::OpenOutcome outcome = SqlitePrefStore::Open(dir / kPrefsFileName);
  EXPECT_EQ(outcome.status, SqlitePrefStore::OpenStatus::kOpened) << outcome.reason;
  return std::move(outcome.store);
}

// Frames in the WAL: a 32-byte header, then one 24-byte header and one page per frame.
std::uintmax_t WalFrames(const TempDir& dir) {
  const std::uintmax_t size = SizeOrZero(dir / "prefs.db-wal");
  return size <= 32 ? 0 : (size - 32) / (24 + 4096);
}

TEST(SqlitePrefStore, ClosingCommitsWhatTheLastFrameLeft) {
  TempDir dir;
  OpenIn(dir)->SetString("last", "written on quit");
  EXPECT_EQ(OpenIn(dir)->GetString("last"), "written on quit");
}

TEST(SqlitePrefStore, ACrashLosesOnlyTheUncommittedFrame) {
  TempDir dir;
  const pid_t child = fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    std::unique_ptr<SqlitePrefStore> store = OpenIn(dir);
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
  std::unique_ptr<SqlitePrefStore> store = OpenIn(dir);
  ASSERT_NE(store, nullptr);
  EXPECT_EQ(store->GetInt("kept"), 1);
  EXPECT_FALSE(store->HasKey("lost"));
}

TEST(SqlitePrefStore, AFrameIsOneTransactionAndAnUnchangedFrameWritesNothing) {
  TempDir dir;
  std::unique_ptr<SqlitePrefStore> store = OpenIn(dir);
  const std::uintmax_t atOpen = WalFrames(dir);
  for (int i = 0; i < 50; ++i) {
    store->SetInt("stat_" + std::to_string(i), i);
  }
  store->Commit();
  const std::uintmax_t afterFrame = WalFrames(dir);
  // Fifty small rows fit in a page or two; a transaction per key would append at least fifty frames.
  EXPECT_GT(afterFrame, atOpen);
  EXPECT_LE(afterFrame - atOpen, 4u);

  store->Commit();
  store->SetInt("stat_7", 7);  // the value it already holds
  store->Commit();
  EXPECT_FALSE(store->HasUncommittedWrites());
  EXPECT_EQ(WalFrames(dir), afterFrame);
}

TEST(SqlitePrefStore, CommitsNeverCheckpointAndCheckpointFoldsTheWalBack) {
  TempDir dir;
  std::unique_ptr<SqlitePrefStore> store = OpenIn(dir);
  // About 1300 pages in one commit: past the 1000 pages at which SQLite would checkpoint by itself.
  const std::string big(5 * 1024 * 1024, 'w');
  store->SetString("replay", big);
  store->Commit();
  EXPECT_LT(SizeOrZero(dir / kPrefsFileName), 64u * 1024);
  EXPECT_GT(SizeOrZero(dir / "prefs.db-wal"), big.size());

  store->Checkpoint();
  EXPECT_GT(SizeOrZero(dir / kPrefsFileName), big.size());
  // The next commit starts the WAL over and cuts what is left of it to a megabyte.
  store->SetInt("after", 1);
  store->Commit();
  EXPECT_LE(SizeOrZero(dir / "prefs.db-wal"), 1024u * 1024);
  store.reset();
  std::unique_ptr<SqlitePrefStore> reopened = OpenIn(dir);
  EXPECT_EQ(reopened->GetString("replay"), big);
  EXPECT_EQ(reopened->GetInt("after"), 1);
}

TEST(SqlitePrefStore, AFailedCommitKeepsTheWritesLogsOnceAndSucceedsLater) {
  TempDir dir;
  std::unique_ptr<SqlitePrefStore> store = OpenIn(dir);
  RawDb other(dir / kPrefsFileName);
  ASSERT_EQ(other.Exec("BEGIN IMMEDIATE"), "");  // another writer holds the lock

  LogCapture log;
  store->SetInt("runs", 12);
  store->Commit();
  store->Commit();
  EXPECT_TRUE(store->HasUncommittedWrites());
  EXPECT_EQ(store->GetInt("runs"), 12);
  ASSERT_EQ(log.lines().size(), 1u) << log.All();
  EXPECT_NE(log.lines()[0].find("locked"), std::string::npos) << log.All();

  ASSERT_EQ(other.Exec("ROLLBACK"), "");
  store->Commit();
  EXPECT_FALSE(store->HasUncommittedWrites());
  EXPECT_EQ(other.Query("SELECT \"integer\" FROM prefs WHERE \"key\" = 'runs'"), "12");
  EXPECT_EQ(log.lines().size(), 2u) << log.All();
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
    std::unique_ptr<SqlitePrefStore> store = OpenIn(dir);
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
  std::unique_ptr<SqlitePrefStore> store = OpenIn(dir);
  EXPECT_EQ(store->GetInt("huge"), 1);
  EXPECT_EQ(store->GetString("huge.damaged"), "99999999999");
  EXPECT_EQ(store->GetString("odd.damaged-2"), "teal");
  // The bad row went with the commit that saved its copy, so later runs copy nothing more.
  EXPECT_EQ(RawDb(dir / kPrefsFileName).Query("SELECT count(*) FROM prefs WHERE \"key\" = 'odd'"), "0");
  EXPECT_FALSE(store->HasKey("odd.damaged-3"));
  EXPECT_EQ(log.lines().size(), 2u) << log.All();
}

}  // namespace
}  // namespace crease
