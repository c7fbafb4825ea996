#include "engine/compat/Platform.h"

#if defined(__EMSCRIPTEN__)

// The page's side, in app/web/library.js.
extern "C" int crease_page_open_tab(const char* address);
extern "C" int crease_page_online();

namespace crease::compat {

bool OpenAddress(const std::string&, const std::string& address, std::string& error) {
  if (crease_page_open_tab(address.c_str()) == 0) {
    error = "the browser would not open a tab";
    return false;
  }
  return true;
}

bool NetworkInterfacesUp() {
  return crease_page_online() != 0;
}

}  // namespace crease::compat

#else

#include <ifaddrs.h>
#include <net/if.h>
#include <spawn.h>
#include <sys/socket.h>
#include <sys/types.h>
#include <sys/wait.h>

#include <cstring>
#include <thread>
#include <vector>

extern char** environ;

namespace crease::compat {

bool OpenAddress(const std::string& opener, const std::string& address, std::string& error) {
  std::string program = opener;
  std::string argument = address;
  std::vector<char*> argv{program.data(), argument.data(), nullptr};
  pid_t pid = 0;
  const int rc = posix_spawnp(&pid, program.c_str(), nullptr, nullptr, argv.data(), environ);
  if (rc != 0) {
    error = "could not start " + program + ": " + std::strerror(rc);
    return false;
  }
  // The opener is reaped when it ends, so no finished child lingers; the game does not wait.
  std::thread([pid] { waitpid(pid, nullptr, 0); }).detach();
  return true;
}

bool NetworkInterfacesUp() {
  ifaddrs* list = nullptr;
  if (getifaddrs(&list) != 0) {
    return false;
  }
  bool up = false;
  for (const ifaddrs* i = list; i != nullptr && !up; i = i->ifa_next) {
    if (i->ifa_addr == nullptr) {
      continue;
    }
    const int family = i->ifa_addr->sa_family;
    const unsigned flags = i->ifa_flags;
    // Up and running (a carrier): an unplugged cable is up but not running.
    up = (family == AF_INET || family == AF_INET6) && (flags & IFF_UP) != 0 && (flags & IFF_RUNNING) != 0 &&
         (flags & IFF_LOOPBACK) == 0;
  }
  freeifaddrs(list);
  return up;
}

}  // namespace crease::compat

#endif
