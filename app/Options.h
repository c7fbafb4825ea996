// The command line of `crease`.
#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace crease {

struct Options {
  bool headless = false;
  bool drive = false;
  bool offline = false;
  bool verbose = false;
  bool help = false;
  bool version = false;
  std::optional<std::uint64_t> seed;
  int windowWidth = 1280, windowHeight = 720;  // the window's first size, in screen units
  std::filesystem::path dataDir;               // empty: the default folder
  std::filesystem::path configFile;            // empty: the default settings file
};

struct ParsedOptions {
  Options options;
  std::string error;  // set when the command line is wrong
};

ParsedOptions ParseOptions(const std::vector<std::string>& args);

// $XDG_DATA_HOME/crease, else ~/.local/share/crease.
std::filesystem::path DefaultDataDir();
// $XDG_CONFIG_HOME/crease/settings.json, else ~/.config/crease/settings.json.
std::filesystem::path DefaultConfigFile();

}  // namespace crease
