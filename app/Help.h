// What `crease --help` says: the command line, the rules of a ball, the controls and the driver's
// commands. The README repeats the rules, the controls and the commands word for word; a test
// holds the two together, so each is written once, here and in the driver's table.
#pragma once

#include <string>

namespace crease {

// The whole help text.
std::string UsageText();

// As the README writes them: the rules as a list, the controls and the options as tables.
std::string RulesMarkdown();
std::string ControlsMarkdown();
std::string OptionsMarkdown();

}  // namespace crease
