// Opening the preference store in the data folder, the way the app does at start.
#pragma once

#include <filesystem>
#include <memory>
#include <string>

#include "engine/store/PrefStore.h"

namespace crease {

struct StoreOpenResult {
  std::unique_ptr<PrefStore> store;  // empty when the store could not be opened
  std::string error;                 // why not, one line for the user; empty on success
  // Where a damaged prefs.db was moved before a fresh store was started; empty if none was.
  std::filesystem::path damagedCopy;
};

inline constexpr const char* kPrefsFileName = "prefs.db";

// Opens dataDir/prefs.db, creating the folder when needed. A folder that cannot be created or written
// gives no store and an error. A prefs.db that is not a sound store is moved aside with its journal
// files (prefs.db.damaged-YYYYMMDD-HHMMSS, never over an earlier copy), a message naming both paths
// goes to the log, and a fresh store is started. Nothing is deleted and no exception escapes.
StoreOpenResult OpenSqlitePrefStore(const std::filesystem::path& dataDir);

}  // namespace crease
