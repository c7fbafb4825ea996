// Receives the SDK's answer about where the user is, and asks for the consent screen when the user
// is in the EU and has not yet answered. Called on the SDK's thread: it only logs and calls the SDK.
#pragma once

#include "ads/AdSdk.h"

namespace crease {

class GetLocationListener : public AdUserLocationListener {
 public:
  explicit GetLocationListener(AdSdk& sdk) : sdk_(sdk) {}
  void didGetUserLocation(AdLocation location) override;

 private:
  AdSdk& sdk_;
};

}  // namespace crease
