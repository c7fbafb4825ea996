// The executable's entry: parses the command line and runs the game in a window, headless, or
// under the automation driver.
#pragma once

namespace crease {

int RunApp(int argc, char** argv);

}  // namespace crease
