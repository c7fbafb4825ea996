#include "engine/store/OpenPrefStore.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <ctime>
#include <exception>
#include <string_view>
#include <system_error>

#include "engine/Log.h"
#include "engine/Notices.h"
#include "engine/compat/Files.h"
#include "engine/store/SqlitePrefStore.h"

namespace crease {
namespace {

namespace fs = std::filesystem;

constexpr const char* kJournalSuffixes[] = {"-wal", "-shm", "-journal"};

fs::path WithSuffix(const fs::path& file, std::string_view suffix) {
  fs::path result = file;
  result += suffix;
  return result;
}

bool AnyExists(const fs::path& file) {
  std::error_code ec;
  if (fs::exists(fs::symlink_status(file, ec))) {
    return true;
  }
  for (const char* suffix : kJournalSuffixes) {
    if (fs::exists(fs::symlink_status(WithSuffix(file, suffix), ec))) {
      return true;
    }
  }
  return false;
}

// prefs.db.damaged-YYYYMMDD-HHMMSS, then -2, -3, ... so an earlier copy (or its journal) is never hit.
fs::path FreeDamagedName(const fs::path& file) {
  const std::time_t now = std::time(nullptr);
  std::tm local{};
  localtime_r(&now, &local);
  char stamp[32];
  std::strftime(stamp, sizeof stamp, "%Y%m%d-%H%M%S", &local);
  const fs::path base = WithSuffix(file, std::string(".damaged-") + stamp);
  fs::path candidate = base;
  for (int n = 2; AnyExists(candidate); ++n) {
    candidate = WithSuffix(base, "-" + std::to_string(n));
  }
  return candidate;
}

// Moves file and its -wal/-shm to aside (keeping the pairing, so the copy still opens with its
// journal). Returns an empty string or what went wrong.
std::string MoveAside(const fs::path& file, const fs::path& aside) {
  std::error_code ec;
  if (fs::exists(fs::symlink_status(file, ec))) {
    fs::rename(file, aside, ec);
    if (ec) {
      return "cannot move " + file.string() + " to " + aside.string() + ": " + ec.message();
    }
  }
  for (const char* suffix : kJournalSuffixes) {
    const fs::path from = WithSuffix(file, suffix);
    if (fs::exists(fs::symlink_status(from, ec))) {
      fs::rename(from, WithSuffix(aside, suffix), ec);
      if (ec) {
        return "cannot move " + from.string() + " aside: " + ec.message();
      }
    }
  }
  return {};
}

std::function<void(int)>& SalvageStepHook() {
  static std::function<void(int)> hook;
  return hook;
}

void SalvageStep(int step) {
  if (SalvageStepHook()) {
    SalvageStepHook()(step);
  }
}

void RemoveQuietly(const fs::path& file) {
  std::error_code ec;
  fs::remove(file, ec);
}

// The store file with every journal SQLite may put beside it.
void RemoveStoreFiles(const fs::path& file) {
  RemoveQuietly(file);
  for (const char* suffix : {"-wal", "-shm", "-journal"}) {
    RemoveQuietly(WithSuffix(file, suffix));
  }
}

std::string DiskFullMessage(const fs::path& dataDir) {
  return "the disk holding the data folder " + dataDir.string() +
         " is full: free some space and start Crease again (nothing was saved)";
}

// Creating a file is the only sure test: permission bits say nothing to root or on a read-only mount.
std::string CheckWritable(const fs::path& dir, bool* diskFull) {
  const fs::path probe = dir / (".write-test-" + std::to_string(::getpid()));
  const int fd = ::open(probe.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
  if (fd < 0) {
    *diskFull = compat::IsDiskFull(errno);
    return "cannot write in the data folder " + dir.string() + ": " + std::strerror(errno);
  }
  ::close(fd);
  ::unlink(probe.c_str());
  return {};
}

// A salvage cut short by a kill is finished before anything else looks at the folder: a complete new
// store (".salvaged") replaces whatever of the damaged set is still in place, which goes aside; a
// new store that was still being written (".salvage") is dropped, as the damaged file is still there
// to be read again.
void FinishInterruptedSalvage(const fs::path& file, StoreOpenResult& result) {
  const fs::path writing = WithSuffix(file, ".salvage");
  if (compat::KindOf(writing) == compat::EntryKind::kRegularFile) {
    RemoveStoreFiles(writing);
  }
  const fs::path complete = WithSuffix(file, ".salvaged");
  if (compat::KindOf(complete) != compat::EntryKind::kRegularFile) {
    return;
  }
  if (AnyExists(file)) {
    const fs::path aside = FreeDamagedName(file);
    if (MoveAside(file, aside).empty()) {
      result.damagedCopy = aside;
    }
  }
  std::error_code ec;
  if (!AnyExists(file)) {
    fs::rename(complete, file, ec);
    compat::SyncFolder(file.parent_path());
  }
  if (!ec) {
    Log("prefs: finished saving what could be read of damaged preferences into ", file.string());
    PostNotice("prefs-salvaged",
               "Your saved progress was damaged. Everything that could be read was kept; the damaged "
               "copy is in " +
                   file.parent_path().string() + ".");
  }
}

// Moves an odd entry at the store's path (a folder, a FIFO, a device, a dangling link) aside.
std::string SetOddEntryAside(const fs::path& file, const std::string& reason, StoreOpenResult& result) {
  const fs::path aside = FreeDamagedName(file);
  if (std::string moveError = MoveAside(file, aside); !moveError.empty()) {
    return reason + " and cannot be moved aside (" + moveError +
           "): move or remove it, or start Crease "
           "with another --data-dir";
  }
  compat::SyncFolder(file.parent_path());
  result.damagedCopy = aside;
  Log("prefs: ", reason, "; moved it to ", aside.string(), " and started with fresh preferences");
  PostNotice("prefs-odd-entry", "Your save file could not be used (" + reason + "). It was moved to " +
                                    aside.string() + " and the game starts afresh.");
  return {};
}

// Carries every row of a damaged store that still reads into a new one, which takes the damaged
// one's place; the damaged files go aside. Crash-safe by order: the new store is written whole under
// another name, marked complete by a rename, then the damaged files move aside and the new store
// moves in. FinishInterruptedSalvage picks up after a kill at any of these steps.
// Returns false when nothing could be read: the caller starts afresh.
bool Salvage(const fs::path& file, const std::string& reason, StoreOpenResult& result) {
  SalvageStep(0);
  SqlitePrefStore::Salvage salvage = SqlitePrefStore::ReadWhatReads(file);
  if (!salvage.readable || (salvage.values.All().empty() && salvage.badRows.empty())) {
    return false;
  }
  PrefMap values = std::move(salvage.values);
  result.salvagedKeys = static_cast<int>(values.All().size());
  std::string keptAs;
  for (auto& [key, raw] : salvage.badRows) {
    std::string aside = key + ".damaged";
    for (int n = 2; values.Has(aside) && values.GetString(aside) != raw; ++n) {
      aside = key + ".damaged-" + std::to_string(n);
    }
    values.Set(aside, std::move(raw));
    result.damagedKeys.push_back(key);
    keptAs += (keptAs.empty() ? "" : ", ") + ("'" + key + "' as '" + aside + "'");
  }

  const fs::path writing = WithSuffix(file, ".salvage");
  const fs::path complete = WithSuffix(file, ".salvaged");
  RemoveStoreFiles(writing);
  bool diskFull = false;
  if (std::string error = SqlitePrefStore::WriteNewFile(writing, values, &diskFull); !error.empty()) {
    RemoveStoreFiles(writing);
    result.diskFull = diskFull;
    result.error = diskFull ? DiskFullMessage(file.parent_path())
                            : "the preferences in " + file.string() + " are damaged (" + reason +
                                  ") and what still reads could not be saved: " + error;
    return true;
  }
  SalvageStep(1);
  std::error_code ec;
  fs::rename(writing, complete, ec);
  compat::SyncFolder(file.parent_path());
  if (ec) {
    RemoveStoreFiles(writing);
    result.error =
        "cannot save what still reads of the damaged preferences in " + file.string() + ": " + ec.message();
    return true;
  }
  SalvageStep(2);
  const fs::path aside = FreeDamagedName(file);
  if (std::string moveError = MoveAside(file, aside); !moveError.empty()) {
    result.error = "the preferences in " + file.string() + " are damaged (" + reason +
                   ") and could not be moved aside: " + moveError;
    return true;
  }
  compat::SyncFolder(file.parent_path());
  SalvageStep(3);
  fs::rename(complete, file, ec);
  compat::SyncFolder(file.parent_path());
  if (ec) {
    result.error = "cannot put the saved preferences back in place at " + file.string() + ": " + ec.message();
    return true;
  }
  result.damagedCopy = aside;
  Log("prefs: the saved preferences in ", file.string(), " were damaged (", reason, "); ",
      result.salvagedKeys, " key(s) that still read were kept and the damaged file was moved to ",
      aside.string(), keptAs.empty() ? "" : "; values that did not read are kept: ", keptAs);
  std::string notice = "Your saved progress was damaged. Everything that could be read was kept";
  if (!result.damagedKeys.empty()) {
    std::string names;
    for (const std::string& key : result.damagedKeys) {
      names += (names.empty() ? "" : ", ") + key;
    }
    notice += " (not " + names + ")";
  }
  PostNotice("prefs-salvaged", notice + "; the damaged copy is at " + aside.string() + ".");
  return true;
}

StoreOpenResult Open(const fs::path& dataDir, bool writeInBackground) {
  StoreOpenResult result;
  if (dataDir.empty()) {
    result.error = "no data folder was given";
    return result;
  }
  const compat::EntryKind dirKind = compat::KindOf(dataDir);
  if (dirKind != compat::EntryKind::kMissing && dirKind != compat::EntryKind::kDirectory) {
    result.error = "the data folder " + dataDir.string() + " is " + compat::Describe(dirKind) +
                   ", not a folder: move it away or start Crease with another --data-dir";
    return result;
  }
  const bool madeFolder = dirKind == compat::EntryKind::kMissing;
  std::error_code ec;
  fs::create_directories(dataDir, ec);
  if (ec) {
    result.diskFull = compat::IsDiskFull(ec.value());
    result.error = result.diskFull
                       ? DiskFullMessage(dataDir)
                       : "cannot create the data folder " + dataDir.string() + ": " + ec.message();
    return result;
  }
  // Whatever goes wrong from here leaves nothing behind that this start made.
  bool keepFolder = !madeFolder;
  struct Tidy {
    const fs::path& dir;
    bool& keep;
    ~Tidy() {
      if (!keep) {
        std::error_code ignored;
        fs::remove_all(dir, ignored);
      }
    }
  } tidy{dataDir, keepFolder};

  // First of all, before anything in the folder is touched: one game per data folder.
  const fs::path lockFile = dataDir / kPrefsLockName;
  compat::FileLock lock;
  std::string lockError;
  switch (lock.Take(lockFile, &lockError)) {
    case compat::FileLock::Result::kTaken:
      break;
    case compat::FileLock::Result::kHeldElsewhere:
      keepFolder = true;
      result.alreadyRunning = true;
      result.error = "Crease is already running with the data folder " + dataDir.string() +
                     ": quit that game first, or start this one with another --data-dir";
      return result;
    case compat::FileLock::Result::kFailed:
      keepFolder = !madeFolder;
      result.error = "cannot write in the data folder " + dataDir.string() + ": " + lockError;
      return result;
  }
  if (result.error = CheckWritable(dataDir, &result.diskFull); !result.error.empty()) {
    if (result.diskFull) {
      result.error = DiskFullMessage(dataDir);
    }
    return result;
  }

  const fs::path file = dataDir / kPrefsFileName;
  FinishInterruptedSalvage(file, result);
  const bool hadFile = AnyExists(file);
  SqlitePrefStore::OpenOutcome outcome = SqlitePrefStore::Open(file);

  if (outcome.status == SqlitePrefStore::OpenStatus::kOddEntry) {
    if (result.error = SetOddEntryAside(file, outcome.reason, result); !result.error.empty()) {
      keepFolder = true;
      return result;
    }
    outcome = SqlitePrefStore::Open(file);
  } else if (outcome.status == SqlitePrefStore::OpenStatus::kDamaged) {
    if (Salvage(file, outcome.reason, result)) {
      if (!result.error.empty()) {
        keepFolder = true;
        return result;
      }
    } else {
      const fs::path aside = FreeDamagedName(file);
      if (std::string moveError = MoveAside(file, aside); !moveError.empty()) {
        keepFolder = true;
        result.error = "the preferences in " + file.string() + " are damaged (" + outcome.reason +
                       ") and could not be moved aside: " + moveError;
        return result;
      }
      compat::SyncFolder(dataDir);
      result.damagedCopy = aside;
      Log("prefs: the saved preferences in ", file.string(), " could not be used (", outcome.reason,
          "); moved them to ", aside.string(), " and started with fresh preferences");
      PostNotice("prefs-damaged", "Your saved progress could not be read. It was moved to " + aside.string() +
                                      " and the game starts afresh.");
    }
    outcome = SqlitePrefStore::Open(file);
  }

  if (outcome.status != SqlitePrefStore::OpenStatus::kOpened) {
    // A store this start began to make is not left half made.
    if (!hadFile || !result.damagedCopy.empty()) {
      RemoveStoreFiles(file);
    }
    keepFolder = keepFolder || hadFile || !result.damagedCopy.empty();
    if (!keepFolder) {
      lock.Release();
    } else if (!hadFile || !result.damagedCopy.empty()) {
      RemoveQuietly(lockFile);
    }
    result.diskFull = outcome.diskFull;
    result.error = outcome.diskFull
                       ? DiskFullMessage(dataDir)
                       : "cannot open the preferences in " + file.string() + ": " + outcome.reason;
    return result;
  }
  keepFolder = true;
  outcome.store->HoldFolderLock(std::move(lock), lockFile);
  if (writeInBackground) {
    outcome.store->WriteInBackground();
  }
  result.store = std::move(outcome.store);
  return result;
}

}  // namespace

StoreOpenResult OpenSqlitePrefStore(const std::filesystem::path& dataDir, StoreWrites writes) {
  try {
    return Open(dataDir, writes == StoreWrites::kInBackground);
  } catch (const std::exception& e) {
    StoreOpenResult result;
    result.error = std::string("cannot open the preferences in ") + dataDir.string() + ": " + e.what();
    return result;
  }
}

void SetSalvageStepHookForTests(std::function<void(int step)> hook) {
  SalvageStepHook() = std::move(hook);
}

}  // namespace crease
