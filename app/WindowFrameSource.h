// Frames in a window: the wall clock's step (clamped, never negative), each frame drawn and
// swapped, the pointer and keys fed to the UI, and sound through the audio device.
#pragma once

#include <filesystem>
#include <memory>
#include <string>

#include "app/FrameSource.h"
#include "engine/Engine.h"

namespace crease {

struct WindowOptions {
  bool drive = false;              // a script decides when frames run: no vsync, as fast as they can be drawn
  bool sound = true;               // the settings file's switch; off plays silence
  std::filesystem::path cacheDir;  // where the renderer keeps what it can make again (glyphs)
  int width = 1280, height = 720;  // the window's first size, in screen units
};

// Opens the window and makes it the engine's input and sound. Null, with `error` set to one clear
// line, when there is no display or no OpenGL ES 3 context (or this build has no window).
std::unique_ptr<FrameSource> OpenWindowFrameSource(Engine& engine, const WindowOptions& options,
                                                   std::string& error);

}  // namespace crease
