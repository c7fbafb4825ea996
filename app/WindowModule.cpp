/*
 * Finds the window module on disk, loads it and calls its entry to make the frame source. The
 * first attempt's outcome, entry or failure text, stays in function statics, so later calls
 * neither search nor load again.
 */
#include "app/WindowModule.h"

#include <dlfcn.h>

#include <filesystem>
#include <system_error>
#include <vector>

namespace crease {

namespace {

#ifndef CREASE_MODULE_FROM_BINARY
#define CREASE_MODULE_FROM_BINARY "../lib/crease"
#endif

// Beside the binary first (a build tree), then the install prefix's library folder.
std::vector<std::filesystem::path> Candidates() {
  std::error_code ec;
  const std::filesystem::path binary = std::filesystem::read_symlink("/proc/self/exe", ec);
  if (ec) {
    return {};
  }
  const std::filesystem::path folder = binary.parent_path();
  // With the binary at /opt/x/bin/crease and the default macro, these are
  // /opt/x/bin/crease_window.so and /opt/x/lib/crease/crease_window.so.
  return {folder / kWindowModuleFile,
          (folder / CREASE_MODULE_FROM_BINARY / kWindowModuleFile).lexically_normal()};
}

WindowEntry LoadEntry(std::string& error) {
  static WindowEntry entry = nullptr;
  static std::string loadError;
  static bool tried = false;
  if (!tried) {
    tried = true;
    std::string triedPaths;
    for (const std::filesystem::path& path : Candidates()) {
      if (!std::filesystem::exists(path)) {
        triedPaths += (triedPaths.empty() ? "" : ", ") + path.string();
        continue;
      }
      // Never closed: the window's code runs from it until the process ends.
      void* module = dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL);
      if (module == nullptr) {
        const char* why = dlerror();
        loadError = "cannot load " + path.string() + " (" + (why != nullptr ? why : "unknown error") + ")";
        // A file that exists but will not load ends the search, so its own error is reported and
        // the next candidate is not tried.
        break;
      }
      entry = reinterpret_cast<WindowEntry>(dlsym(module, kWindowEntryName));
      if (entry == nullptr) {
        loadError = path.string() + " has no window entry";
      }
      break;
    }
    // Still no message here means that no candidate existed; the other failures have already set
    // loadError.
    if (entry == nullptr && loadError.empty()) {
      loadError = std::string("no ") + kWindowModuleFile + " (looked at " + triedPaths + ")";
    }
  }
  if (entry == nullptr) {
    error = "cannot open a window: " + loadError + "; run with --headless";
  }
  return entry;
}

}  // namespace

std::unique_ptr<FrameSource> OpenWindowFromModule(Engine& engine, const WindowOptions& options,
                                                  std::string& error) {
  const WindowEntry entry = LoadEntry(error);
  if (entry == nullptr) {
    return nullptr;
  }
  // The entry hands back a raw pointer that the caller now owns; null becomes an empty unique_ptr,
  // with the reason in `error`.
  return std::unique_ptr<FrameSource>(entry(&engine, &options, &error));
}

}  // namespace crease
