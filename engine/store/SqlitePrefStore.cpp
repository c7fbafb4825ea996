#include "engine/store/SqlitePrefStore.h"

#include <sqlite3.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstdint>
#include <cstring>
#include <exception>
#include <fstream>
#include <functional>
#include <limits>
#include <utility>
#include <vector>

#include "engine/Log.h"
#include "engine/Notices.h"

namespace crease {
namespace {

// Another copy of the game holding the write lock should cost a frame a short stall, not a freeze;
// a commit that gives up is retried next frame.
constexpr int kBusyTimeoutMs = 200;

// The CHECK keeps every row readable as exactly one int or one text, so a row that breaks it can only
// come from outside the game; integrity_check reports such a file.
constexpr const char* kCreateTable = R"sql(
CREATE TABLE IF NOT EXISTS prefs (
  "key" TEXT PRIMARY KEY NOT NULL,
  "type" TEXT NOT NULL,
  "integer" INTEGER,
  "text" TEXT,
  CHECK (("type" = 'int' AND typeof("integer") = 'integer'
          AND "integer" BETWEEN -2147483648 AND 2147483647 AND "text" IS NULL)
      OR ("type" = 'text' AND typeof("text") = 'text' AND "integer" IS NULL))
))sql";

constexpr const char* kUpsert = R"sql(
INSERT INTO prefs ("key", "type", "integer", "text") VALUES (?1, ?2, ?3, ?4)
ON CONFLICT ("key") DO UPDATE SET "type" = excluded."type", "integer" = excluded."integer",
                                  "text" = excluded."text")sql";

// A WAL frame is a 24-byte header and one page.
constexpr sqlite3_int64 kWalHeaderBytes = 32;
constexpr sqlite3_int64 kWalFrameHeaderBytes = 24;

bool IsDamage(int rc) {
  const int primary = rc & 0xff;
  return primary == SQLITE_CORRUPT || primary == SQLITE_NOTADB;
}

std::string ColumnText(sqlite3_stmt* statement, int column) {
  // sqlite3_column_bytes must come after sqlite3_column_text to measure the converted text.
  const auto* bytes = reinterpret_cast<const char*>(sqlite3_column_text(statement, column));
  const int size = sqlite3_column_bytes(statement, column);
  return bytes ? std::string(bytes, static_cast<std::size_t>(size)) : std::string();
}

void BindText(sqlite3_stmt* statement, int index, std::string_view text) {
  // SQLITE_STATIC: the bound text lives in the store's own maps until the statement is reset.
  sqlite3_bind_text64(statement, index, text.data(), text.size(), SQLITE_STATIC, SQLITE_UTF8);
}

// Runs a statement that yields no rows we need; leaves it reset and unbound.
bool StepOnce(sqlite3_stmt* statement) {
  const int rc = sqlite3_step(statement);
  sqlite3_reset(statement);
  sqlite3_clear_bindings(statement);
  return rc == SQLITE_DONE || rc == SQLITE_ROW;
}

bool IsDiskFull(sqlite3* db, int rc) {
  return (rc & 0xff) == SQLITE_FULL || (db != nullptr && compat::IsDiskFull(sqlite3_system_errno(db)));
}

// Our own connections hold the file for the whole run (EXCLUSIVE: see the header), and close without
// folding the WAL back until the store has been found sound, so a damaged file is left as found.
void ConfigureConnection(sqlite3* db) {
  sqlite3_extended_result_codes(db, 1);
  sqlite3_busy_timeout(db, kBusyTimeoutMs);
  sqlite3_db_config(db, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr);
  sqlite3_exec(db, "PRAGMA locking_mode = EXCLUSIVE", nullptr, nullptr, nullptr);
}

std::filesystem::path WalOf(const std::filesystem::path& file) {
  std::filesystem::path wal = file;
  wal += "-wal";
  return wal;
}

struct RowReading {
  bool good = false;
  PrefValue value;
  std::string raw;  // the stored value as text, for a row that is not good
};

// A row as the game writes it: "int" with a 32-bit integer, or "text" with a text.
RowReading ReadRow(sqlite3_stmt* row) {
  RowReading reading;
  const std::string type = ColumnText(row, 1);
  const int integerType = sqlite3_column_type(row, 2);
  const int textType = sqlite3_column_type(row, 3);
  if (type == "int" && integerType == SQLITE_INTEGER) {
    const std::int64_t value = sqlite3_column_int64(row, 2);
    if (value >= std::numeric_limits<int>::min() && value <= std::numeric_limits<int>::max()) {
      reading.good = true;
      reading.value = static_cast<int>(value);
      return reading;
    }
  } else if (type == "text" && textType == SQLITE_TEXT) {
    reading.good = true;
    reading.value = ColumnText(row, 3);
    return reading;
  }
  reading.raw = ColumnText(row, textType != SQLITE_NULL ? 3 : 2);
  return reading;
}

int OnWalCommit(void* store, sqlite3*, const char*, int frames);

sqlite3_file* WalFileOf(sqlite3* db) {
  sqlite3_file* wal = nullptr;
  if (sqlite3_file_control(db, "main", SQLITE_FCNTL_JOURNAL_POINTER, &wal) != SQLITE_OK || wal == nullptr ||
      wal->pMethods == nullptr) {
    return nullptr;
  }
  return wal;
}

// The WAL file's length, or -1 when it cannot be told.
sqlite3_int64 WalFileSize(sqlite3* db) {
  sqlite3_file* wal = WalFileOf(db);
  sqlite3_int64 size = 0;
  return wal != nullptr && wal->pMethods->xFileSize(wal, &size) == SQLITE_OK ? size : -1;
}

// Gives the WAL its working length, in zeros SQLite reads as no frames: commits then overwrite frames
// in place instead of growing the file, and a sync that grows a file also has to write its new size,
// which costs the disk about twice as much. The file is kept from run to run, so this writes only
// when it is new or was cut back. Best effort: a WAL left short only commits more slowly.
void LengthenWal(sqlite3* db, sqlite3_int64 wanted) {
  sqlite3_file* wal = WalFileOf(db);
  sqlite3_int64 size = 0;
  if (wal == nullptr || wal->pMethods->xFileSize(wal, &size) != SQLITE_OK || size >= wanted) {
    return;
  }
  constexpr sqlite3_int64 kChunk = 4096;
  const std::vector<char> zeros(kChunk, 0);
  for (sqlite3_int64 at = size; at < wanted; at += kChunk) {
    const int n = static_cast<int>(std::min<sqlite3_int64>(kChunk, wanted - at));
    if (wal->pMethods->xWrite(wal, zeros.data(), n, at) != SQLITE_OK) {
      return;
    }
  }
  // No sync of its own: the first commit's sync carries the new length, once.
}

// Each failure, recovery and rewrite is its own event for the player, across every store of the run
// (each store's writer thread counts them too).
int NextEventNumber() {
  static std::atomic<int> events{0};
  return ++events;
}

}  // namespace

void SqlitePrefStore::DbCloser::operator()(sqlite3* db) const {
  sqlite3_close(db);
}
void SqlitePrefStore::StatementFinalizer::operator()(sqlite3_stmt* statement) const {
  sqlite3_finalize(statement);
}

// The steps of opening, each of which can find the file damaged or out of reach.
class SqlitePrefStore::Opener {
 public:
  explicit Opener(const std::filesystem::path& file) : store_(new SqlitePrefStore(file)) {}

  OpenOutcome Run() {
    if (CheckEntries() && CheckFilesBeforeSqliteSeesThem() && Connect() && CheckIntegrity() && CheckShape() &&
        Configure() && Prepare() && Load()) {
      // Sound: from now on closing folds the WAL back into the file.
      sqlite3_db_config(Db(), SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 0, nullptr);
      sqlite3_wal_hook(Db(), OnWalCommit, store_.get());
      // The WAL file stays from run to run (see the destructor), so its blocks are made once, not
      // at every start, and the first commit of a run overwrites them like any other.
      int persist = 1;
      sqlite3_file_control(Db(), "main", SQLITE_FCNTL_PERSIST_WAL, &persist);
      LengthenWal(Db(), store_->walWorkingBytes_);
      store_->fileId_ = compat::IdOf(store_->file_);
      outcome_.status = OpenStatus::kOpened;
      outcome_.store = std::move(store_);
    }
    return std::move(outcome_);
  }

 private:
  sqlite3* Db() const { return store_->db_.get(); }

  bool Fail(int rc, std::string_view what) {
    outcome_.status = IsDamage(rc) ? OpenStatus::kDamaged : OpenStatus::kFailed;
    outcome_.diskFull = IsDiskFull(Db(), rc);
    outcome_.reason = std::string(what) + ": " + (Db() ? sqlite3_errmsg(Db()) : sqlite3_errstr(rc));
    return false;
  }
  bool Damaged(std::string reason) {
    outcome_.status = OpenStatus::kDamaged;
    outcome_.reason = std::move(reason);
    return false;
  }

  // Runs sql, handing each row to onRow.
  bool Query(const char* sql, std::string_view what, const std::function<void(sqlite3_stmt*)>& onRow = {}) {
    sqlite3_stmt* raw = nullptr;
    int rc = sqlite3_prepare_v2(Db(), sql, -1, &raw, nullptr);
    Statement statement(raw);
    if (rc != SQLITE_OK) {
      return Fail(rc, what);
    }
    while ((rc = sqlite3_step(raw)) == SQLITE_ROW) {
      if (onRow) {
        onRow(raw);
      }
    }
    return rc == SQLITE_DONE || Fail(rc, what);
  }

  bool Prepare(Statement& statement, const char* sql) {
    sqlite3_stmt* raw = nullptr;
    const int rc = sqlite3_prepare_v3(Db(), sql, -1, SQLITE_PREPARE_PERSISTENT, &raw, nullptr);
    statement.reset(raw);
    return rc == SQLITE_OK || Fail(rc, "cannot prepare a statement");
  }

  // A folder, a FIFO or a device at the path (or at a journal's) is never opened: a FIFO would block
  // the game and a device could do anything.
  bool CheckEntries() {
    for (const std::filesystem::path& path : {store_->file_, WalOf(store_->file_)}) {
      const compat::EntryKind kind = compat::KindOf(path);
      if (kind != compat::EntryKind::kMissing && kind != compat::EntryKind::kRegularFile) {
        outcome_.status = OpenStatus::kOddEntry;
        outcome_.reason = path.string() + " is " + compat::Describe(kind) + ", not a save file";
        return false;
      }
    }
    return true;
  }

  // SQLite deletes a WAL it finds beside an empty database, and may rewrite journals beside a file
  // that is not a database at all; such files are judged here, before it can touch them.
  bool CheckFilesBeforeSqliteSeesThem() {
    namespace fs = std::filesystem;
    std::error_code ec;
    const fs::path& file = store_->file_;
    fs::path wal = file;
    wal += "-wal";
    const std::uintmax_t walSize = fs::file_size(wal, ec);
    const bool hasWal = !ec && walSize > 0;
    const std::uintmax_t size = fs::file_size(file, ec);
    if (ec || size == 0) {
      return !hasWal || Damaged("a journal file was left without its database");
    }
    char header[16] = {};
    std::ifstream in(file, std::ios::binary);
    in.read(header, sizeof header);
    if (!in || std::memcmp(header, "SQLite format 3", sizeof header) != 0) {
      return Damaged("not a database file");
    }
    return true;
  }

  bool Connect() {
    sqlite3* raw = nullptr;
    const int rc =
        sqlite3_open_v2(store_->file_.c_str(), &raw, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
    store_->db_.reset(raw);  // a failed open still hands back a handle to close
    if (rc != SQLITE_OK) {
      return Fail(rc, "cannot open the database");
    }
    ConfigureConnection(raw);
    return true;
  }

  bool CheckIntegrity() {
    std::string verdict;
    if (!Query("PRAGMA integrity_check", "cannot read the database", [&](sqlite3_stmt* row) {
          if (verdict.empty()) {
            verdict = ColumnText(row, 0);
          }
        })) {
      return false;
    }
    if (verdict != "ok") {
      return Damaged("integrity check failed: " + verdict);
    }
    if (sqlite3_db_readonly(Db(), "main") == 1) {
      outcome_.status = OpenStatus::kFailed;
      outcome_.reason = "the database file is read-only";
      return false;
    }
    return true;
  }

  bool CheckShape() {
    int objects = 0;
    std::string prefsKind;
    if (!Query("SELECT count(*) FROM sqlite_master", "cannot read the schema",
               [&](sqlite3_stmt* row) { objects = sqlite3_column_int(row, 0); }) ||
        !Query("SELECT type FROM sqlite_master WHERE name = 'prefs'", "cannot read the schema",
               [&](sqlite3_stmt* row) { prefsKind = ColumnText(row, 0); })) {
      return false;
    }
    if (prefsKind.empty()) {
      // An empty file is a new store; anything else without our table belongs to someone else.
      return objects == 0 || Damaged("the database holds no preference table");
    }
    std::vector<std::pair<std::string, int>> columns;
    if (!Query("SELECT name, pk FROM pragma_table_info('prefs')", "cannot read the schema",
               [&](sqlite3_stmt* row) {
                 columns.emplace_back(ColumnText(row, 0), sqlite3_column_int(row, 1));
               })) {
      return false;
    }
    const std::vector<std::pair<std::string, int>> expected = {
        {"key", 1}, {"type", 0}, {"integer", 0}, {"text", 0}};
    if (prefsKind != "table" || columns != expected) {
      return Damaged("the preference table has the wrong shape");
    }
    return true;
  }

  bool Configure() {
    std::string mode;
    sqlite3_int64 pageSize = 4096;
    if (!Query("PRAGMA journal_mode = WAL", "cannot switch to WAL mode",
               [&](sqlite3_stmt* row) { mode = ColumnText(row, 0); }) ||
        !Query("PRAGMA synchronous = FULL", "cannot set synchronous mode") ||
        !Query("PRAGMA wal_autocheckpoint = 0", "cannot turn off automatic checkpoints") ||
        !Query("PRAGMA page_size", "cannot read the page size",
               [&](sqlite3_stmt* row) { pageSize = sqlite3_column_int64(row, 0); }) ||
        !Query(kCreateTable, "cannot create the preference table")) {
      return false;
    }
    // Checkpoints are PASSIVE, so the WAL file stays and the next commit overwrites it from the
    // start. A frame that wrote a lot grows it; the first commit after the next checkpoint cuts it
    // back to its working length.
    store_->walWorkingBytes_ =
        kWalHeaderBytes + static_cast<sqlite3_int64>(kWalWorkingFrames) * (kWalFrameHeaderBytes + pageSize);
    const std::string limit = "PRAGMA journal_size_limit = " + std::to_string(store_->walWorkingBytes_);
    if (!Query(limit.c_str(), "cannot limit the WAL size")) {
      return false;
    }
    if (mode != "wal") {
      // Still durable with a rollback journal, only slower per commit.
      Log("prefs: ", store_->file_.string(), ": WAL mode unavailable, running in journal mode '", mode, "'");
    }
    return true;
  }

  bool Prepare() {
    return Prepare(store_->begin_, "BEGIN IMMEDIATE") && Prepare(store_->commit_, "COMMIT") &&
           Prepare(store_->rollback_, "ROLLBACK") && Prepare(store_->upsert_, kUpsert) &&
           Prepare(store_->delete_, R"sql(DELETE FROM prefs WHERE "key" = ?1)sql") &&
           Prepare(store_->checkpoint_, "PRAGMA wal_checkpoint(PASSIVE)");
  }

  // A row the game could not have written (only another tool could) reads as missing. Its raw value
  // moves to "<key>.damaged" (or -2, -3, ... beside earlier copies) in the first commit, which also
  // removes the bad row, so the copy is made once.
  struct BadRow {
    std::string key;
    std::string raw;
  };

  bool Load() {
    std::vector<BadRow> badRows;
    const bool read = Query(R"sql(SELECT "key", "type", "integer", "text" FROM prefs)sql",
                            "cannot read the preferences", [&](sqlite3_stmt* row) {
                              RowReading reading = ReadRow(row);
                              if (reading.good) {
                                store_->values_.Set(ColumnText(row, 0), std::move(reading.value));
                              } else {
                                badRows.push_back({ColumnText(row, 0), std::move(reading.raw)});
                              }
                            });
    if (!read) {
      return false;
    }
    for (BadRow& bad : badRows) {
      std::string aside = bad.key + ".damaged";
      for (int n = 2; store_->values_.Has(aside) && store_->values_.GetString(aside) != bad.raw; ++n) {
        aside = bad.key + ".damaged-" + std::to_string(n);
      }
      store_->values_.Set(aside, std::move(bad.raw));
      store_->MarkDirty(aside);
      store_->MarkDirty(bad.key);
      Log("prefs: ", store_->file_.string(), ": the stored value of key '", bad.key,
          "' is not a valid int or text; it reads as missing and a copy is kept under '", aside, "'");
    }
    return true;
  }

  std::unique_ptr<SqlitePrefStore> store_;
  OpenOutcome outcome_;
};

namespace {
int OnWalCommit(void* store, sqlite3*, const char*, int frames) {
  static_cast<SqlitePrefStore*>(store)->NoteWalFrames(frames);
  return SQLITE_OK;
}

// A connection of its own for reading a damaged file or writing a new one; closed without folding
// any WAL back.
struct LooseConnection {
  sqlite3* db = nullptr;
  ~LooseConnection() { sqlite3_close(db); }
  int Open(const std::filesystem::path& file, int flags) {
    const int rc = sqlite3_open_v2(file.c_str(), &db, flags, nullptr);
    if (db != nullptr) {
      ConfigureConnection(db);
    }
    return rc;
  }
  int Exec(const char* sql) { return sqlite3_exec(db, sql, nullptr, nullptr, nullptr); }
};

// Appends the rows one scan yields until it ends or hits a damaged page; keys already read stay.
void ScanRows(sqlite3* db, const char* sql, SqlitePrefStore::Salvage& into, std::set<std::string>& seen) {
  sqlite3_stmt* raw = nullptr;
  if (sqlite3_prepare_v2(db, sql, -1, &raw, nullptr) != SQLITE_OK) {
    return;
  }
  while (sqlite3_step(raw) == SQLITE_ROW) {
    if (sqlite3_column_type(raw, 0) != SQLITE_TEXT) {
      continue;  // a row without a key cannot be named, so it cannot be kept
    }
    std::string key = ColumnText(raw, 0);
    if (!seen.insert(key).second) {
      continue;
    }
    RowReading reading = ReadRow(raw);
    if (reading.good) {
      into.values.Set(key, std::move(reading.value));
    } else {
      into.badRows.emplace_back(std::move(key), std::move(reading.raw));
    }
  }
  sqlite3_finalize(raw);
}
}  // namespace

SqlitePrefStore::OpenOutcome SqlitePrefStore::Open(const std::filesystem::path& dbFile) {
  try {
    return Opener(dbFile).Run();
  } catch (const std::exception& e) {
    OpenOutcome outcome;
    outcome.reason = std::string("cannot open the store: ") + e.what();
    return outcome;
  }
}

SqlitePrefStore::Salvage SqlitePrefStore::ReadWhatReads(const std::filesystem::path& dbFile) {
  Salvage salvage;
  try {
    if (compat::KindOf(dbFile) != compat::EntryKind::kRegularFile ||
        compat::KindOf(WalOf(dbFile)) == compat::EntryKind::kSpecial) {
      return salvage;
    }
    char header[16] = {};
    std::ifstream in(dbFile, std::ios::binary);
    in.read(header, sizeof header);
    if (!in || std::memcmp(header, "SQLite format 3", sizeof header) != 0) {
      return salvage;
    }
    in.close();
    LooseConnection connection;
    if (connection.Open(dbFile, SQLITE_OPEN_READWRITE) != SQLITE_OK) {
      return salvage;
    }
    sqlite3_stmt* raw = nullptr;
    int columns = 0;
    if (sqlite3_prepare_v2(connection.db, "SELECT count(*) FROM pragma_table_info('prefs')", -1, &raw,
                           nullptr) == SQLITE_OK &&
        sqlite3_step(raw) == SQLITE_ROW) {
      columns = sqlite3_column_int(raw, 0);
    }
    sqlite3_finalize(raw);
    if (columns < 4) {
      return salvage;
    }
    salvage.readable = true;
    // Forward until the first damaged page, then backward from the end to it: rows on either side
    // of a bad page are kept.
    std::set<std::string> seen;
    ScanRows(connection.db, R"sql(SELECT "key", "type", "integer", "text" FROM prefs ORDER BY rowid)sql",
             salvage, seen);
    ScanRows(connection.db, R"sql(SELECT "key", "type", "integer", "text" FROM prefs ORDER BY rowid DESC)sql",
             salvage, seen);
  } catch (const std::exception& e) {
    Log("prefs: ", dbFile.string(), ": reading what is left of a damaged store failed: ", e.what());
  }
  return salvage;
}

std::string SqlitePrefStore::WriteNewFile(const std::filesystem::path& dbFile, const PrefMap& values,
                                          bool* diskFull) {
  LooseConnection connection;
  int rc = connection.Open(dbFile, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE);
  auto failed = [&](const char* what) {
    if (diskFull != nullptr) {
      *diskFull = IsDiskFull(connection.db, rc);
    }
    return std::string(what) + ": " + (connection.db ? sqlite3_errmsg(connection.db) : sqlite3_errstr(rc));
  };
  if (rc != SQLITE_OK) {
    return failed("cannot create the file");
  }
  // A rollback journal, so the file is whole and alone once the transaction is in.
  if ((rc = connection.Exec("PRAGMA journal_mode = DELETE")) != SQLITE_OK ||
      (rc = connection.Exec("PRAGMA synchronous = FULL")) != SQLITE_OK ||
      (rc = connection.Exec(kCreateTable)) != SQLITE_OK ||
      (rc = connection.Exec("BEGIN IMMEDIATE")) != SQLITE_OK) {
    return failed("cannot create the preference table");
  }
  sqlite3_stmt* raw = nullptr;
  if ((rc = sqlite3_prepare_v2(connection.db, kUpsert, -1, &raw, nullptr)) != SQLITE_OK) {
    return failed("cannot prepare a statement");
  }
  Statement upsert(raw);
  for (const auto& [key, value] : values.All()) {
    BindText(raw, 1, key);
    if (const int* number = std::get_if<int>(&value)) {
      BindText(raw, 2, "int");
      sqlite3_bind_int(raw, 3, *number);
      sqlite3_bind_null(raw, 4);
    } else {
      BindText(raw, 2, "text");
      sqlite3_bind_null(raw, 3);
      BindText(raw, 4, std::get<std::string>(value));
    }
    rc = sqlite3_step(raw);
    sqlite3_reset(raw);
    sqlite3_clear_bindings(raw);
    if (rc != SQLITE_DONE) {
      return failed("cannot write a row");
    }
  }
  upsert.reset();
  if ((rc = connection.Exec("COMMIT")) != SQLITE_OK) {
    return failed("cannot commit");
  }
  return {};
}

SqlitePrefStore::SqlitePrefStore(std::filesystem::path file) : file_(std::move(file)) {}

SqlitePrefStore::~SqlitePrefStore() {
  try {
    if (background_) {
      // The writer finishes what it was handed; what it could not write gets one more try here.
      HandOver(false, true);
      {
        const std::lock_guard lock(mutex_);
        stopWriter_ = true;
      }
      wake_.notify_one();
      writer_.join();
    }
    CommitNow();
    KeepWalForNextRun();
    if (!dirty_.empty()) {
      Log("prefs: ", file_.string(), ": closing with ", dirty_.size(), " key(s) that could not be saved");
    }
  } catch (...) {
    // A destructor has nowhere to send an error; the log above is the best that can be done.
  }
}

void SqlitePrefStore::HoldFolderLock(compat::FileLock lock, std::filesystem::path lockFile) {
  lock_ = std::move(lock);
  lockFile_ = std::move(lockFile);
}

int SqlitePrefStore::GetInt(std::string_view key) const {
  return values_.GetInt(key);
}

std::string SqlitePrefStore::GetString(std::string_view key) const {
  return values_.GetString(key);
}

bool SqlitePrefStore::HasKey(std::string_view key) const {
  return values_.Has(key);
}

void SqlitePrefStore::SetInt(std::string_view key, int value) {
  // Games often write the same value every frame; an unchanged key costs no commit.
  const PrefValue* current = values_.Find(key);
  if (current && *current == PrefValue(value)) {
    return;
  }
  values_.Set(key, value);
  MarkChanged(key);
}

void SqlitePrefStore::SetString(std::string_view key, std::string_view value) {
  const PrefValue* current = values_.Find(key);
  if (current) {
    const std::string* text = std::get_if<std::string>(current);
    if (text && *text == value) {
      return;
    }
  }
  values_.Set(key, std::string(value));
  MarkChanged(key);
}

void SqlitePrefStore::DeleteKey(std::string_view key) {
  if (values_.Erase(key)) {
    MarkChanged(key);
  }
}

void SqlitePrefStore::MarkChanged(std::string_view key) {
  std::set<std::string, std::less<>>& keys = background_ ? changed_ : dirty_;
  if (keys.find(key) == keys.end()) {
    keys.emplace(key);
  }
}

void SqlitePrefStore::MarkDirty(std::string_view key) {
  if (dirty_.find(key) == dirty_.end()) {
    dirty_.emplace(key);
  }
}

bool SqlitePrefStore::HasUncommittedWrites() const {
  if (!background_) {
    return !dirty_.empty();
  }
  if (!changed_.empty() || unsaved_.load()) {
    return true;
  }
  const std::lock_guard lock(mutex_);
  return !handed_.empty() || writing_;
}

bool SqlitePrefStore::WriteInBackground() {
  if (background_) {
    return true;
  }
  written_ = values_;
  // Keys a commit at open could not write are the writer's to try again.
  unsaved_ = !dirty_.empty() || lostFile_;
  background_ = true;  // before the writer starts, which reads it
  try {
    writer_ = std::thread([this] { WriterLoop(); });
  } catch (const std::exception& e) {
    Log("prefs: ", file_.string(), ": no thread to write the disk (", e.what(),
        "); frames write it themselves");
    background_ = false;
    written_ = {};
    return false;
  }
  return true;
}

// The keys changed since the last hand-over, with their values now, go to the writer (woken for
// them, unless the caller is about to write them itself).
void SqlitePrefStore::HandOver(bool checkpoint, bool wake) {
  if (changed_.empty() && !checkpoint) {
    return;
  }
  {
    const std::lock_guard lock(mutex_);
    for (const std::string& key : changed_) {
      const PrefValue* value = values_.Find(key);
      handed_.insert_or_assign(key, value != nullptr ? std::optional<PrefValue>(*value) : std::nullopt);
    }
    checkpointWanted_ = checkpointWanted_ || checkpoint;
  }
  changed_.clear();
  if (wake) {
    wake_.notify_one();
  }
}

void SqlitePrefStore::CommitAndWait() {
  if (background_) {
    // Written here rather than by the writer, which need not wake for it.
    HandOver(false, false);
    WriteHanded(false);
  } else {
    CommitNow();
  }
}

void SqlitePrefStore::WaitForWrites() {
  if (background_) {
    // What the writer has not taken yet is written here, after whatever it is writing now.
    WriteHanded(false);
  }
}

// Takes what was handed over and writes it. The disk's side is one thread's at a time: the
// writer's, or a caller's waiting for its writes.
void SqlitePrefStore::WriteHanded(bool foldWhenIdle) {
  const std::lock_guard disk(diskMutex_);
  std::unique_lock lock(mutex_);
  // With nothing handed over and nothing waiting to stop the writer: the cheapest moment to fold a
  // grown WAL back.
  auto foldIfIdle = [&] {
    if (foldWhenIdle && checkpointDue_ && handed_.empty() && !checkpointWanted_ && !stopWriter_) {
      lock.unlock();
      FoldWal();
    }
  };
  if (handed_.empty() && !checkpointWanted_ && !unsaved_.load()) {
    foldIfIdle();
    return;
  }
  auto batch = std::exchange(handed_, {});
  const bool checkpoint = std::exchange(checkpointWanted_, false);
  writing_ = true;
  lock.unlock();
  try {
    for (auto& [key, value] : batch) {
      if (value) {
        written_.Set(key, std::move(*value));
      } else {
        written_.Erase(key);
      }
      MarkDirty(key);
    }
    if (checkpoint) {
      CheckpointNow();
    } else {
      CommitNow();
    }
  } catch (const std::exception& e) {
    SaveFailed(e.what());
  }
  const bool unsaved = !dirty_.empty() || lostFile_;
  lock.lock();
  unsaved_ = unsaved;
  writing_ = false;
  if (unsaved) {
    wake_.notify_one();  // the writer tries again in a moment, whoever wrote
  }
  foldIfIdle();
}

void SqlitePrefStore::WriterLoop() {
  // A commit that failed (a full disk, say) is tried again after this long, or sooner with more.
  constexpr auto kRetryDelay = std::chrono::milliseconds(100);
  std::unique_lock lock(mutex_);
  for (;;) {
    const auto ready = [this] { return stopWriter_ || !handed_.empty() || checkpointWanted_; };
    if (unsaved_.load()) {
      wake_.wait_for(lock, kRetryDelay, ready);
    } else {
      wake_.wait(lock, [&] { return ready() || unsaved_.load(); });
      if (!ready()) {
        continue;  // a write made by a caller failed: tried again after the delay
      }
    }
    if (stopWriter_ && handed_.empty() && !checkpointWanted_) {
      break;
    }
    lock.unlock();
    WriteHanded(true);
    lock.lock();
  }
}

void SqlitePrefStore::NoteWalFrames(int frames) {
  walFrames_ = frames;
}

bool SqlitePrefStore::WriteDirtyKeys() {
  if (!StepOnce(begin_.get())) {
    return false;
  }
  for (const std::string& key : dirty_) {
    const PrefValue* value = DiskValues().Find(key);
    sqlite3_stmt* statement = value ? upsert_.get() : delete_.get();
    BindText(statement, 1, key);
    if (const int* number = value ? std::get_if<int>(value) : nullptr) {
      BindText(statement, 2, "int");
      sqlite3_bind_int(statement, 3, *number);
      sqlite3_bind_null(statement, 4);
    } else if (const std::string* text = value ? std::get_if<std::string>(value) : nullptr) {
      BindText(statement, 2, "text");
      sqlite3_bind_null(statement, 3);
      BindText(statement, 4, *text);
    }
    if (!StepOnce(statement)) {
      return false;
    }
  }
  return StepOnce(commit_.get());
}

void SqlitePrefStore::Commit() {
  if (background_) {
    HandOver(false, true);
  } else {
    CommitNow();
  }
}

void SqlitePrefStore::CommitNow() {
  if (dirty_.empty() && !lostFile_) {
    // A frame that writes nothing is the cheapest moment to fold a grown WAL back.
    if (checkpointDue_) {
      FoldWal();
    }
    return;
  }
  try {
    if (lostFile_ && !WriteAnewAtPath()) {
      return;
    }
    if (!db_) {
      return;
    }
    if (!WriteDirtyKeys()) {
      const std::string why = IsDiskFull(db_.get(), sqlite3_extended_errcode(db_.get()))
                                  ? std::string("the disk is full")
                                  : std::string(sqlite3_errmsg(db_.get()));
      if (!sqlite3_get_autocommit(db_.get())) {
        StepOnce(rollback_.get());
      }
      SaveFailed(why);
      return;
    }
    if (!StillAtPath()) {
      // The frame went into a file that no path reaches any more: every key goes anew to the path.
      Log("prefs: ", file_.string(),
          ": the save file or its folder was removed or moved while the game ran; "
          "writing the whole state anew there");
      lostFile_ = true;
      for (const auto& entry : DiskValues().All()) {
        MarkDirty(entry.first);
      }
      if (!WriteAnewAtPath()) {
        return;
      }
      if (!WriteDirtyKeys()) {
        if (!sqlite3_get_autocommit(db_.get())) {
          StepOnce(rollback_.get());
        }
        SaveFailed(sqlite3_errmsg(db_.get()));
        return;
      }
    }
    dirty_.clear();
    if (lostFile_) {
      lostFile_ = false;
      Log("prefs: ", file_.string(), ": the whole state was written anew");
      PostNotice("prefs-rewritten-" + std::to_string(NextEventNumber()),
                 "The save folder was moved or removed while the game ran. Your progress was saved "
                 "anew in " +
                     file_.parent_path().string() + ".");
    }
    if (failedCommits_ > 0) {
      Log("prefs: ", file_.string(), ": saving works again after ", failedCommits_, " failed commit(s)");
      PostNotice("prefs-saving-works-" + std::to_string(NextEventNumber()),
                 "Saving works again: your progress is safe.");
    }
    failedCommits_ = 0;
    if (walFrames_ >= kForcedCheckpointFrames) {
      FoldWal();
    } else if (walFrames_ >= kQuietCheckpointFrames) {
      checkpointDue_ = true;
    }
  } catch (const std::exception& e) {
    SaveFailed(e.what());
  }
}

void SqlitePrefStore::Checkpoint() {
  if (background_) {
    HandOver(true, true);
  } else {
    CheckpointNow();
  }
}

void SqlitePrefStore::CheckpointNow() {
  // Folding first lets this frame's own commit start the WAL again, so that commit, not the next
  // ball's, pays for writing the WAL's new header.
  if (walFrames_ >= kQuietMomentCheckpointFrames) {
    FoldWal();
  }
  CommitNow();
}

void SqlitePrefStore::FoldWal() {
  checkpointDue_ = false;
  if (!db_ || walFrames_ == 0) {
    return;
  }
  sqlite3_stmt* statement = checkpoint_.get();
  const int rc = sqlite3_step(statement);
  // The row is (busy, frames in the WAL, frames copied back); all copied lets the next commit start
  // the WAL again from its first frame, overwriting it in place.
  if (rc == SQLITE_ROW && sqlite3_column_int(statement, 2) >= sqlite3_column_int(statement, 1)) {
    walFrames_ = 0;
  } else if (rc != SQLITE_ROW && rc != SQLITE_DONE && !checkpointFailed_) {
    LogSqliteError("checkpoint failed; the WAL keeps every frame and is tried again later");
  }
  checkpointFailed_ = walFrames_ != 0;
  sqlite3_reset(statement);
}

void SqlitePrefStore::KeepWalForNextRun() {
  // A WAL longer than its working length keeps SQLite's limit and is cut to nothing at close.
  if (!db_ || lostFile_ || WalFileSize(db_.get()) > walWorkingBytes_) {
    return;
  }
  sqlite3_exec(db_.get(), "PRAGMA journal_size_limit = -1", nullptr, nullptr, nullptr);
  // Once every frame is in the database file (the checkpoint syncs it), the WAL's header is cleared
  // so the next run finds an empty WAL: it neither reads these frames again nor copies them back a
  // second time. The blocks stay. No sync is needed: if the cleared header is lost, the old one
  // still describes frames the file already holds.
  sqlite3_stmt* statement = checkpoint_.get();
  const bool folded = statement != nullptr && sqlite3_step(statement) == SQLITE_ROW &&
                      sqlite3_column_int(statement, 0) == 0 && sqlite3_column_int(statement, 1) >= 0 &&
                      sqlite3_column_int(statement, 2) >= sqlite3_column_int(statement, 1);
  sqlite3_reset(statement);
  sqlite3_file* wal = WalFileOf(db_.get());
  if (folded && wal != nullptr) {
    const char zeros[kWalHeaderBytes] = {};
    wal->pMethods->xWrite(wal, zeros, sizeof zeros, 0);
  }
}

bool SqlitePrefStore::StillAtPath() {
  if (fileId_.valid && compat::IdOf(file_) != fileId_) {
    return false;
  }
  // The WAL holds the frames not yet folded back, so it must be the one at its path too.
  const compat::FileId wal = compat::IdOf(WalOf(file_));
  if (!walId_.valid) {
    walId_ = wal;
    return true;
  }
  return wal == walId_;
}

void SqlitePrefStore::CloseConnection() {
  if (db_) {
    // The file is gone from its path: whatever it still holds is not to be folded back into it.
    sqlite3_db_config(db_.get(), SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr);
  }
  begin_.reset();
  commit_.reset();
  rollback_.reset();
  upsert_.reset();
  delete_.reset();
  checkpoint_.reset();
  db_.reset();
  walId_ = {};
  walFrames_ = 0;
  checkpointDue_ = false;
}

void SqlitePrefStore::TakeConnectionOf(SqlitePrefStore& other) {
  CloseConnection();
  db_ = std::move(other.db_);
  begin_ = std::move(other.begin_);
  commit_ = std::move(other.commit_);
  rollback_ = std::move(other.rollback_);
  upsert_ = std::move(other.upsert_);
  delete_ = std::move(other.delete_);
  checkpoint_ = std::move(other.checkpoint_);
  fileId_ = other.fileId_;
  walFrames_ = other.walFrames_.load();
  sqlite3_wal_hook(db_.get(), OnWalCommit, this);
}

bool SqlitePrefStore::WriteAnewAtPath() {
  CloseConnection();
  lock_.Release();
  std::error_code ec;
  std::filesystem::create_directories(file_.parent_path(), ec);
  if (ec) {
    SaveFailed("cannot create the data folder " + file_.parent_path().string() + ": " + ec.message());
    return false;
  }
  if (!lockFile_.empty()) {
    std::string why;
    switch (lock_.Take(lockFile_, &why)) {
      case compat::FileLock::Result::kTaken:
        break;
      case compat::FileLock::Result::kHeldElsewhere:
        SaveFailed("another copy of Crease now runs with the data folder " + file_.parent_path().string());
        return false;
      case compat::FileLock::Result::kFailed:
        SaveFailed("cannot lock the data folder " + file_.parent_path().string() + ": " + why);
        return false;
    }
  }
  OpenOutcome fresh = Open(file_);
  if (fresh.status != OpenStatus::kOpened) {
    SaveFailed(fresh.diskFull ? "the disk is full" : fresh.reason);
    return false;
  }
  // Whatever the file at the path holds now is replaced by the state in memory, key for key.
  for (const auto& entry : fresh.store->values_.All()) {
    MarkDirty(entry.first);
  }
  for (const auto& entry : DiskValues().All()) {
    MarkDirty(entry.first);
  }
  TakeConnectionOf(*fresh.store);
  return true;
}

void SqlitePrefStore::SaveFailed(const std::string& why) {
  if (failedCommits_++ > 0) {
    return;
  }
  Log("prefs: ", file_.string(), ": saving failed (", why,
      "); the changes stay in memory and are tried again each frame");
  PostNotice("prefs-saving-failed-" + std::to_string(NextEventNumber()),
             "Saving failed (" + why + "). Your progress is kept and saved as soon as it works again.");
}

void SqlitePrefStore::LogSqliteError(std::string_view what) const {
  Log("prefs: ", file_.string(), ": ", what, ": ", sqlite3_errmsg(db_.get()));
}

}  // namespace crease
