/*
 * Turns the command-line arguments into options, and works out the default data folder and
 * settings file from the environment. Parsing is one pass that stops at the first problem and
 * reports it in the result's error text. The two default paths share one lookup, which tries an
 * XDG variable, then HOME, then the current folder. Nothing here touches the disk.
 */
#include "app/Options.h"

#include <charconv>
#include <cstdlib>

namespace crease {

namespace {
constexpr int kLeastWindowSide = 200;
constexpr int kMostWindowSide = 16384;
}  // namespace

// Expects the arguments without the program's name, as the first one is already read as an option.
// On an error the options set so far stay in the result, so look at `error` first. A repeated
// option keeps its last value.
ParsedOptions ParseOptions(const std::vector<std::string>& args) {
  ParsedOptions out;
  Options& o = out.options;
  for (std::size_t i = 0; i < args.size(); ++i) {
    const std::string& a = args[i];
    auto value = [&](const char* flag) -> const std::string* {
      if (i + 1 >= args.size()) {
        out.error = std::string(flag) + " needs a value";
        return nullptr;
      }
      // Moves the loop's own index, so the value is not read again as an option. Whatever comes
      // next is taken: "--seed --drive" fails as a bad number.
      return &args[++i];
    };
    if (a == "--headless") {
      o.headless = true;
    } else if (a == "--drive") {
      o.drive = true;
    } else if (a == "--offline") {
      o.offline = true;
    } else if (a == "--verbose") {
      o.verbose = true;
    } else if (a == "--help" || a == "-h") {
      o.help = true;
    } else if (a == "--version") {
      o.version = true;
    } else if (a == "--seed") {
      const std::string* v = value("--seed");
      if (v == nullptr) {
        return out;
      }
      std::uint64_t seed = 0;
      auto [end, ec] = std::from_chars(v->data(), v->data() + v->size(), seed);
      // Both tests are needed: "12x" converts but stops short of the end, while an empty or too
      // large number may reach the end and shows only in `ec`.
      if (ec != std::errc{} || end != v->data() + v->size()) {
        out.error = "--seed needs a whole number from 0 to 18446744073709551615, not '" + *v + "'";
        return out;
      }
      o.seed = seed;
    } else if (a == "--window") {
      const std::string* v = value("--window");
      if (v == nullptr) {
        return out;
      }
      const std::size_t x = v->find('x');
      // The zeros matter: a side that is missing or overflows leaves its 0 in place, and the range
      // check below then refuses it.
      int w = 0, h = 0;
      const char* end = v->data() + v->size();
      const bool parsed = x != std::string::npos &&
                          std::from_chars(v->data(), v->data() + x, w).ptr == v->data() + x &&
                          std::from_chars(v->data() + x + 1, end, h).ptr == end;
      if (!parsed || w < kLeastWindowSide || h < kLeastWindowSide || w > kMostWindowSide ||
          h > kMostWindowSide) {
        out.error = "--window needs WIDTHxHEIGHT, each from " + std::to_string(kLeastWindowSide) + " to " +
                    std::to_string(kMostWindowSide) + ", not '" + *v + "'";
        return out;
      }
      o.windowWidth = w;
      o.windowHeight = h;
    } else if (a == "--data-dir") {
      const std::string* v = value("--data-dir");
      if (v == nullptr) {
        return out;
      }
      if (v->empty()) {
        out.error = "--data-dir needs a folder";
        return out;
      }
      o.dataDir = *v;
    } else if (a == "--config") {
      const std::string* v = value("--config");
      if (v == nullptr) {
        return out;
      }
      if (v->empty()) {
        out.error = "--config needs a file";
        return out;
      }
      o.configFile = *v;
    } else {
      out.error = "unknown option '" + a + "' (see --help)";
      return out;
    }
  }
  return out;
}

namespace {
// A relative or empty variable is ignored. `homeRelative` must not start with a slash, or joining
// would drop the folder before it.
std::filesystem::path FromEnvOrHome(const char* var, const char* homeRelative) {
  if (const char* v = std::getenv(var); v != nullptr && v[0] == '/') {
    return v;
  }
  if (const char* home = std::getenv("HOME"); home != nullptr && home[0] != '\0') {
    return std::filesystem::path(home) / homeRelative;
  }
  return std::filesystem::path(".") / homeRelative;
}
}  // namespace

// With HOME=/home/u and no XDG_DATA_HOME this gives /home/u/.local/share/crease.
std::filesystem::path DefaultDataDir() {
  return FromEnvOrHome("XDG_DATA_HOME", ".local/share") / "crease";
}

std::filesystem::path DefaultConfigFile() {
  return FromEnvOrHome("XDG_CONFIG_HOME", ".config") / "crease" / "settings.json";
}

}  // namespace crease
