/*
 * Turns a location answer into at most one consent request; for other codes or a known consent
 * level it only logs.
 */
#include "ads/GetLocationListener.h"

#include "engine/Log.h"

namespace crease {

void GetLocationListener::didGetUserLocation(int location) {
  LogDebug("Developer callback didGetUserLocation(): ", location);
  if (location == ad_location::kInEu && sdk_.GetConsentLevel() == AdConsentLevel::Unknown) {
    sdk_.ShowConsentScreen();
  }
}

}  // namespace crease
