// Playing in a window: the frame loop at the wall clock's pace, or, under --drive, the automation
// driver whose commands come from a reader thread and run on the main thread between frames.
#pragma once

#include <atomic>
#include <filesystem>

#include "engine/Engine.h"

namespace crease {

struct WindowRunOptions {
  bool drive = false;              // commands from standard input decide when frames run
  bool sound = true;               // the settings file's switch; off plays silence
  std::filesystem::path cacheDir;  // where the renderer keeps what it can make again (glyphs)
};

// Opens the window, loads the first scene and runs until the game quits, the window is closed,
// `stop` is set, or (driving) the input ends. Returns the exit status; with no display it writes
// one clear line to stderr and returns 1.
int RunWindowed(Engine& engine, const WindowRunOptions& options, const std::atomic<bool>& stop);

}  // namespace crease
