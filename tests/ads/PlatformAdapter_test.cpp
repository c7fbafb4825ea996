// The rewarded flow through the local ad network, as the player sees it: the button, the ad screen
// with its countdown and close button, the callbacks on the frame after the close, the message box.
#include <algorithm>
#include <mutex>

#include "AdFixture.h"
#include "engine/Log.h"

namespace crease {
namespace {

using testing::AdTest;
using RewardedFlowTest = AdTest;

// The digit in a call's name is the number of the request, so close1 and reward1 both belong to
// the first click on Watch. The close has to come before the reward, and both have to carry the
// same frame number.
TEST_F(RewardedFlowTest, WatchedToTheEndCallsCloseThenRewardOnceOnTheFrameAfterTheClose) {
  StartAds();
  WaitForRewardedAd();
  ASSERT_EQ(Do("click Screen/Watch"), "ok");
  EXPECT_EQ(Do(std::string("active ") + kRewarded), "ok true");
  EXPECT_EQ(Do(std::string("text ") + kCountdown), "ok Reward in 5");
  EXPECT_EQ(Do(std::string("active ") + kClose), "ok false") << "no close button before the countdown ends";
  // Half a second before the end the countdown still reads 1, because the time left is rounded up
  // to whole seconds. The close button must stay inactive for this last half second too.
  engine->RunFor(ads.rewardedSeconds - 0.5);
  EXPECT_EQ(Do(std::string("text ") + kCountdown), "ok Reward in 1");
  EXPECT_EQ(Do(std::string("click ") + kClose), "err LocalAdNetwork/RewardedAd/AdClose is not active");
  engine->RunFor(0.5);
  EXPECT_EQ(Do(std::string("text ") + kCountdown), "ok Reward earned");
  engine->RunFor(3);  // the viewer takes a while to close it
  EXPECT_TRUE(calls.empty()) << "nothing is called before the close";

  ASSERT_EQ(Do(std::string("click ") + kClose), "ok");
  EXPECT_EQ(Do(std::string("active ") + kRewarded), "ok false");
  // Taken right after the click and before any frame runs, so it names the exact frame on which
  // both callbacks are due.
  const std::uint64_t next = engine->frameCount() + 1;
  EXPECT_TRUE(calls.empty()) << "the close event reaches the game on the main loop, not in the click";
  engine->RunFrames(1);
  // Comparing the whole list checks order, count and frame together: a reward ahead of the close,
  // or one frame later, fails here.
  EXPECT_EQ(calls, (std::vector<Call>{{"close1", next}, {"reward1", next}}));
  engine->RunFor(10);
  EXPECT_EQ(calls.size(), 2u) << "each callback runs once";
  EXPECT_EQ(Do("active */tipsNode"), "ok false");
}

TEST_F(RewardedFlowTest, EarlyCloseCallsOnlyTheCloseAndALaterRequestOnlyItsOwnReward) {
  AdSettings settings;
  // The ad ends before its countdown does, so the viewer has not earned the reward and only the
  // close may be reported.
  settings.closeEarly = true;
  StartAds(settings);
  WaitForRewardedAd();
  ASSERT_EQ(Do("click Screen/Watch"), "ok");
  // Running the full length leaves half an ad's time after the close, enough for a wrongly paid
  // reward to show up in calls.
  engine->RunFor(ads.rewardedSeconds);  // it closes itself halfway
  EXPECT_EQ(Do(std::string("active ") + kRewarded), "ok false");
  ASSERT_EQ(calls.size(), 1u);
  EXPECT_EQ(calls[0].what, "close1");

  ASSERT_EQ(Do("ads-close-early off"), "ok");
  WaitForRewardedAd();  // the next ad loads after the close
  ASSERT_EQ(Do("click Screen/Watch"), "ok");
  engine->RunFor(ads.rewardedSeconds);
  ASSERT_EQ(Do(std::string("click ") + kClose), "ok");
  engine->RunFor(1);
  // Stops the test if a call is missing, since the next lines read the second and third entries by
  // index.
  ASSERT_EQ(calls.size(), 3u);
  EXPECT_EQ(calls[1].what, "close2");
  EXPECT_EQ(calls[2].what, "reward2") << "the first request's reward stays unpaid";
}

TEST_F(RewardedFlowTest, NoAdReadyShowsTheMessageForTwoSecondsAndCallsNothing) {
  struct Case {
    const char* name;
    // A plain function pointer is enough because the lambdas below capture nothing.
    void (*adjust)(AdSettings&);
    // False only for the case that has to click before the first load can finish.
    bool waitForLoad;
  };
  const Case cases[] = {
      {"before the first ad has loaded", [](AdSettings&) {}, false},
      {"no fill", [](AdSettings& s) { s.noFill = true; }, true},
      {"a key the network refuses", [](AdSettings& s) { s.appKey = "0123456789abcdef0123456789abcdef0"; },
       true},
      {"a placement the account lacks", [](AdSettings& s) { s.rewardedPlacement = "n0000000000000"; }, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Restart();
    AdSettings settings;
    c.adjust(settings);
    StartAds(settings);
    if (c.waitForLoad) {
      // Three load delays are more than a working load needs, so a false from ads-ready then means
      // that the load was refused and not that it is still under way.
      engine->RunFor(settings.loadDelaySeconds * 3);
    }
    EXPECT_EQ(Do("ads-ready"), "ok false");
    ASSERT_EQ(Do("click Screen/Watch"), "ok");
    EXPECT_EQ(Do("active */tipsNode"), "ok true");
    EXPECT_EQ(Do("text */txtMessage"), "ok No more Ads, try later please.");
    EXPECT_EQ(Do(std::string("active ") + kRewarded), "ok false");
    // Stops one frame short of two seconds. At 60 frames a second that is frame 119 after the
    // click, with the box still up; the single frame that follows is the 120th and takes it down.
    engine->RunFor(2 - 1.0 / 60);
    EXPECT_EQ(Do("active */tipsNode"), "ok true");
    engine->RunFrames(1);
    EXPECT_EQ(Do("active */tipsNode"), "ok false");
    engine->RunFor(20);  // even once an ad loads, the refused request stays silent
    EXPECT_TRUE(calls.empty());
  }
}

TEST_F(RewardedFlowTest, ShowFailureCallsNothingAndShowsNothing) {
  AdSettings settings;
  // The ad loads normally and fails only when it is shown, so this request gets past the check
  // that brings up the "No more Ads" message.
  settings.failShow = true;
  StartAds(settings);
  WaitForRewardedAd();
  ASSERT_EQ(Do("click Screen/Watch"), "ok");
  // Three ad lengths give a late close or reward time to arrive, so the empty list below means
  // that none is coming.
  engine->RunFor(ads.rewardedSeconds * 3);
  EXPECT_EQ(Do(std::string("active ") + kRewarded), "ok false");
  EXPECT_EQ(Do("active */tipsNode"), "ok false");
  EXPECT_TRUE(calls.empty());

  // After a failure the next ad plays as usual.
  ASSERT_EQ(Do("ads-fail-show off"), "ok");
  WaitForRewardedAd();
  ASSERT_EQ(Do("click Screen/Watch"), "ok");
  engine->RunFor(ads.rewardedSeconds);
  ASSERT_EQ(Do(std::string("click ") + kClose), "ok");
  engine->RunFrames(1);
  EXPECT_EQ(calls.size(), 2u);
  // The failed request used up number 1 although it called nothing, so the ad that plays is
  // reported as request 2.
  EXPECT_EQ(calls[0].what, "close2");
}

TEST_F(RewardedFlowTest, TwoMessagesOneSecondApartKeepTheBoxUpUntilTwoSecondsAfterTheSecond) {
  AdSettings settings;
  // No ad can become ready with this setting, so both clicks bring up the message without waiting
  // for a load.
  settings.noFill = true;
  StartAds(settings);
  ASSERT_EQ(Do("click Screen/Watch"), "ok");
  engine->RunFor(1);
  ASSERT_EQ(Do("click Screen/Watch"), "ok");
  // The second click came at 1 s, so this point is one frame before 3 s. A timer still running
  // from the first message would have hidden the box at 2 s.
  engine->RunFor(2 - 1.0 / 60);
  EXPECT_EQ(Do("active */tipsNode"), "ok true") << "3 s after the first message";
  engine->RunFrames(1);
  EXPECT_EQ(Do("active */tipsNode"), "ok false");
}

TEST_F(RewardedFlowTest, ConsentScreenOnlyForAUserInTheEuWhoHasNotAnswered) {
  for (const bool inEu : {false, true}) {
    SCOPED_TRACE(inEu ? "in the EU" : "outside the EU");
    Restart();
    std::vector<std::string> lines;
    std::mutex linesMutex;  // the location answer is logged on the network's thread
    // The sink refers to lines and linesMutex, which live for one pass of the loop, so the
    // previous sink has to be back before the pass ends.
    LogSink previous = SetLogSink([&](std::string_view l) {
      std::lock_guard lock(linesMutex);
      lines.emplace_back(l);
    });
    AdSettings settings;
    settings.userInEu = inEu;
    SetVerboseLog(true);  // the location answer is a debug line
    StartAds(settings);
    engine->RunFrames(1);
    SetLogSink(previous);
    SetVerboseLog(false);
    const std::string expected =
        std::string("Developer callback didGetUserLocation(): ") + (inEu ? "1" : "2");
    // Compares whole lines, not parts of them, so the text and the 1 or 2 at its end must match
    // exactly.
    EXPECT_NE(std::find(lines.begin(), lines.end(), expected), lines.end());
    EXPECT_EQ(Do("active LocalAdNetwork/ConsentScreen"), inEu ? "ok true" : "ok false");
    if (inEu) {
      // Declining counts as an answer: it closes the screen and leaves the SDK at the
      // non-personalised level.
      ASSERT_EQ(Do("click */ConsentDecline"), "ok");
      EXPECT_EQ(Do("active LocalAdNetwork/ConsentScreen"), "ok false");
      EXPECT_EQ(PlatformAdapter::Instance()->sdk()->GetConsentLevel(), AdConsentLevel::NonPersonalised);
    }
  }
}

TEST_F(RewardedFlowTest, TheAppKeyNeverReachesTheLog) {
  std::vector<std::string> lines;
  std::mutex linesMutex;
  // One sink stays in place over both runs, so lines gathers the output for the accepted and the
  // refused key.
  LogSink previous = SetLogSink([&](std::string_view l) {
    std::lock_guard lock(linesMutex);
    lines.emplace_back(l);
  });
  const std::string refusedKey = "fedcba9876543210fedcba9876543210f";
  for (const std::string& key : {AdSettings{}.appKey, refusedKey}) {  // accepted, then refused
    Restart();
    AdSettings settings;
    settings.appKey = key;
    // Brings the consent screen into the run, so that its log lines are searched as well.
    settings.userInEu = true;
    StartAds(settings);
    engine->RunFor(ads.loadDelaySeconds + 0.1);
    // The answers to the clicks go unchecked because the refused key gives no ad, and the close
    // click then has nothing to hit.
    Do("click Screen/Watch");
    engine->RunFor(ads.rewardedSeconds);
    Do(std::string("click ") + kClose);
    engine->RunFor(1);
  }
  Restart();  // the last run goes down too, with whatever it logs on the way
  SetLogSink(previous);
  // Without this check an empty log would pass, as the loop below would have nothing to search.
  EXPECT_FALSE(lines.empty());
  for (const std::string& line : lines) {
    EXPECT_EQ(line.find(AdSettings{}.appKey), std::string::npos) << line;
    EXPECT_EQ(line.find(refusedKey), std::string::npos) << line;
  }
}

}  // namespace
}  // namespace crease
