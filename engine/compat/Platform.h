// What the game asks of the machine beneath it, kept apart so each platform answers in its own
// way: the desktop starts programs and reads its network interfaces; a browser tab opens links
// in a new tab and asks the browser whether it is online.
#pragma once

#include <string>

namespace crease::compat {

// Whether this build may start threads. A browser build without shared memory may not: the work
// that would go to a thread runs on the main thread instead.
#if defined(__EMSCRIPTEN__) && !defined(__EMSCRIPTEN_PTHREADS__)
inline constexpr bool kThreads = false;
#else
inline constexpr bool kThreads = true;
#endif

// Opens a checked web address: `opener address` started and left to run on the desktop (it is
// reaped when it ends), a new browser tab in the browser. False with `error` set when it cannot.
bool OpenAddress(const std::string& opener, const std::string& address, std::string& error);

// Whether any network interface other than loopback is up and has a carrier; in a browser, whether
// the browser says it is online.
bool NetworkInterfacesUp();

}  // namespace crease::compat
