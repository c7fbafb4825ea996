// The settings file: what a player or an operator may change without touching saved progress.
#pragma once

#include <filesystem>
#include <string>

#include "engine/json/Record.h"

namespace crease {

struct Settings {
  bool sound = true;
  CREASE_RECORD(Settings, sound)
};

// A missing file gives the defaults quietly; an unreadable or malformed one gives the defaults
// and a log line naming the file. The file is the user's: it is never rewritten here.
Settings LoadSettings(const std::filesystem::path& file);

}  // namespace crease
