// The ad network's thread against the main loop with nothing holding it back: events are raised
// the moment they happen, while the frame goes on. Run under ThreadSanitizer, these find any state
// the two threads share without an atomic or a lock.
#include <thread>

#include "AdFixture.h"
#include "ads/LocalAdNetwork.h"

namespace crease {
namespace {

using testing::AdTest;

class AdThreadsTest : public AdTest {
 protected:
  void StartImmediate(AdSettings settings) {
    settings.loadDelaySeconds = 0.05;
    settings.rewardedSeconds = 0.1;
    StartAds(settings, [](Engine& e, const AdSettings& s) {
      return std::make_unique<LocalAdNetwork>(e, s, LocalAdNetwork::Delivery::Immediate);
    });
  }
  // Frames until `done`; the network's thread answers in its own time.
  template <class F>
  bool RunUntil(F done) {
    for (int i = 0; i < 200'000 && !done(); ++i) {
      engine->RunFrames(1);
      std::this_thread::yield();
    }
    return done();
  }
};

TEST_F(AdThreadsTest, ManyRewardedAdsWatchedClosedEarlyOrFailedEachCallTheirOwnCallbacks) {
  AdSettings settings;
  settings.userInEu = true;  // the location answer and the consent request cross threads too
  StartImmediate(settings);
  ASSERT_TRUE(RunUntil([&] { return Do("active LocalAdNetwork/ConsentScreen") == "ok true"; }));
  ASSERT_EQ(Do("click */ConsentAccept"), "ok");

  constexpr int kRounds = 60;
  std::vector<std::string> expected;
  for (int round = 1; round <= kRounds; ++round) {
    const int kind = round % 3;  // 0 watched, 1 closed early, 2 show fails
    ASSERT_EQ(Do(std::string("ads-close-early ") + (kind == 1 ? "on" : "off")), "ok");
    ASSERT_EQ(Do(std::string("ads-fail-show ") + (kind == 2 ? "on" : "off")), "ok");
    ASSERT_TRUE(RunUntil([&] { return Do("ads-ready") == "ok true"; })) << "round " << round;
    ASSERT_EQ(Do("click Screen/Watch"), "ok");
    const std::string n = std::to_string(round);
    if (kind == 0) {
      ASSERT_TRUE(RunUntil([&] { return Do(std::string("active ") + kClose) == "ok true"; }));
      ASSERT_EQ(Do(std::string("click ") + kClose), "ok");
      expected.push_back("close" + n);
      expected.push_back("reward" + n);
    } else if (kind == 1) {
      expected.push_back("close" + n);
    }
    if (kind != 2) {
      ASSERT_TRUE(RunUntil([&] { return calls.size() == expected.size(); })) << "round " << round;
    }
    engine->RunFrames(3);
  }
  std::vector<std::string> got;
  for (const Call& c : calls) {
    got.push_back(c.what);
  }
  EXPECT_EQ(got, expected);
}

}  // namespace
}  // namespace crease
