// The executable's entry: parses the command line and runs the game in a window, headless, or
// under the automation driver.
#pragma once

#include <memory>
#include <string>

#include "app/FrameSource.h"
#include "app/WindowFrameSource.h"
#include "engine/Engine.h"

namespace crease {

// Opens the window's frame source: linked in, or loaded from the window module.
using WindowOpener = std::unique_ptr<FrameSource> (*)(Engine& engine, const WindowOptions& options,
                                                      std::string& error);

int RunApp(int argc, char** argv, WindowOpener openWindow);

}  // namespace crease
