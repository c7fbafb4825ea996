/*
 * Picks one of three status texts on enable; forced offline is tested first because Reachable() is
 * false then too.
 */
#include "game/frontend/ConnectionStatus.h"

#include "game/frontend/NetworkStatus.h"

namespace crease {

void ConnectionStatus::OnEnable() {
  if (connectionstatus == nullptr) {
    return;
  }
  if (NetworkStatus::offline()) {
    connectionstatus->text = "Offline: the game was started with --offline";
  } else {
    connectionstatus->text = NetworkStatus::Reachable() ? "Connected" : "No internet connection";
  }
}

}  // namespace crease
