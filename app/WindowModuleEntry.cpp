// The window module's one entry (see WindowModule.h). Built only into crease_window.so.
#include <exception>
#include <string>
#include <type_traits>

#include "app/WindowModule.h"

extern "C" __attribute__((visibility("default"))) crease::FrameSource* crease_open_window(
    crease::Engine* engine, const crease::WindowOptions* options, std::string* error) {
  // Breaks the build if this signature drifts from WindowEntry, since the cast of dlsym's result
  // checks nothing.
  static_assert(std::is_same_v<decltype(&crease_open_window), crease::WindowEntry>);
  try {
    // Ownership crosses as a raw pointer, which OpenWindowFromModule wraps again; exceptions
    // become text in error.
    return crease::OpenWindowFrameSource(*engine, *options, *error).release();
  } catch (const std::exception& e) {
    *error = std::string("the window did not open: ") + e.what();
  } catch (...) {
    *error = "the window did not open";
  }
  return nullptr;
}
