/*
 * Writes the status line on each enable, testing the offline setting first so that Reachable is
 * not asked then.
 */
#include "game/frontend/ConnectionStatus.h"

#include "game/frontend/NetworkStatus.h"

namespace crease {

void ConnectionStatus::OnEnable() {
  if (statusText == nullptr) {
    return;
  }
  if (NetworkStatus::offline()) {
    statusText->text = "Offline: the game was started with --offline";
  } else {
    statusText->text = NetworkStatus::Reachable() ? "Connected" : "No internet connection";
  }
}

}  // namespace crease
