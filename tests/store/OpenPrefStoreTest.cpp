// Opening the store in the data folder: damaged files go aside with their bytes intact and the game
// starts fresh; a folder that cannot hold the store is an error the app can print.
#include "engine/store/OpenPrefStore.h"

#include <sys/stat.h>
#include <unistd.h>

#include <ctime>
#include <functional>
#include <map>
#include <regex>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "tests/store/StoreTestSupport.h"

namespace crease {
namespace {

namespace fs = std::filesystem;
using testing::LogCapture;
using testing::RawDb;
using testing::ReadBytes;
using testing::TempDir;
using testing::WriteBytes;

// The text holds no zero byte on purpose: a std::string built from a literal stops at the first
// one, and the byte comparisons below would then cover less than what is written here.
const std::string kGarbage = "not a database at all, only a line of text\n\x01\x02\x03";

// A real store file whose pages were scribbled over after it was written.
void WriteCorruptedStore(const fs::path& file) {
  {
    // The inner scope ends the connection before the file is read back as plain bytes.
    RawDb raw(file);
    std::string sql =
        "CREATE TABLE prefs (\"key\" TEXT PRIMARY KEY, \"type\" TEXT, \"integer\" INTEGER, \"text\" TEXT);"
        "BEGIN;";
    // 200 rows of 500 characters make about 100,000 bytes, roughly 25 pages of 4096, so the page
    // overwritten below surely exists. One transaction holds them all.
    for (int i = 0; i < 200; ++i) {
      sql += "INSERT INTO prefs VALUES ('k" + std::to_string(i) + "', 'text', NULL, '" +
             std::string(500, 'x') + "');";
    }
    // A failed ASSERT returns from this helper only; the calling test carries on with whatever
    // file is there.
    ASSERT_EQ(raw.Exec(sql + "COMMIT;"), "");
  }
  std::string bytes = ReadBytes(file);
  ASSERT_GT(bytes.size(), 6u * 4096);
  // Overwrites bytes 16384 to 20479, the fifth page, and keeps the file length. The first page
  // with the SQLite header stays intact, so the file still looks like a database and the damage
  // shows only when its pages are checked.
  bytes.replace(4 * 4096, 4096, std::string(4096, '\x55'));
  WriteBytes(file, bytes);
}

// One way to spoil a folder: setUp fills an empty TempDir before the store is opened there, and
// name labels the failure output.
struct DamageCase {
  const char* name;
  std::function<void(const TempDir&)> setUp;
};

TEST(OpenSqlitePrefStore, ADamagedFileMovesAsideWithItsJournalAndAFreshStoreStarts) {
  const std::vector<DamageCase> cases = {
      {"garbage bytes", [](const TempDir& d) { WriteBytes(d / "prefs.db", kGarbage); }},
      {"garbage with journal files",
       [](const TempDir& d) {
         WriteBytes(d / "prefs.db", kGarbage);
         WriteBytes(d / "prefs.db-wal", "wal bytes");
         WriteBytes(d / "prefs.db-shm", "shm bytes");
       }},
      {"failed integrity check", [](const TempDir& d) { WriteCorruptedStore(d / "prefs.db"); }},
      {"wrong table shape",
       [](const TempDir& d) {
         ASSERT_EQ(RawDb(d / "prefs.db")
                       .Exec("CREATE TABLE prefs (name TEXT, value BLOB);"
                             "INSERT INTO prefs VALUES ('coins', x'00ff');"),
                   "");
       }},
      {"another program's database",
       [](const TempDir& d) {
         ASSERT_EQ(RawDb(d / "prefs.db").Exec("CREATE TABLE scores (runs INT);"), "");
       }},
      {"journal without its database", [](const TempDir& d) { WriteBytes(d / "prefs.db-wal", "wal bytes"); }},
  };
  // Eight digits, six digits, then an optional counter for a name already taken. regex_match must
  // cover the whole file name, so a stray suffix fails.
  const std::regex asideName(R"(prefs\.db\.damaged-\d{8}-\d{6}(-\d+)?)");
  for (const DamageCase& c : cases) {
    SCOPED_TRACE(c.name);
    TempDir dir;
    c.setUp(dir);
    // Only files that exist are recorded. In the case with a journal alone the map holds just
    // "-wal", yet damagedCopy must still be set, as the base name the journal's copy is derived
    // from.
    std::map<std::string, std::string> before;  // suffix -> original bytes
    for (const char* suffix : {"", "-wal", "-shm"}) {
      const fs::path file = dir / (std::string("prefs.db") + suffix);
      if (fs::exists(file)) {
        before[suffix] = ReadBytes(file);
      }
    }

    // Capture starts after setUp, so the single line expected below can only come from the open.
    LogCapture log;
    StoreOpenResult result = OpenSqlitePrefStore(dir.path());
    ASSERT_NE(result.store, nullptr) << result.error;
    EXPECT_TRUE(result.error.empty());
    ASSERT_FALSE(result.damagedCopy.empty());
    EXPECT_TRUE(std::regex_match(result.damagedCopy.filename().string(), asideName)) << result.damagedCopy;
    for (const auto& [suffix, bytes] : before) {
      fs::path copy = result.damagedCopy;
      // += appends to the name without a separator, giving "...damaged-<stamp>-wal"; /= would look
      // inside a folder instead.
      copy += suffix;
      EXPECT_EQ(ReadBytes(copy), bytes) << copy;
    }
    ASSERT_EQ(log.lines().size(), 1u) << log.All();
    EXPECT_NE(log.lines()[0].find((dir / "prefs.db").string()), std::string::npos) << log.All();
    EXPECT_NE(log.lines()[0].find(result.damagedCopy.string()), std::string::npos) << log.All();

    // The wrong-shape case had a 'coins' row in its old table, so this also shows that nothing was
    // carried over.
    EXPECT_FALSE(result.store->HasKey("coins"));
    result.store->SetInt("coins", 40);
    // The first store must be closed before the second open; closing also commits the 40, as no
    // Commit is called here.
    result.store.reset();
    StoreOpenResult again = OpenSqlitePrefStore(dir.path());
    ASSERT_NE(again.store, nullptr) << again.error;
    EXPECT_TRUE(again.damagedCopy.empty());
    EXPECT_EQ(again.store->GetInt("coins"), 40);
  }
}

TEST(OpenSqlitePrefStore, AnEarlierDamagedCopyIsNeverOverwritten) {
  TempDir dir;
  // Take this second's and the next second's names, so the open must step past them.
  std::vector<fs::path> earlier;
  // end is fixed at t + 2 when the loop starts, so it runs for t and t + 1 and plants two files.
  for (std::time_t t = std::time(nullptr), end = t + 2; t < end; ++t) {
    std::tm local{};
    // Local time, because the planted names only collide if they are stamped the same way as the
    // store's own.
    localtime_r(&t, &local);
    char stamp[32];
    std::strftime(stamp, sizeof stamp, "%Y%m%d-%H%M%S", &local);
    earlier.push_back(dir / (std::string("prefs.db.damaged-") + stamp));
    WriteBytes(earlier.back(), "earlier copy");
  }
  WriteBytes(dir / "prefs.db", kGarbage);

  LogCapture log;
  StoreOpenResult result = OpenSqlitePrefStore(dir.path());
  ASSERT_NE(result.store, nullptr) << result.error;
  for (const fs::path& file : earlier) {
    EXPECT_NE(result.damagedCopy, file);
    EXPECT_EQ(ReadBytes(file), "earlier copy");
  }
  EXPECT_EQ(ReadBytes(result.damagedCopy), kGarbage);
}

TEST(OpenSqlitePrefStore, CreatesMissingFoldersAndKeepsAHealthyFileWhereItIs) {
  TempDir dir;
  const fs::path dataDir = dir / "xdg/data/crease";
  {
    StoreOpenResult result = OpenSqlitePrefStore(dataDir);
    ASSERT_NE(result.store, nullptr) << result.error;
    result.store->SetString("name", "Ravi");
  }
  LogCapture log;
  StoreOpenResult result = OpenSqlitePrefStore(dataDir);
  ASSERT_NE(result.store, nullptr) << result.error;
  EXPECT_EQ(result.store->GetString("name"), "Ravi");
  EXPECT_TRUE(result.damagedCopy.empty());
  EXPECT_TRUE(log.lines().empty()) << log.All();
  // Only the store's own files and its lock, no leftovers from checking the folder.
  for (const auto& entry : fs::directory_iterator(dataDir)) {
    // rfind with position 0 can match only at the start, so this is a prefix test: "prefs.db-wal"
    // passes, "x-prefs.db" gives npos and fails.
    EXPECT_EQ(entry.path().filename().string().rfind("prefs.", 0), 0u) << entry.path();
  }
}

// A file held by another copy of the game is busy, not damaged: it must stay where it is.
TEST(OpenSqlitePrefStore, ALockedFileIsAnErrorAndStaysInPlace) {
  TempDir dir;
  {
    // Leaves a healthy store behind and closes it, so the later refusal can come only from the
    // lock.
    StoreOpenResult first = OpenSqlitePrefStore(dir.path());
    ASSERT_NE(first.store, nullptr) << first.error;
    first.store->SetInt("coins", 5);
  }
  RawDb other(dir / "prefs.db");
  // In WAL mode BEGIN EXCLUSIVE alone still admits readers; the exclusive locking mode shuts them
  // out as well. The transaction stays open until the COMMIT below.
  ASSERT_EQ(other.Exec("PRAGMA locking_mode = EXCLUSIVE; BEGIN EXCLUSIVE;"), "");

  LogCapture log;
  StoreOpenResult result = OpenSqlitePrefStore(dir.path());
  EXPECT_EQ(result.store, nullptr);
  EXPECT_NE(result.error.find("locked"), std::string::npos) << result.error;
  EXPECT_TRUE(result.damagedCopy.empty());
  EXPECT_EQ(other.Exec("COMMIT;"), "");
  for (const auto& entry : fs::directory_iterator(dir.path())) {
    EXPECT_EQ(entry.path().filename().string().find("damaged"), std::string::npos) << entry.path();
  }
}

TEST(OpenSqlitePrefStore, AFolderThatCannotHoldTheStoreIsAnError) {
  TempDir dir;
  WriteBytes(dir / "plain-file", "x");
  // Permission bits do not stop root, so a regular file in the way stands in for an unwritable place.
  for (const fs::path& dataDir : {dir / "plain-file/crease", dir / "plain-file"}) {
    // The first path needs a folder beneath a regular file, the second is the file itself, so both
    // creating the folder and using an existing path are covered.
    SCOPED_TRACE(dataDir.string());
    StoreOpenResult result = OpenSqlitePrefStore(dataDir);
    EXPECT_EQ(result.store, nullptr);
    EXPECT_NE(result.error.find(dataDir.string()), std::string::npos) << result.error;
  }
  EXPECT_EQ(ReadBytes(dir / "plain-file"), "x");
}

TEST(OpenSqlitePrefStore, AReadOnlyFolderIsAnError) {
  if (::geteuid() == 0) {
    GTEST_SKIP() << "root writes through permission bits";
  }
  TempDir dir;
  const fs::path dataDir = dir / "locked";
  fs::create_directory(dataDir);
  ::chmod(dataDir.c_str(), 0500);
  // Mode 0500 lets the owner list and enter the folder but create nothing in it. The result is
  // checked only once 0700 is back, since entries can be deleted only from a writable folder.
  StoreOpenResult result = OpenSqlitePrefStore(dataDir);
  ::chmod(dataDir.c_str(), 0700);
  EXPECT_EQ(result.store, nullptr);
  EXPECT_NE(result.error.find(dataDir.string()), std::string::npos) << result.error;
}

}  // namespace
}  // namespace crease
