// The driver's switches of the local ad network, as a script uses them.
#include "AdFixture.h"

namespace crease {
namespace {

using testing::AdTest;
using AdDriverCommandsTest = AdTest;

TEST_F(AdDriverCommandsTest, AnswersLikeEveryDriverCommandAndLeavesOtherLinesAlone) {
  EXPECT_EQ(ExecuteAdCommand("ads-ready"), "err no local ad network is running");
  StartAds();
  // No value means the line is not an ad command; the fixture's Do then hands it to the ordinary
  // driver.
  EXPECT_EQ(ExecuteAdCommand("step 1"), std::nullopt);
  EXPECT_EQ(ExecuteAdCommand("ads-fill"), "err ads-fill takes on or off");
  EXPECT_EQ(ExecuteAdCommand("ads-close-early yes"), "err ads-close-early takes on or off");
  EXPECT_EQ(ExecuteAdCommand("ads-fail-show on off"), "err ads-fail-show takes on or off");
  // A carriage return left by a script with Windows line ends must not spoil the argument.
  EXPECT_EQ(ExecuteAdCommand("ads-fail-show off\r"), "ok");
}

TEST_F(AdDriverCommandsTest, FillOffDropsTheLoadedAdAndFillOnLoadsTheNext) {
  StartAds();
  WaitForRewardedAd();
  ASSERT_EQ(Do("ads-fill off"), "ok");
  EXPECT_EQ(Do("ads-ready"), "ok false");
  // Three load delays give a replacement ad ample time to arrive, so the second "ok false" shows
  // that nothing loads while fill is off, not merely that loading is slow.
  engine->RunFor(ads.loadDelaySeconds * 3);
  EXPECT_EQ(Do("ads-ready"), "ok false");
  ASSERT_EQ(Do("click Screen/Watch"), "ok");
  EXPECT_EQ(Do("text */txtMessage"), "ok No more Ads, try later please.");

  ASSERT_EQ(Do("ads-fill on"), "ok");
  WaitForRewardedAd();
  ASSERT_EQ(Do("click Screen/Watch"), "ok");
  EXPECT_EQ(Do(std::string("active ") + kRewarded), "ok true");
}

}  // namespace
}  // namespace crease
