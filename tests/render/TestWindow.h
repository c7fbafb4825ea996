// A window on the virtual display for a test that draws into it itself, the GL context current:
//
//   TestWindow test;
//   if (test.skip) GTEST_SKIP() << *test.skip;
//   ASSERT_NE(test.window, nullptr) << test.error;
//
// While it lives the leak checker ignores what is allocated on this thread: the GL driver leaves
// allocations behind that it cannot even name (as for the screenshot sessions); these tests check
// pictures, the headless tests the game's own leaks.
#pragma once

#if defined(__SANITIZE_ADDRESS__)
#include <sanitizer/lsan_interface.h>
#endif

#include <memory>
#include <optional>
#include <string>

#include "ScreenshotSession.h"
#include "app/Window.h"

namespace crease::testing {

struct TestWindow {
  TestWindow() : skip(UseVirtualDisplay()) {
    if (!skip) {
      window = Window::Open(error);
    }
  }

#if defined(__SANITIZE_ADDRESS__)
  __lsan::ScopedDisabler driverAllocations;  // first, so it covers the window's opening
#endif
  std::optional<std::string> skip;  // why there is no window to draw in: no display
  std::string error;                // why the window did not open
  std::unique_ptr<Window> window;
};

}  // namespace crease::testing
