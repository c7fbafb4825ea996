/*
 * Builds the text of the command-line help and the Markdown pieces that match it. The option, rule
 * and control tables are constants, and each output is a different layout of the same rows: padded
 * columns for the terminal, tables or a list for Markdown. The driver's commands are not held
 * here, since the usage text appends what the driver writes from its own table.
 */
#include "app/Help.h"

#include <algorithm>
#include <string_view>

#include "app/Driver.h"

namespace crease {

namespace {

// One row of help: the option or control on the left, what it does on the right. The views point
// at string literals, so they stay valid for the whole run.
struct Entry {
  std::string_view what;
  std::string_view does;
};

// Text only: the parser does not read this table, so a new option has to be added both here and in
// ParseOptions. Defaults quoted in the text are likewise typed by hand.
constexpr Entry kOptions[] = {
    {"--headless", "run without a window or sound"},
    {"--drive", "read driver commands from standard input, one per line"},
    {"--data-dir DIR", "where saved progress lives (default: $XDG_DATA_HOME/crease)"},
    {"--config FILE", "the settings file (default: $XDG_CONFIG_HOME/crease/settings.json)"},
    {"--seed N", "seed the dice, for a repeatable game"},
    {"--offline", "behave as if no network were reachable"},
    {"--window WxH", "open the window this size (default 1280x720; taller than wide plays upright)"},
    {"--verbose", "also log the developer's trail (each ball, the ad network) to stderr"},
    {"--version", "print the version and exit"},
    {"--help", "print this help and exit"},
};

constexpr std::string_view kRules[] = {
    "Every ball, your die (2 to 6) is rolled against the computer's (1 to 6).",
    "When you bat, your die bats; when you bowl, the computer's die bats and yours bowls.",
    "Equal dice are out, except two 5s, a dot ball.",
    "A batting 5 is a dot ball: no run.",
    "Any other batting die scores its value in runs (a 4 is a four, a 6 a six).",
    "An innings lasts its fixed number of overs, or until ten wickets have fallen (all out).",
    "The side batting second must pass the first innings' score; a tie goes to the side that batted first.",
};

constexpr Entry kControls[] = {
    {"mouse or touch", "tap a button; tap the die to roll it"},       {"Space", "rolls the die"},
    {"Tab, Shift+Tab, arrow keys", "move the focus between buttons"}, {"Enter", "presses the focused button"},
    {"Escape", "goes back, or opens the pause or quit panel"},        {"F11", "toggles fullscreen"},
};

// Two passes: the first finds the widest left-hand entry, the second pads each row to it. For the
// options the widest is "--data-dir DIR" with 14 characters, so "--help" gets 14 + 2 - 6 = 10
// spaces. Sizes count bytes, so a non-ASCII entry on the left would shift its row.
template <std::size_t N>
std::string Columns(const Entry (&entries)[N]) {
  std::size_t width = 0;
  for (const Entry& e : entries) {
    width = std::max(width, e.what.size());
  }
  std::string out;
  for (const Entry& e : entries) {
    out +=
        "  " + std::string(e.what) + std::string(width + 2 - e.what.size(), ' ') + std::string(e.does) + "\n";
  }
  return out;
}

// Cells are written unescaped, so an entry must not contain a '|', which would split its cell.
// With `code` set, the left cell is wrapped in backticks.
template <std::size_t N>
std::string Table(const char* first, const char* second, const Entry (&entries)[N], bool code) {
  std::string out = std::string("| ") + first + " | " + second + " |\n|---|---|\n";
  for (const Entry& e : entries) {
    const std::string what = code ? "`" + std::string(e.what) + "`" : std::string(e.what);
    out += "| " + what + " | " + std::string(e.does) + " |\n";
  }
  return out;
}

}  // namespace

std::string UsageText() {
  std::string out =
      "Usage: crease [options]\n"
      "Crease, a cricket game played with dice.\n"
      "\n"
      "Options:\n";
  out += Columns(kOptions);
  out += "\nHow a ball is played:\n";
  for (std::string_view rule : kRules) {
    out += "  " + std::string(rule) + "\n";
  }
  out += "\nControls:\n";
  out += Columns(kControls);
  out +=
      "\nDriver commands (with --drive; each line answers ok, ok VALUE or err MESSAGE; a PATH with\n"
      "spaces goes in double quotes):\n";
  out += Driver::HelpText();
  return out;
}

std::string RulesMarkdown() {
  std::string out;
  for (std::string_view rule : kRules) {
    out += "- " + std::string(rule) + "\n";
  }
  return out;
}

std::string ControlsMarkdown() {
  return Table("control", "does", kControls, false);
}

std::string OptionsMarkdown() {
  return Table("option", "does", kOptions, true);
}

}  // namespace crease
