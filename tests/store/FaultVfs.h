// A file layer under SQLite that can make writes fail as a full disk does, or hold syncs as a slow
// disk does: the default VFS wrapped, everything passed through until a test turns a fault on. Installed as
// the default for the life of the object, so the store under test uses it without knowing.
#pragma once

#include <sqlite3.h>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstring>
#include <mutex>

namespace crease::testing {

class FaultVfs {
 public:
  FaultVfs() {
    real_ = sqlite3_vfs_find(nullptr);
    vfs_ = *real_;
    vfs_.zName = "crease-fault";
    vfs_.szOsFile = static_cast<int>(sizeof(File)) + real_->szOsFile;
    vfs_.pAppData = this;
    vfs_.xOpen = &FaultVfs::Open;
    vfs_.xDelete = [](sqlite3_vfs* vfs, const char* name, int syncDir) {
      return Self(vfs)->real_->xDelete(Self(vfs)->real_, name, syncDir);
    };
    vfs_.xAccess = [](sqlite3_vfs* vfs, const char* name, int flags, int* out) {
      return Self(vfs)->real_->xAccess(Self(vfs)->real_, name, flags, out);
    };
    vfs_.xFullPathname = [](sqlite3_vfs* vfs, const char* name, int size, char* out) {
      return Self(vfs)->real_->xFullPathname(Self(vfs)->real_, name, size, out);
    };
    sqlite3_vfs_register(&vfs_, 1);
  }
  ~FaultVfs() {
    sqlite3_vfs_unregister(&vfs_);
    sqlite3_vfs_register(real_, 1);
  }
  FaultVfs(const FaultVfs&) = delete;
  FaultVfs& operator=(const FaultVfs&) = delete;

  // While on, every write and every growth of a file fails with SQLITE_FULL.
  void SetDiskFull(bool full) { full_ = full; }

  // While held, a sync waits until they are let go (or ten seconds pass, so a test that fails
  // cannot hang).
  void HoldSyncs(bool hold) {
    {
      const std::lock_guard lock(gate_);
      held_ = hold;
    }
    changed_.notify_all();
  }
  // Waits (up to `timeout`) until a sync is waiting to be let go.
  bool WaitForAHeldSync(std::chrono::milliseconds timeout) {
    std::unique_lock lock(gate_);
    return changed_.wait_for(lock, timeout, [this] { return waiting_ > 0; });
  }

 private:
  struct File {
    sqlite3_file base;
    FaultVfs* owner;
    sqlite3_file* real() { return reinterpret_cast<sqlite3_file*>(this + 1); }
  };

  static FaultVfs* Self(sqlite3_vfs* vfs) { return static_cast<FaultVfs*>(vfs->pAppData); }
  static File* Of(sqlite3_file* file) { return reinterpret_cast<File*>(file); }
  static sqlite3_file* Real(sqlite3_file* file) { return Of(file)->real(); }

  static int Open(sqlite3_vfs* vfs, sqlite3_filename name, sqlite3_file* file, int flags, int* outFlags) {
    FaultVfs* self = Self(vfs);
    File* wrapped = Of(file);
    std::memset(wrapped, 0, sizeof(File));
    wrapped->owner = self;
    const int rc = self->real_->xOpen(self->real_, name, wrapped->real(), flags, outFlags);
    if (wrapped->real()->pMethods == nullptr) {
      return rc;
    }
    // The methods are the real ones, each wrapped; one table per real table is enough for the tests.
    self->methods_ = *wrapped->real()->pMethods;
    self->methods_.xClose = [](sqlite3_file* f) { return Real(f)->pMethods->xClose(Real(f)); };
    self->methods_.xRead = [](sqlite3_file* f, void* out, int amount, sqlite3_int64 offset) {
      return Real(f)->pMethods->xRead(Real(f), out, amount, offset);
    };
    self->methods_.xWrite = [](sqlite3_file* f, const void* data, int amount, sqlite3_int64 offset) {
      if (Of(f)->owner->full_) {
        return SQLITE_FULL;
      }
      return Real(f)->pMethods->xWrite(Real(f), data, amount, offset);
    };
    self->methods_.xTruncate = [](sqlite3_file* f, sqlite3_int64 size) {
      return Real(f)->pMethods->xTruncate(Real(f), size);
    };
    self->methods_.xSync = [](sqlite3_file* f, int flags) {
      Of(f)->owner->PassTheGate();
      return Real(f)->pMethods->xSync(Real(f), flags);
    };
    self->methods_.xFileSize = [](sqlite3_file* f, sqlite3_int64* size) {
      return Real(f)->pMethods->xFileSize(Real(f), size);
    };
    self->methods_.xLock = [](sqlite3_file* f, int level) {
      return Real(f)->pMethods->xLock(Real(f), level);
    };
    self->methods_.xUnlock = [](sqlite3_file* f, int level) {
      return Real(f)->pMethods->xUnlock(Real(f), level);
    };
    self->methods_.xCheckReservedLock = [](sqlite3_file* f, int* out) {
      return Real(f)->pMethods->xCheckReservedLock(Real(f), out);
    };
    self->methods_.xFileControl = [](sqlite3_file* f, int op, void* arg) {
      return Real(f)->pMethods->xFileControl(Real(f), op, arg);
    };
    self->methods_.xSectorSize = [](sqlite3_file* f) { return Real(f)->pMethods->xSectorSize(Real(f)); };
    self->methods_.xDeviceCharacteristics = [](sqlite3_file* f) {
      return Real(f)->pMethods->xDeviceCharacteristics(Real(f));
    };
    self->methods_.xShmMap = [](sqlite3_file* f, int region, int size, int extend, void volatile** out) {
      return Real(f)->pMethods->xShmMap(Real(f), region, size, extend, out);
    };
    self->methods_.xShmLock = [](sqlite3_file* f, int offset, int n, int flags) {
      return Real(f)->pMethods->xShmLock(Real(f), offset, n, flags);
    };
    self->methods_.xShmBarrier = [](sqlite3_file* f) { Real(f)->pMethods->xShmBarrier(Real(f)); };
    self->methods_.xShmUnmap = [](sqlite3_file* f, int deleteFlag) {
      return Real(f)->pMethods->xShmUnmap(Real(f), deleteFlag);
    };
    // No memory-mapped reads: every page goes through xRead, so nothing bypasses the fault.
    self->methods_.iVersion = 2;
    self->methods_.xFetch = nullptr;
    self->methods_.xUnfetch = nullptr;
    wrapped->base.pMethods = &self->methods_;
    return rc;
  }

  void PassTheGate() {
    std::unique_lock lock(gate_);
    if (!held_) {
      return;
    }
    ++waiting_;
    changed_.notify_all();
    changed_.wait_for(lock, std::chrono::seconds(10), [this] { return !held_; });
    --waiting_;
  }

  sqlite3_vfs* real_ = nullptr;
  sqlite3_vfs vfs_{};
  sqlite3_io_methods methods_{};
  std::atomic<bool> full_{false};
  std::mutex gate_;
  std::condition_variable changed_;
  bool held_ = false;
  int waiting_ = 0;
};

}  // namespace crease::testing
