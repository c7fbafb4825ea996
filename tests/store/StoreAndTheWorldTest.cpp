// What the world does around the store: a damaged row, a kill in the middle of a salvage, a second
// game on the same folder, odd entries where the file should be, the folder removed under the game,
// a full disk, a side file gone bad. Each through the real store, the last ones through the binary.
#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <random>
#include <string>
#include <thread>
#include <vector>

#include <gtest/gtest.h>

#include "common/DriverProcess.h"
#include "engine/Notices.h"
#include "engine/store/OpenPrefStore.h"
#include "engine/store/SqlitePrefStore.h"
#include "tests/store/FaultVfs.h"
#include "tests/store/StoreTestSupport.h"

namespace crease {
namespace {

namespace fs = std::filesystem;
using testing::DriverProcess;
using testing::FaultVfs;
using testing::LogCapture;
using testing::RawDb;
using testing::ReadBytes;
using testing::TempDir;

// WriteStoreWithABadRow writes this many rows and ExpectSalvaged reads the same number back. At 60
// characters each they hold 24,000 bytes of text, more than one 4096-byte page can take, so the
// salvage has several pages to walk.
constexpr int kGoodRows = 400;

// A store the game wrote, then one row changed by another program past the table's CHECK: "Coins"
// beyond 32 bits.
void WriteStoreWithABadRow(const fs::path& dataDir) {
  {
    // The block closes the store before the raw connection below opens the same file. A failed
    // ASSERT here returns from this helper alone, not from the test that called it.
    StoreOpenResult opened = OpenSqlitePrefStore(dataDir);
    ASSERT_NE(opened.store, nullptr) << opened.error;
    for (int i = 0; i < kGoodRows; ++i) {
      opened.store->SetString("record_" + std::to_string(i), std::string(60, 'a' + i % 26));
    }
    opened.store->SetInt("Gems", 12);
    opened.store->SetInt("Coins", 300);
  }
  RawDb raw(dataDir / kPrefsFileName);
  ASSERT_EQ(raw.Exec("PRAGMA ignore_check_constraints = ON;"
                     "UPDATE prefs SET \"integer\" = 1099511627776 WHERE \"key\" = 'Coins';"),
            "");
  // IntegrityCheck opens a connection of its own, where CHECK constraints still count, so it
  // reports the row that raw was allowed to write. This proves that the callers start from a store
  // in need of salvage.
  ASSERT_NE(testing::IntegrityCheck(dataDir / kPrefsFileName), "ok");
}

// Returns the main files of the copies set aside, in no fixed order. Names with -wal or -shm in
// them are left out, so that a copy with such companions counts once.
std::vector<fs::path> DamagedCopies(const fs::path& dataDir) {
  std::vector<fs::path> copies;
  for (const auto& entry : fs::directory_iterator(dataDir)) {
    const std::string name = entry.path().filename().string();
    if (name.rfind("prefs.db.damaged-", 0) == 0 && name.find("-wal") == std::string::npos &&
        name.find("-shm") == std::string::npos) {
      copies.push_back(entry.path());
    }
  }
  return copies;
}

// Everything that read before is there, the bad row is kept as text, and no salvage file is left.
void ExpectSalvaged(const fs::path& dataDir) {
  // This opening is part of the check: on a store left half salvaged by a kill it must first
  // finish the job, and on one already salvaged it must leave the result as it is. No other store
  // may be open on the folder, or this one would be refused.
  StoreOpenResult opened = OpenSqlitePrefStore(dataDir);
  ASSERT_NE(opened.store, nullptr) << opened.error;
  PrefStore& store = *opened.store;
  for (int i = 0; i < kGoodRows; ++i) {
    ASSERT_EQ(store.GetString("record_" + std::to_string(i)), std::string(60, 'a' + i % 26)) << i;
  }
  EXPECT_EQ(store.GetInt("Gems"), 12);
  // 2^40 does not fit a 32-bit integer, so its decimal digits are kept under a second key, and the
  // old key is absent rather than holding a cut-down number.
  EXPECT_FALSE(store.HasKey("Coins"));
  EXPECT_EQ(store.GetString("Coins.damaged"), "1099511627776");
  EXPECT_FALSE(fs::exists(dataDir / "prefs.db.salvage"));
  EXPECT_FALSE(fs::exists(dataDir / "prefs.db.salvaged"));
  EXPECT_FALSE(DamagedCopies(dataDir).empty());
}

TEST(StoreSalvage, OneBadRowCostsOneKeyNotTheStore) {
  TempDir dir;
  WriteStoreWithABadRow(dir.path());
  // Taken before the opening below changes the folder, so that the copy set aside can be compared
  // byte for byte with the damaged original.
  const std::string damagedBytes = ReadBytes(dir / kPrefsFileName);
  ResetNotices();
  LogCapture log;
  {
    StoreOpenResult opened = OpenSqlitePrefStore(dir.path());
    ASSERT_NE(opened.store, nullptr) << opened.error;
    // The 400 records and "Gems" make 401. "Coins" is counted among the damaged keys instead.
    EXPECT_EQ(opened.salvagedKeys, kGoodRows + 1);
    EXPECT_EQ(opened.damagedKeys, std::vector<std::string>{"Coins"});
    ASSERT_FALSE(opened.damagedCopy.empty());
    EXPECT_EQ(ReadBytes(opened.damagedCopy), damagedBytes);
    ASSERT_EQ(log.lines().size(), 1u) << log.All();
    EXPECT_NE(log.lines()[0].find("'Coins' as 'Coins.damaged'"), std::string::npos) << log.All();
    const std::vector<Notice> notices = TakeNotices();
    ASSERT_EQ(notices.size(), 1u);
    EXPECT_NE(notices[0].text.find(opened.damagedCopy.string()), std::string::npos) << notices[0].text;
    EXPECT_NE(notices[0].text.find("Coins"), std::string::npos) << notices[0].text;
  }
  ExpectSalvaged(dir.path());
  // ExpectSalvaged has opened the folder a second time, so a count still at one shows that a
  // salvaged store is not set aside again.
  EXPECT_EQ(DamagedCopies(dir.path()).size(), 1u);
}

// Rows on both sides of a page that no longer reads are kept.
TEST(StoreSalvage, RowsAroundAScribbledPageAreKept) {
  TempDir dir;
  {
    RawDb raw(dir / kPrefsFileName);
    // This table has no CHECK and is written without the store, in one transaction. Each row takes
    // a little over 500 bytes, so about seven fit on a 4096-byte page and the 200 rows fill nearly
    // thirty pages.
    std::string sql =
        "CREATE TABLE prefs (\"key\" TEXT PRIMARY KEY, \"type\" TEXT, \"integer\" INTEGER, \"text\" TEXT);"
        "BEGIN;";
    for (int i = 0; i < 200; ++i) {
      sql += "INSERT INTO prefs VALUES ('k" + std::to_string(i) + "', 'text', NULL, '" +
             std::string(500, 'x') + "');";
    }
    ASSERT_EQ(raw.Exec(sql + "COMMIT;"), "");
  }
  std::string bytes = ReadBytes(dir / kPrefsFileName);
  // Overwrites bytes 81,920 to 86,015, which is the twenty-first page at SQLite's default page
  // size. The rows went in by rising number, so k0 lies before it and k199 after it. If the file
  // ended before that offset, replace would throw.
  bytes.replace(20 * 4096, 4096, std::string(4096, '\x55'));
  testing::WriteBytes(dir / kPrefsFileName, bytes);
  LogCapture log;
  StoreOpenResult opened = OpenSqlitePrefStore(dir.path());
  ASSERT_NE(opened.store, nullptr) << opened.error;
  EXPECT_TRUE(opened.store->HasKey("k0"));
  EXPECT_TRUE(opened.store->HasKey("k199"));
  // Between 1 and 49 lost rows are accepted. The upper bound on the salvaged count matters too:
  // with all 200 rows back, the overwritten page would have tested nothing.
  EXPECT_GT(opened.salvagedKeys, 150);
  EXPECT_LT(opened.salvagedKeys, 200);
}

// Runs the salvage of a store with a bad row in a child process. The child writes a byte to
// `started` as the salvage begins; with `killAtStep` > 0 it kills itself after that step.
pid_t SalvageInChild(const fs::path& dataDir, int started, int killAtStep) {
  const pid_t child = fork();
  if (child == 0) {
    SetLogSink([](std::string_view) {});
    SetSalvageStepHookForTests([started, killAtStep](int step) {
      if (step == 0) {
        const char byte = 1;
        (void)!write(started, &byte, 1);
      }
      if (killAtStep > 0 && step == killAtStep) {
        raise(SIGKILL);
      }
    });
    StoreOpenResult opened = OpenSqlitePrefStore(dataDir);
    _exit(opened.store ? 0 : 1);
  }
  return child;
}

// Waits for the child's byte on `started`; false when it closed the pipe without one.
bool SalvageStarted(int started) {
  char byte = 0;
  return read(started, &byte, 1) == 1;
}

// A kill at each step of the salvage, and at random moments during it, loses nothing that read.
// The random moments are counted from the salvage's own start over the time a whole salvage takes
// here, so a slow or loaded machine still kills inside it.
TEST(StoreSalvage, AKillDuringTheSalvageLosesNothingThatRead) {
  int pipeEnds[2];
  ASSERT_EQ(pipe(pipeEnds), 0);
  const int started = pipeEnds[0], startedWrite = pipeEnds[1];
  std::chrono::microseconds salvageTime{};
  {
    TempDir dir;
    WriteStoreWithABadRow(dir.path());
    const pid_t child = SalvageInChild(dir.path(), startedWrite, 0);
    ASSERT_GE(child, 0);
    ASSERT_TRUE(SalvageStarted(started));
    const auto from = std::chrono::steady_clock::now();
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    salvageTime =
        std::chrono::duration_cast<std::chrono::microseconds>(std::chrono::steady_clock::now() - from);
    ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
    ExpectSalvaged(dir.path());
  }
  std::mt19937 random(0x5A1);
  std::uniform_int_distribution<long> delayUs(0, std::max<long>(salvageTime.count(), 200));
  int interrupted = 0;  // rounds whose kill left a salvage half done
  // 24 rounds, and more (to a bound) while fewer than six kills fell inside a salvage: on a loaded
  // machine one salvage's time says little about the next, and most of it can be spent reading.
  for (int round = 0; round < 24 || (interrupted < 6 && round < 120); ++round) {
    SCOPED_TRACE("round " + std::to_string(round));
    TempDir dir;
    WriteStoreWithABadRow(dir.path());
    const int killAtStep = round < 3 ? round + 1 : 0;  // first each step, then at random
    const pid_t child = SalvageInChild(dir.path(), startedWrite, killAtStep);
    ASSERT_GE(child, 0);
    ASSERT_TRUE(SalvageStarted(started));
    if (killAtStep == 0) {
      std::this_thread::sleep_for(std::chrono::microseconds(delayUs(random)));
      kill(child, SIGKILL);
    }
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    if (killAtStep > 0) {
      ASSERT_TRUE(WIFSIGNALED(status)) << "the salvage did not reach step " << killAtStep;
    } else {
      ASSERT_TRUE(WIFSIGNALED(status) || WEXITSTATUS(status) == 0);
    }
    const bool damagedInPlace =
        fs::exists(dir / kPrefsFileName) && testing::IntegrityCheck(dir / kPrefsFileName) != "ok";
    interrupted += fs::exists(dir / "prefs.db.salvage") || fs::exists(dir / "prefs.db.salvaged") ||
                           !fs::exists(dir / kPrefsFileName) ||
                           (damagedInPlace && !DamagedCopies(dir.path()).empty())
                       ? 1
                       : 0;
    LogCapture quiet;
    ExpectSalvaged(dir.path());
  }
  close(started);
  close(startedWrite);
  // Without kills inside the salvage the checks above would prove little.
  EXPECT_GE(interrupted, 6) << "a whole salvage took " << salvageTime.count() << " us here";
}

TEST(StoreFolder, ASecondGameOnTheSameFolderIsRefusedAndWritesNothing) {
  TempDir dir;
  StoreOpenResult first = OpenSqlitePrefStore(dir.path());
  ASSERT_NE(first.store, nullptr) << first.error;
  first.store->SetInt("Coins", 150);
  first.store->Commit();
  // Names are kept with contents, so an added, missing or altered file makes the two lists differ.
  std::vector<std::pair<std::string, std::string>> before;
  for (const auto& entry : fs::directory_iterator(dir.path())) {
    before.emplace_back(entry.path().filename().string(), ReadBytes(entry.path()));
  }

  // Both openings happen in this one process, so the refusal cannot rest on the first holder being
  // another process.
  StoreOpenResult second = OpenSqlitePrefStore(dir.path());
  EXPECT_EQ(second.store, nullptr);
  EXPECT_TRUE(second.alreadyRunning);
  EXPECT_NE(second.error.find("Crease is already running with the data folder " + dir.path()),
            std::string::npos)
      << second.error;
  std::vector<std::pair<std::string, std::string>> after;
  for (const auto& entry : fs::directory_iterator(dir.path())) {
    after.emplace_back(entry.path().filename().string(), ReadBytes(entry.path()));
  }
  EXPECT_EQ(after, before);

  first.store->SetInt("Coins", 300);
  first.store->Commit();
  // The folder has to be given up first, or the opening on the next line would be refused and its
  // null store dereferenced.
  first.store.reset();
  EXPECT_EQ(OpenSqlitePrefStore(dir.path()).store->GetInt("Coins"), 300);
}

TEST(StoreFolder, OddEntriesWhereTheFileShouldBeAreSetAsideNeverOpened) {
  struct Case {
    const char* name;
    void (*make)(const fs::path& at);
    // The type the entry must still have once set aside. not_found switches that check off for the
    // journal case, where the odd entry sits beside the store's path instead of on it.
    fs::file_type kept;
  };
  const Case cases[] = {
      {"a folder", [](const fs::path& at) { fs::create_directories(at / "inside"); },
       fs::file_type::directory},
      {"a FIFO", [](const fs::path& at) { ASSERT_EQ(::mkfifo(at.c_str(), 0600), 0); }, fs::file_type::fifo},
      {"a dangling link", [](const fs::path& at) { fs::create_symlink("/nonexistent/prefs.db", at); },
       fs::file_type::symlink},
      {"a link to a device", [](const fs::path& at) { fs::create_symlink("/dev/zero", at); },
       fs::file_type::symlink},
      {"a FIFO as the journal",
       [](const fs::path& at) { ASSERT_EQ(::mkfifo((at.string() + "-wal").c_str(), 0600), 0); },
       fs::file_type::not_found},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TempDir dir;
    c.make(dir / kPrefsFileName);
    ResetNotices();
    LogCapture log;
    // Opening a FIFO can block until its other end is opened, and /dev/zero never comes to an end,
    // so a store that opened such an entry could hang here.
    StoreOpenResult opened = OpenSqlitePrefStore(dir.path());
    ASSERT_NE(opened.store, nullptr) << opened.error;
    ASSERT_FALSE(opened.damagedCopy.empty());
    if (c.kept != fs::file_type::not_found) {
      // symlink_status looks at the link itself. Following it would report the dangling link as
      // not found and the other as a device.
      EXPECT_EQ(fs::symlink_status(opened.damagedCopy).type(), c.kept);
    }
    EXPECT_EQ(TakeNotices().size(), 1u);
    ASSERT_EQ(log.lines().size(), 1u) << log.All();
    EXPECT_NE(log.lines()[0].find(opened.damagedCopy.string()), std::string::npos) << log.All();
    opened.store->SetInt("Coins", 5);
    opened.store.reset();
    EXPECT_EQ(fs::symlink_status(dir / kPrefsFileName).type(), fs::file_type::regular);
    EXPECT_EQ(OpenSqlitePrefStore(dir.path()).store->GetInt("Coins"), 5);
  }
}

TEST(StoreFolder, TheFolderRemovedOrRenamedUnderTheGameIsWrittenAnew) {
  for (const bool rename : {false, true}) {
    SCOPED_TRACE(rename ? "renamed" : "removed");
    TempDir dir;
    const fs::path dataDir = dir / "data";
    StoreOpenResult opened = OpenSqlitePrefStore(dataDir);
    ASSERT_NE(opened.store, nullptr) << opened.error;
    PrefStore& store = *opened.store;
    store.SetInt("Coins", 150);
    store.SetString("GameData1", "{\"GameEdition\":1}");
    // This key is committed now and deleted after the folder is lost, while GameData1 is not
    // touched again. The new file is right only if it holds the store's whole current state, not
    // just the later changes and not the old state.
    store.SetInt("gone soon", 1);
    store.Commit();
    if (rename) {
      // An open file follows its folder when that is renamed, so commits through the old handle
      // would still succeed, but inside "moved" and not where the next start looks.
      fs::rename(dataDir, dir / "moved");
    } else {
      fs::remove_all(dataDir);
    }
    ResetNotices();
    LogCapture log;
    store.SetInt("Coins", 300);
    store.DeleteKey("gone soon");
    store.Commit();
    EXPECT_TRUE(fs::exists(dataDir / kPrefsFileName));
    const std::vector<Notice> notices = TakeNotices();
    ASSERT_EQ(notices.size(), 1u);
    EXPECT_NE(notices[0].text.find(dataDir.string()), std::string::npos) << notices[0].text;
    // Later commits go to the new file.
    store.SetInt("Gems", 9);
    store.Commit();
    // The next start reads what was committed: a kill now would lose nothing.
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
      raise(SIGKILL);
    }
    waitpid(child, nullptr, 0);
    opened.store.reset();
    StoreOpenResult again = OpenSqlitePrefStore(dataDir);
    ASSERT_NE(again.store, nullptr) << again.error;
    EXPECT_EQ(again.store->GetInt("Coins"), 300);
    EXPECT_EQ(again.store->GetInt("Gems"), 9);
    EXPECT_EQ(again.store->GetString("GameData1"), "{\"GameEdition\":1}");
    EXPECT_FALSE(again.store->HasKey("gone soon"));
  }
}

TEST(StoreFolder, AFullDiskAtStartSaysSoAndLeavesNoHalfMadeStore) {
  TempDir dir;
  FaultVfs vfs;
  vfs.SetDiskFull(true);
  // The order matters: the first round needs "data" to be absent, and the second creates it.
  for (const bool folderExists : {false, true}) {
    SCOPED_TRACE(folderExists ? "existing folder" : "new folder");
    const fs::path dataDir = dir / "data";
    if (folderExists) {
      fs::create_directories(dataDir);
    }
    StoreOpenResult opened = OpenSqlitePrefStore(dataDir);
    EXPECT_EQ(opened.store, nullptr);
    EXPECT_TRUE(opened.diskFull);
    EXPECT_NE(opened.error.find("is full"), std::string::npos) << opened.error;
    if (folderExists) {
      // A failed opening takes back what it made: a folder that was there stays and is empty, and
      // one that was not is gone again.
      EXPECT_TRUE(fs::is_empty(dataDir));
    } else {
      EXPECT_FALSE(fs::exists(dataDir));
    }
  }
  vfs.SetDiskFull(false);
  EXPECT_NE(OpenSqlitePrefStore(dir / "data").store, nullptr);
}

TEST(StoreFolder, NoSideFileIsMappedSoNoneCanKillTheGame) {
  TempDir dir;
  StoreOpenResult opened = OpenSqlitePrefStore(dir.path());
  ASSERT_NE(opened.store, nullptr) << opened.error;
  opened.store->SetInt("Coins", 1);
  opened.store->Commit();
  // A database in WAL mode ordinarily keeps a shared index in a mapped -shm file, and touching a
  // mapped page whose file has been cut short raises SIGBUS. The store is still open here, so the
  // file's absence is not the result of closing.
  EXPECT_FALSE(fs::exists(dir / "prefs.db-shm"));
}

// The real binary: the second game fails to start, the first's later commit lands, and a side file
// made unwritable under the running game costs no signal.
TEST(StoreInTheGame, OneGamePerFolderAndNoSignalFromASideFile) {
  TempDir data;
  DriverProcess first({"--headless", "--drive", "--data-dir", data.path(), "--seed", "1"});
  // The answer shows that the first game is up and holds the folder before the second one starts.
  ASSERT_EQ(first.Send("step 0.1"), "ok");

  DriverProcess second({"--headless", "--drive", "--data-dir", data.path()});
  const int secondStatus = second.Finish();
  EXPECT_NE(secondStatus, 0);
  EXPECT_NE(second.errorOutput().find("Crease is already running with the data folder"), std::string::npos)
      << second.errorOutput();

  // A -shm file made unreadable, then a folder in its place: the game maps none.
  testing::WriteBytes(data / "prefs.db-shm", "");
  ASSERT_EQ(::chmod((data / "prefs.db-shm").c_str(), 0), 0);
  ASSERT_EQ(first.Send("pref-set-int Coins 77"), "ok");
  ASSERT_EQ(first.Send("step 0.1"), "ok");
  fs::remove(data / "prefs.db-shm");
  fs::create_directory(data / "prefs.db-shm");
  ASSERT_EQ(first.Send("pref-set-int Gems 5"), "ok");
  ASSERT_EQ(first.Send("step 0.1"), "ok");
  EXPECT_EQ(first.Send("quit"), "ok");
  EXPECT_EQ(first.Finish(), 0) << first.errorOutput();
  fs::remove(data / "prefs.db-shm");

  // The first game has exited by now, so the folder is free and the values can come from nowhere
  // but the disk.
  StoreOpenResult opened = OpenSqlitePrefStore(data.path());
  ASSERT_NE(opened.store, nullptr) << opened.error;
  EXPECT_EQ(opened.store->GetInt("Coins"), 77);
  EXPECT_EQ(opened.store->GetInt("Gems"), 5);
}

}  // namespace
}  // namespace crease
