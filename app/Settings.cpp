/*
 * Reads the settings file into a Settings record, falling back to the defaults when a step fails,
 * so the caller gets a record either way.
 */
#include "app/Settings.h"

#include <fstream>
#include <sstream>
#include <system_error>

#include "engine/Log.h"

namespace crease {

Settings LoadSettings(const std::filesystem::path& file) {
  std::error_code ec;
  // With an error_code, a lookup that fails counts as absent instead of throwing.
  if (!std::filesystem::exists(file, ec)) {
    return Settings{};
  }
  std::ifstream in(file, std::ios::binary);
  if (!in) {
    Log("settings: cannot read ", file.string(), "; using the defaults");
    return Settings{};
  }
  std::ostringstream text;
  text << in.rdbuf();
  std::string error;
  if (auto parsed = FromJson<Settings>(text.str(), &error)) {
    return *parsed;
  }
  Log("settings: ", file.string(), " is not a valid settings file (", error, "); using the defaults");
  return Settings{};
}

}  // namespace crease
