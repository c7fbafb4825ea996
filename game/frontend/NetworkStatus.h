// Whether the network is reachable, as the menu asks at start and on retry: some interface other
// than loopback is up, running and has an address. `--offline` forces the answer to false.
#pragma once

#include <functional>

namespace crease {

class NetworkStatus {
 public:
  NetworkStatus() = delete;

  static bool Reachable();
  // --offline: the network counts as unreachable whatever the interfaces say.
  static void SetOffline(bool offline);
  static bool offline();
  // What the machine's interfaces say (getifaddrs).
  static bool InterfacesUp();
  // Tests replace the interface check; an empty function restores it.
  static void SetProbe(std::function<bool()> probe);
};

}  // namespace crease
