// The preference store kept on disk: one SQLite table in WAL mode with synchronous=FULL.
//
// Every key is read from memory, so reads see each write at once and never touch the disk. Writes
// mark their key; Commit() (the end of every frame) writes the marked keys in one transaction, so a
// frame's changes land together or not at all. A commit that fails keeps its keys marked and tries
// again next frame. Automatic checkpoints are off: the WAL is folded back only in Checkpoint(), at
// quiet moments, so no frame in play pays for one; the WAL file is then reused, not regrown. Not
// thread-safe: the engine's thread owns it.
#pragma once

#include <filesystem>
#include <memory>
#include <set>
#include <string>
#include <string_view>

#include "engine/store/PrefMap.h"
#include "engine/store/PrefStore.h"

struct sqlite3;
struct sqlite3_stmt;

namespace crease {

class SqlitePrefStore final : public PrefStore {
 public:
  enum class OpenStatus {
    kOpened,
    kDamaged,  // the file is not a sound preference store; it was left exactly as found
    kFailed,   // the file could not be opened or written (busy, read-only, I/O error)
  };
  struct OpenOutcome {
    std::unique_ptr<SqlitePrefStore> store;  // set only when kOpened
    OpenStatus status = OpenStatus::kFailed;
    std::string reason;  // what was wrong, for kDamaged and kFailed
  };

  // Opens dbFile, creating it when missing. Moving a damaged file aside is the caller's decision
  // (OpenSqlitePrefStore does it), so this never renames or deletes anything.
  static OpenOutcome Open(const std::filesystem::path& dbFile);

  ~SqlitePrefStore() override;  // commits what is left
  SqlitePrefStore(const SqlitePrefStore&) = delete;
  SqlitePrefStore& operator=(const SqlitePrefStore&) = delete;

  int GetInt(std::string_view key) const override;
  void SetInt(std::string_view key, int value) override;
  std::string GetString(std::string_view key) const override;
  void SetString(std::string_view key, std::string_view value) override;
  bool HasKey(std::string_view key) const override;
  void DeleteKey(std::string_view key) override;
  void Commit() override;
  void Checkpoint() override;

  const std::filesystem::path& File() const { return file_; }
  // Keys written or deleted since the last commit that reached the disk.
  bool HasUncommittedWrites() const { return !dirty_.empty(); }

 private:
  struct DbCloser {
    void operator()(sqlite3* db) const;
  };
  struct StatementFinalizer {
    void operator()(sqlite3_stmt* statement) const;
  };
  using Db = std::unique_ptr<sqlite3, DbCloser>;
  using Statement = std::unique_ptr<sqlite3_stmt, StatementFinalizer>;
  class Opener;

  explicit SqlitePrefStore(std::filesystem::path file);
  void MarkDirty(std::string_view key);
  bool WriteDirtyKeys();
  void LogSqliteError(std::string_view what) const;

  std::filesystem::path file_;
  // Declared before the statements so it is closed after they are finalized.
  Db db_;
  Statement begin_;
  Statement commit_;
  Statement rollback_;
  Statement upsert_;
  Statement delete_;
  Statement checkpoint_;

  PrefMap values_;
  std::set<std::string, std::less<>> dirty_;
  // Failed commits in a row; a disk that stays full is logged once, not every frame.
  int failedCommits_ = 0;
};

}  // namespace crease
