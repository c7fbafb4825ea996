// The whole game in this process as the executable starts it, on a headless engine with the
// memory store: the content's assets, the scene table, the network up, and the ad layer with the
// local network's defaults. Tests load scene 0 themselves.
#pragma once

#include <gtest/gtest.h>

#include "ads/AdSettings.h"
#include "ads/PlatformAdapter.h"
#include "common/ContentFixture.h"
#include "common/EngineFixture.h"
#include "game/frontend/MenuController.h"
#include "game/frontend/NetworkStatus.h"
#include "game/hub/CurrentPlay.h"
#include "game/hub/RewardedAdRequest.h"
#include "scenes/SceneTable.h"

namespace crease::testing {

class InProcessGame : public EngineTest {
 protected:
  void SetUp() override {
    FreshAssets();
    NetworkStatus::SetProbe([] { return true; });
    PlatformAdapter::Configure(AdSettings{});
    RewardedAdRequest::Show = RequestRewardedAd;
    RegisterScenes(*engine);
  }
  void TearDown() override {
    EngineTest::TearDown();
    RewardedAdRequest::Show = nullptr;
    NetworkStatus::SetProbe({});
    CurrentPlay::mode = 0;
  }
};

}  // namespace crease::testing
