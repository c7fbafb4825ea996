// The settings file: what a player or an operator may change without touching saved progress.
#pragma once

#include <filesystem>
#include <string>

#include "ads/AdSettings.h"
#include "engine/json/Record.h"

namespace crease {

struct Settings {
  bool sound = true;
  AdSettings ads;  // the ad account and the local ad network's switches
  CREASE_RECORD(Settings, sound, ads)
};

// A missing file gives the defaults quietly; an unreadable or malformed one gives the defaults
// and a log line naming the file. The file is the user's: it is never rewritten here.
Settings LoadSettings(const std::filesystem::path& file);

}  // namespace crease
