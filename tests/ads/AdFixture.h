// A headless engine with the ad layer's objects built the way the first scene builds them, a driver
// to click and read as a user would, and a "Watch" button that asks for a rewarded ad and records
// which callbacks ran on which frame.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "ads/AdDriverCommands.h"
#include "ads/AdObjects.h"
#include "ads/AdSettings.h"
#include "ads/PlatformAdapter.h"
#include "app/Driver.h"
#include "common/EngineFixture.h"
#include "engine/GameObject.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"

namespace crease::testing {

class AdTest : public EngineTest {
 protected:
  struct Call {
    std::string what;  // "close1", "reward2": the callback and the request it belongs to
    std::uint64_t frame;
    friend bool operator==(const Call&, const Call&) = default;
  };

  // Builds the ad objects and a test screen, then runs the frame in which the adapter starts.
  void StartAds(AdSettings settings = {}, PlatformAdapter::SdkFactory factory = {}) {
    ads = settings;
    driver = std::make_unique<Driver>(*engine, [this] { engine->RunFrames(1); });
    PlatformAdapter::Configure(settings, std::move(factory));
    BuildAdObjects(*engine);
    GameObject* screen = engine->CreateObject("Screen");
    screen->AddComponent<RectTransform>()->Stretch();
    GameObject* watch = engine->CreateObject("Watch", screen);
    watch->AddComponent<RectTransform>();
    watch->AddComponent<Image>();
    watch->AddComponent<Button>()->onClick.AddListener([this] {
      const std::string request = std::to_string(++requests);
      PlatformAdapter::Instance()->ShowRewardAd(
          [this, request](const EventArgs&) {
            calls.push_back({"reward" + request, engine->frameCount()});
          },
          [this, request](const EventArgs&) {
            calls.push_back({"close" + request, engine->frameCount()});
          });
    });
    engine->RunFrames(1);
  }

  // A driver command, or one of the ad network's.
  std::string Do(const std::string& line) {
    if (auto answer = ExecuteAdCommand(line)) {
      return *answer;
    }
    return driver->Execute(line);
  }

  // A fresh run on a new engine, for a table of cases; the old run goes down first.
  void Restart() {
    driver.reset();
    engine.reset();
    engine = std::make_unique<Engine>(std::make_unique<MemoryPrefStore>(), 12345);
    requests = 0;
    calls.clear();
  }

  void WaitForRewardedAd() {
    engine->RunFor(ads.loadDelaySeconds + 0.1);
    ASSERT_EQ(Do("ads-ready"), "ok true");
  }

  static constexpr const char* kRewarded = "LocalAdNetwork/RewardedAd";
  static constexpr const char* kClose = "LocalAdNetwork/RewardedAd/AdClose";
  static constexpr const char* kCountdown = "LocalAdNetwork/RewardedAd/AdCountdown";

  std::unique_ptr<Driver> driver;
  AdSettings ads;
  int requests = 0;
  std::vector<Call> calls;
};

}  // namespace crease::testing
