#include "game/frontend/NetworkStatus.h"

#include <ifaddrs.h>
#include <net/if.h>
#include <sys/socket.h>

#include <atomic>
#include <utility>

namespace crease {

namespace {
std::atomic<bool> gOffline{false};

std::function<bool()>& Probe() {
  static std::function<bool()> probe;
  return probe;
}
}  // namespace

bool NetworkStatus::Reachable() {
  if (gOffline.load()) {
    return false;
  }
  const std::function<bool()>& probe = Probe();
  return probe ? probe() : InterfacesUp();
}

void NetworkStatus::SetOffline(bool offline) {
  gOffline.store(offline);
}

bool NetworkStatus::offline() {
  return gOffline.load();
}

bool NetworkStatus::InterfacesUp() {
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

void NetworkStatus::SetProbe(std::function<bool()> probe) {
  Probe() = std::move(probe);
}

}  // namespace crease
