/*
 * Answers the reachability question from three sources in order: the offline flag, then a
 * replacement probe, then the machine's interfaces.
 */
#include "game/frontend/NetworkStatus.h"

#include <atomic>
#include <utility>

#include "engine/compat/Platform.h"

namespace crease {

namespace {
std::atomic<bool> gOffline{false};

// Built on first use, so it exists whenever SetProbe or Reachable first needs it.
std::function<bool()>& Probe() {
  static std::function<bool()> probe;
  return probe;
}
}  // namespace

bool NetworkStatus::Reachable() {
  // The flag wins over a probe, which is not even called while offline.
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
  return compat::NetworkInterfacesUp();
}

void NetworkStatus::SetProbe(std::function<bool()> probe) {
  Probe() = std::move(probe);
}

}  // namespace crease
