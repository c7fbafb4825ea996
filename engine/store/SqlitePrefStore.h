// The preference store kept on disk: one SQLite table in WAL mode with synchronous=FULL.
//
// Every key is read from memory, so reads see each write at once and never touch the disk. Writes
// mark their key; Commit() (the end of every frame) writes the marked keys in one transaction, so a
// frame's changes land together or not at all. A commit that fails keeps its keys marked and tries
// again next frame; the player is told once when saving fails and once when it works again.
//
// The connection runs in EXCLUSIVE locking mode: it holds the database for the whole run and keeps
// the WAL's index in its own memory, so no "-shm" file is mapped (a fault of that file could only
// kill the process). The WAL is kept short so commits overwrite it in place: a quiet moment
// (Checkpoint(): a scene load, a panel switch) folds it back (a passive checkpoint) once it holds a
// few frames, a frame that writes nothing once it holds more, and a commit that finds it far too
// long folds it back at once. The WAL file keeps its length from run to run: closing folds it back
// and leaves it empty, so the next run neither grows it nor reads old frames again.
//
// After each commit the store checks that its file is still the one at its path; when the file or
// its folder was removed or renamed under the game, it writes every key anew at the path.
//
// The game has the disk written by a thread of the store's own (WriteInBackground()): Commit() then
// hands the frame's changed keys to it and returns, so a frame never waits for the disk's syncs or
// a fold of the WAL. The writer commits what it was handed in order, one transaction at a time (the
// changes of frames handed over while it was busy land together), retries a failed commit a moment
// later, and folds the WAL back when it has nothing else to do. WaitForWrites() returns once
// everything handed over is written: it writes what the writer has not taken yet itself (after
// what the writer is writing), so a caller that waits, such as the driver's answer, does not also
// wait for the writer to wake. The destructor lets the writer finish and writes what is left.
// Without a writer, every commit is made on the caller's thread before Commit() returns. Either
// way only one thread calls the store: the engine's.
#pragma once

#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

#include "engine/compat/Files.h"
#include "engine/store/PrefMap.h"
#include "engine/store/PrefStore.h"

struct sqlite3;
struct sqlite3_stmt;

namespace crease {

class SqlitePrefStore final : public PrefStore {
 public:
  enum class OpenStatus {
    kOpened,
    kDamaged,   // the file is not a sound preference store; it was left exactly as found
    kOddEntry,  // what sits at the path is no file (a folder, a FIFO, a device, a link to nothing)
    kFailed,    // the file could not be opened or written (busy, read-only, I/O error, disk full)
  };
  struct OpenOutcome {
    std::unique_ptr<SqlitePrefStore> store;  // set only when kOpened
    OpenStatus status = OpenStatus::kFailed;
    std::string reason;     // what was wrong, for every status but kOpened
    bool diskFull = false;  // kFailed because the disk is full
  };

  // Opens dbFile, creating it when missing. Moving a damaged file aside is the caller's decision
  // (OpenSqlitePrefStore does it), so this never renames or deletes anything, and never opens what
  // is not a plain file.
  static OpenOutcome Open(const std::filesystem::path& dbFile);

  // What could be read out of a damaged store: every row that reads as the game wrote it, and the
  // raw text of every row that does not (a number beyond 32 bits, a wrong type).
  struct Salvage {
    bool readable = false;  // false: not a database with our table, nothing could be read
    PrefMap values;
    std::vector<std::pair<std::string, std::string>> badRows;  // key, raw value as text
  };
  static Salvage ReadWhatReads(const std::filesystem::path& dbFile);
  // Writes `values` into a new file at dbFile in one durable transaction, leaving one complete file
  // with no journal beside it. dbFile must not exist. Empty string or what went wrong.
  static std::string WriteNewFile(const std::filesystem::path& dbFile, const PrefMap& values, bool* diskFull);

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
  void WaitForWrites() override;
  void CommitAndWait() override;

  // From now on the disk is written by the store's own thread (see above). False, and the store
  // goes on writing on the caller's thread, when no thread could be started.
  bool WriteInBackground();

  // The lock that keeps a second game off this data folder; held for the store's life, and taken
  // again when the store has to write itself anew.
  void HoldFolderLock(compat::FileLock lock, std::filesystem::path lockFile);

  const std::filesystem::path& File() const { return file_; }
  // Keys written or deleted since the last commit that reached the disk.
  bool HasUncommittedWrites() const;
  // Frames in the WAL now (0 after a checkpoint folded it all back).
  int WalFrames() const { return walFrames_.load(std::memory_order_relaxed); }
  // Told by SQLite after each commit.
  void NoteWalFrames(int frames);

  // WAL lengths, in frames, from which it is folded back: at a quiet moment, on the next frame that
  // writes nothing, and at once by a commit. A fold costs the disk about four syncs however little
  // it copies, so a short WAL waits for the next quiet moment, and the stretch of play between two
  // panels stays under the second, so its fold waits for the panel that ends it.
  static constexpr int kQuietMomentCheckpointFrames = 16;
  static constexpr int kQuietCheckpointFrames = 64;
  static constexpr int kForcedCheckpointFrames = 96;
  // Frames the WAL file has room for, so commits never grow it.
  static constexpr int kWalWorkingFrames = kForcedCheckpointFrames + 16;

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
  void MarkChanged(std::string_view key);
  void HandOver(bool checkpoint, bool wake);
  void WriteHanded(bool foldWhenIdle);
  void WriterLoop();
  // The disk's side, on the writer thread (or the caller's when there is none).
  void CommitNow();
  void CheckpointNow();
  void MarkDirty(std::string_view key);
  bool WriteDirtyKeys();
  void FoldWal();
  void KeepWalForNextRun();
  void CloseConnection();
  void TakeConnectionOf(SqlitePrefStore& other);
  bool StillAtPath();
  bool WriteAnewAtPath();
  void SaveFailed(const std::string& why);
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

  PrefMap values_;  // what reads see
  // The disk's side: with a writer thread, the values handed to it (without, it writes values_
  // itself: DiskValues()), and the keys among them not yet on the disk.
  PrefMap written_;
  std::set<std::string, std::less<>> dirty_;
  const PrefMap& DiskValues() const { return background_ ? written_ : values_; }

  // With a writer thread: the keys changed since they were last handed over (the engine's thread),
  // and what was handed over and not yet taken by the writer, a key's value or nullopt for a
  // deleted key (guarded by mutex_).
  bool background_ = false;
  std::set<std::string, std::less<>> changed_;
  mutable std::mutex mutex_;
  std::condition_variable wake_;  // the writer: something was handed over, or stop
  std::map<std::string, std::optional<PrefValue>, std::less<>> handed_;
  bool checkpointWanted_ = false;
  bool writing_ = false;  // a batch taken from handed_ is being written
  bool stopWriter_ = false;
  // Held by whichever thread does the disk's side, over all that side touches: the connection
  // and its statements, written_ and dirty_, the file's ids and lock, the WAL's state.
  std::mutex diskMutex_;
  // Keys a commit could not write wait on the disk's side (set under mutex_).
  std::atomic<bool> unsaved_{false};
  std::thread writer_;
  compat::FileId fileId_;
  compat::FileId walId_;
  compat::FileLock lock_;
  std::filesystem::path lockFile_;
  std::atomic<int> walFrames_{0};
  std::int64_t walWorkingBytes_ = 0;
  bool checkpointDue_ = false;
  // The file at the path is gone and the next commit writes every key anew.
  bool lostFile_ = false;
  // Failed commits in a row; a disk that stays full is told once, not every frame.
  int failedCommits_ = 0;
  bool checkpointFailed_ = false;
};

}  // namespace crease
