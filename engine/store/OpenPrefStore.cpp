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
#include "engine/store/SqlitePrefStore.h"

namespace crease {
namespace {

namespace fs = std::filesystem;

constexpr const char* kJournalSuffixes[] = {"-wal", "-shm"};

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

// Creating a file is the only sure test: permission bits say nothing to root or on a read-only mount.
std::string CheckWritable(const fs::path& dir) {
  const fs::path probe = dir / (".write-test-" + std::to_string(::getpid()));
  const int fd = ::open(probe.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
  if (fd < 0) {
    return "cannot write in the data folder " + dir.string() + ": " + std::strerror(errno);
  }
  ::close(fd);
  ::unlink(probe.c_str());
  return {};
}

StoreOpenResult Open(const fs::path& dataDir) {
  StoreOpenResult result;
  if (dataDir.empty()) {
    result.error = "no data folder was given";
    return result;
  }
  std::error_code ec;
  fs::create_directories(dataDir, ec);
  if (ec) {
    result.error = "cannot create the data folder " + dataDir.string() + ": " + ec.message();
    return result;
  }
  if (!fs::is_directory(dataDir, ec)) {
    result.error = "the data folder " + dataDir.string() + " is not a folder";
    return result;
  }
  if (result.error = CheckWritable(dataDir); !result.error.empty()) {
    return result;
  }

  const fs::path file = dataDir / kPrefsFileName;
  SqlitePrefStore::OpenOutcome outcome = SqlitePrefStore::Open(file);

  if (outcome.status == SqlitePrefStore::OpenStatus::kDamaged) {
    const fs::path aside = FreeDamagedName(file);
    if (std::string moveError = MoveAside(file, aside); !moveError.empty()) {
      result.error = "the preferences in " + file.string() + " are damaged (" + outcome.reason +
                     ") and could not be moved aside: " + moveError;
      return result;
    }
    result.damagedCopy = aside;
    Log("prefs: the saved preferences in ", file.string(), " could not be used (", outcome.reason,
        "); moved them to ", aside.string(), " and started with fresh preferences");
    outcome = SqlitePrefStore::Open(file);
  }

  if (outcome.status != SqlitePrefStore::OpenStatus::kOpened) {
    result.error = "cannot open the preferences in " + file.string() + ": " + outcome.reason;
    return result;
  }
  result.store = std::move(outcome.store);
  return result;
}

}  // namespace

StoreOpenResult OpenSqlitePrefStore(const std::filesystem::path& dataDir) {
  try {
    return Open(dataDir);
  } catch (const std::exception& e) {
    StoreOpenResult result;
    result.error = std::string("cannot open the preferences in ") + dataDir.string() + ": " + e.what();
    return result;
  }
}

}  // namespace crease
