// Builds the ad layer's long-lived objects, the way a scene file would hold them. Call
// BuildAdObjects from the builder of the run's first scene (the splash screen) only: everything it
// makes survives scene loads, and the adapter has no guard against a second copy.
//
//   VelqorAdDebugger     PlatformAdDebugger with RewardAdObject, InterAdObject, BannerAdObject
//   PlatformAdapter      the adapter; it initialises the SDK when the scene starts
//   AdTips               the message box: tipsNode with txtMessage, hidden until a message
//   MonetizationManager  the manager and the run's one AdsCalls
//
// The local ad network adds its own root, LocalAdNetwork, when the adapter creates it.
#pragma once

#include "engine/Engine.h"

namespace crease {

class MonetizationManager;

void BuildAdObjects(Engine& engine);

// The manager and its AdsCalls, for a scene that may be loaded again: when a manager already
// serves the run, the new one removes its object (and its AdsCalls) and this returns nullptr.
MonetizationManager* BuildMonetizationManager(Engine& engine);

}  // namespace crease
