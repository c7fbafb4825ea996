#include "engine/store/SqlitePrefStore.h"

#include <sqlite3.h>

#include <cstdint>
#include <cstring>
#include <exception>
#include <fstream>
#include <functional>
#include <limits>
#include <utility>
#include <vector>

#include "engine/Log.h"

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

// Checkpoint() is PASSIVE, so the WAL file stays and the next commit overwrites it from the start:
// rewriting blocks a file already has costs one sync, where growing it costs a metadata sync as well.
// This caps what is left on disk after a frame that wrote a lot.
constexpr const char* kJournalSizeLimit = "PRAGMA journal_size_limit = 1048576";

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
    if (CheckFilesBeforeSqliteSeesThem() && Connect() && CheckIntegrity() && CheckShape() && Configure() &&
        Prepare() && Load()) {
      outcome_.status = OpenStatus::kOpened;
      outcome_.store = std::move(store_);
    }
    return std::move(outcome_);
  }

 private:
  sqlite3* Db() const { return store_->db_.get(); }

  bool Fail(int rc, std::string_view what) {
    outcome_.status = IsDamage(rc) ? OpenStatus::kDamaged : OpenStatus::kFailed;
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
    sqlite3_extended_result_codes(raw, 1);
    sqlite3_busy_timeout(raw, kBusyTimeoutMs);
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
    if (!Query("PRAGMA journal_mode = WAL", "cannot switch to WAL mode",
               [&](sqlite3_stmt* row) { mode = ColumnText(row, 0); }) ||
        !Query("PRAGMA synchronous = FULL", "cannot set synchronous mode") ||
        !Query("PRAGMA wal_autocheckpoint = 0", "cannot turn off automatic checkpoints") ||
        !Query(kJournalSizeLimit, "cannot limit the WAL size") ||
        !Query(kCreateTable, "cannot create the preference table")) {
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
    const bool read =
        Query(R"sql(SELECT "key", "type", "integer", "text" FROM prefs)sql", "cannot read the preferences",
              [&](sqlite3_stmt* row) {
                std::string key = ColumnText(row, 0);
                const std::string type = ColumnText(row, 1);
                const int integerType = sqlite3_column_type(row, 2);
                const int textType = sqlite3_column_type(row, 3);
                if (type == "int" && integerType == SQLITE_INTEGER) {
                  const std::int64_t value = sqlite3_column_int64(row, 2);
                  if (value >= std::numeric_limits<int>::min() && value <= std::numeric_limits<int>::max()) {
                    store_->values_.Set(key, static_cast<int>(value));
                    return;
                  }
                } else if (type == "text" && textType == SQLITE_TEXT) {
                  store_->values_.Set(key, ColumnText(row, 3));
                  return;
                }
                std::string raw = ColumnText(row, textType != SQLITE_NULL ? 3 : 2);
                badRows.push_back({std::move(key), std::move(raw)});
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

SqlitePrefStore::OpenOutcome SqlitePrefStore::Open(const std::filesystem::path& dbFile) {
  try {
    return Opener(dbFile).Run();
  } catch (const std::exception& e) {
    OpenOutcome outcome;
    outcome.reason = std::string("cannot open the store: ") + e.what();
    return outcome;
  }
}

SqlitePrefStore::SqlitePrefStore(std::filesystem::path file) : file_(std::move(file)) {}

SqlitePrefStore::~SqlitePrefStore() {
  try {
    Commit();
    if (!dirty_.empty()) {
      Log("prefs: ", file_.string(), ": closing with ", dirty_.size(), " key(s) that could not be saved");
    }
  } catch (...) {
    // A destructor has nowhere to send an error; the log above is the best that can be done.
  }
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
  MarkDirty(key);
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
  MarkDirty(key);
}

void SqlitePrefStore::DeleteKey(std::string_view key) {
  if (values_.Erase(key)) {
    MarkDirty(key);
  }
}

void SqlitePrefStore::MarkDirty(std::string_view key) {
  if (dirty_.find(key) == dirty_.end()) {
    dirty_.emplace(key);
  }
}

bool SqlitePrefStore::WriteDirtyKeys() {
  if (!StepOnce(begin_.get())) {
    return false;
  }
  for (const std::string& key : dirty_) {
    const PrefValue* value = values_.Find(key);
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
  if (dirty_.empty() || !db_) {
    return;
  }
  try {
    if (WriteDirtyKeys()) {
      if (failedCommits_ > 0) {
        Log("prefs: ", file_.string(), ": saving works again after ", failedCommits_, " failed commit(s)");
      }
      failedCommits_ = 0;
      dirty_.clear();
      return;
    }
    if (failedCommits_ == 0) {
      LogSqliteError("commit failed; the changes stay in memory and are retried each frame");
    }
    ++failedCommits_;
    if (!sqlite3_get_autocommit(db_.get())) {
      StepOnce(rollback_.get());
    }
  } catch (const std::exception& e) {
    Log("prefs: ", file_.string(), ": commit failed: ", e.what());
  }
}

void SqlitePrefStore::Checkpoint() {
  Commit();
  if (!db_) {
    return;
  }
  sqlite3_stmt* statement = checkpoint_.get();
  const int rc = sqlite3_step(statement);
  // The row is (busy, frames in the WAL, frames copied back); fewer copied means a reader held some.
  const bool blocked =
      rc == SQLITE_ROW && sqlite3_column_int(statement, 2) < sqlite3_column_int(statement, 1);
  if (rc != SQLITE_ROW && rc != SQLITE_DONE) {
    LogSqliteError("checkpoint failed");
  } else if (blocked) {
    Log("prefs: ", file_.string(), ": checkpoint left part of the WAL; another connection is reading");
  }
  sqlite3_reset(statement);
}

void SqlitePrefStore::LogSqliteError(std::string_view what) const {
  Log("prefs: ", file_.string(), ": ", what, ": ", sqlite3_errmsg(db_.get()));
}

}  // namespace crease
