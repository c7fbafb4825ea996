// Opening the preference store in the data folder, the way the app does at start.
#pragma once

#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/store/PrefStore.h"

namespace crease {

struct StoreOpenResult {
  std::unique_ptr<PrefStore> store;  // empty when the store could not be opened
  std::string error;                 // why not, one line for the user; empty on success
  // Where a damaged prefs.db (or an odd entry in its place) was moved; empty if nothing was.
  std::filesystem::path damagedCopy;
  // From a damaged store: how many keys were carried over, and the keys whose stored value did not
  // read (each kept as text under "<key>.damaged").
  int salvagedKeys = 0;
  std::vector<std::string> damagedKeys;
  bool alreadyRunning = false;  // another game holds the data folder
  bool diskFull = false;
};

inline constexpr const char* kPrefsFileName = "prefs.db";
inline constexpr const char* kPrefsLockName = "prefs.lock";

// Opens dataDir/prefs.db, creating the folder when needed, and holds the folder for the store's
// life: a second game on the same folder gets alreadyRunning and an error, having written nothing.
// A folder that cannot be created or written gives no store and an error; so does a full disk,
// leaving no half-made store behind.
//
// A prefs.db that is not a sound store is moved aside with its journal files
// (prefs.db.damaged-YYYYMMDD-HHMMSS, never over an earlier copy) after every row that still reads has
// been carried into a new store, and rows that do not read are kept as "<key>.damaged". Only a file
// that cannot be read at all starts afresh. The salvage survives a kill at any point: the next start
// finishes it. A folder, FIFO, device or dangling link where prefs.db should be is moved aside the
// same way, never opened. Messages naming the paths go to the log and to the player's notices.
// Nothing is deleted and no exception escapes.
// kInBackground: the store writes the disk on a thread of its own (SqlitePrefStore::WriteInBackground).
enum class StoreWrites { kOnCommit, kInBackground };
StoreOpenResult OpenSqlitePrefStore(const std::filesystem::path& dataDir,
                                    StoreWrites writes = StoreWrites::kOnCommit);

// Tests: called as a salvage begins (0) and after each of its steps (1: the new store is written,
// 2: it is marked complete, 3: the damaged files are aside), so a test can kill the process at each.
void SetSalvageStepHookForTests(std::function<void(int step)> hook);

}  // namespace crease
