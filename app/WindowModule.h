// The window backend as a module loaded at run time (crease_window.so), so that a headless run,
// --help and --version never load the window, GL or sound libraries. The module's one entry opens
// the window frame source; the binary finds the module beside itself (the build tree) or in its
// install prefix's library folder.
#pragma once

#include <memory>
#include <string>

#include "app/FrameSource.h"
#include "app/WindowFrameSource.h"
#include "engine/Engine.h"

namespace crease {

// The module's entry: the window frame source, or null with `error` set. Never throws.
using WindowEntry = FrameSource* (*)(Engine* engine, const WindowOptions* options, std::string* error);
inline constexpr const char* kWindowEntryName = "crease_open_window";
inline constexpr const char* kWindowModuleFile = "crease_window.so";

// Loads the module (once; it stays loaded, its code runs the window) and opens the window.
std::unique_ptr<FrameSource> OpenWindowFromModule(Engine& engine, const WindowOptions& options,
                                                  std::string& error);

}  // namespace crease
