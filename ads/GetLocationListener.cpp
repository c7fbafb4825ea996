/*
 * Turns the location answer into a consent request for InEu with consent still Unknown; other
 * answers are only logged.
 */
#include "ads/GetLocationListener.h"

#include "engine/Log.h"

namespace crease {

void GetLocationListener::didGetUserLocation(AdLocation location) {
  LogDebug("Developer callback didGetUserLocation(): ", static_cast<int>(location));
  if (location == AdLocation::InEu && sdk_.GetConsentLevel() == AdConsentLevel::Unknown) {
    sdk_.ShowConsentScreen();
  }
}

}  // namespace crease
