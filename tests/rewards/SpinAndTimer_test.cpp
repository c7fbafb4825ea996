// The spin wheel, its chest and the six-hour wait, driven through the panels' buttons.
#include <gtest/gtest.h>

#include <chrono>
#include <string>

#include "RewardsFixture.h"
#include "common/Lookup.h"
#include "game/rewards/ChestReward.h"
#include "game/rewards/SpinPrize.h"
#include "game/rewards/SpinWheel.h"
#include "game/rewards/Timer.h"
#include "scenes/menu/RewardChestPanel.h"
#include "scenes/menu/SpinPanel.h"

namespace crease {
namespace {

using namespace std::chrono_literals;
using testing::At;

constexpr const char* kSpin = "Canvas/Spin/Spin/button";
constexpr const char* kClaim = "Canvas/Spin/Spin/Claimbutton";
constexpr const char* kCountdown = "Canvas/Spin/Spin/timertext";
constexpr const char* kCollect = "Canvas/RewardChest/RewardChest/Collectbutton";
constexpr const char* kPrize = "Canvas/RewardChest/RewardChest/Prizetext";

// Two times run side by side here. RunFor moves engine time, which turns the wheel, while the wait
// is measured on the fixture's clock, which moves only through clock.Advance and clock.Set. A test
// that changes the clock then runs a frame, so that the panel takes in the new time.
class SpinTest : public testing::RewardsTest {
 protected:
  void BuildScreens(Engine& e, GameObject* canvas) override {
    BuildSpinPanel(e, Host(e, canvas, "Spin"));
    BuildRewardChestPanel(e, Host(e, canvas, "RewardChest"));
  }

  // Opens the spin screen with the spin length its start draws.
  void OpenSpin(int seconds) {
    // The length has to be scripted before the panel is shown, since the wheel's start draws it
    // during the frame that follows.
    engine->random().Script({seconds});
    Show("Spin");
    engine->RunFrames(1);
  }
  // One whole spin: tap, and the wheel's seconds.
  void SpinFor(int seconds) {
    // A failed ASSERT in a helper returns from the helper alone; the calling test goes on with its
    // next line.
    ASSERT_TRUE(Tap(kSpin));
    EXPECT_FALSE(Shown(kSpin)) << "the spin button hides while the wheel turns";
    engine->RunFor(seconds);
  }
  void CollectPrize() {
    ASSERT_TRUE(Tap(kClaim));
    ASSERT_TRUE(Shown("Canvas/RewardChest"));
    ASSERT_TRUE(Tap(kCollect));
  }
  // The wheel sits on the inner Spin object. The outer one, Canvas/Spin, is the panel that is
  // shown and hidden.
  SpinWheel* Wheel() { return testing::MustFind(*engine, "Canvas/Spin/Spin").GetComponent<SpinWheel>(); }
};

TEST(SpinPrizeTest, TheWedgeUnderThePointerFollowsTheClockwiseTurn) {
  const struct {
    double turned;
    int wedge;
  } cases[] = {{0, 0}, {44.99, 0}, {45, 1}, {200, 4}, {359.99, 7}, {360, 0}, {765, 1}, {-10, 7}, {-360, 0}};
  // Eight wedges are 45 degrees each and own their lower edge: 200 / 45 = 4.44 gives wedge 4, and
  // 45 itself gives wedge 1. Other turns are first brought into 0 to 360: 765 - 720 = 45 gives
  // wedge 1, and -10 becomes 350, wedge 7.
  for (const auto& c : cases) {
    EXPECT_EQ(SegmentAt(c.turned, 8), c.wedge) << c.turned;
  }
  // With no wedges there is no valid index, so the answer is -1.
  EXPECT_EQ(SegmentAt(90, 0), -1);
}

// From rest, a spin of d seconds turns the wheel 400·d degrees: the seven spin lengths land on
// seven places of the wheel, and the prize under the pointer is the one that waits in the chest.
TEST_F(SpinTest, EachSpinLengthStopsOnItsWedgeAndThatPrizeIsCollected) {
  // Five seconds turn 2000 degrees, which is five full turns and 200, so wedge 4. Nine seconds
  // make exactly ten turns, and ten seconds stop at 40 degrees, so both lie on wedge 0 at
  // different places.
  const struct {
    int seconds;
    int wedge;
  } cases[] = {{5, 4}, {6, 5}, {7, 6}, {8, 7}, {9, 0}, {10, 0}, {11, 1}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.seconds);
    // Without this the wait left by the previous case would outlive the restart and keep the spin
    // button locked. The balances are zeroed so that they equal one prize at the end.
    PlayerPrefs::DeleteKey(Timer::kStartKey);
    PlayerPrefs::SetInt("Coins", 0);
    PlayerPrefs::SetInt("Gems", 0);
    Restart();
    OpenSpin(c.seconds);
    SpinFor(c.seconds);
    EXPECT_NEAR(Wheel()->TurnedDegrees(), std::fmod(400.0 * c.seconds, 360.0), 1e-9);
    EXPECT_EQ(PlayerPrefs::GetInt(ChestReward::kPrizeKey), c.wedge);
    EXPECT_TRUE(Shown(kClaim));
    // The button is back on screen but cannot be pressed, so Shown and Usable are checked apart.
    EXPECT_TRUE(Shown(kSpin));
    EXPECT_FALSE(Usable(kSpin)) << "the six-hour wait starts as the prize is decided";

    // The number stored for the chest is an index into WheelPrizes, so reordering that table
    // changes what a waiting prize pays.
    const SpinPrize& prize = WheelPrizes()[static_cast<std::size_t>(c.wedge)];
    ASSERT_TRUE(Tap(kClaim));
    EXPECT_EQ(Label(kPrize), "You won " + prize.label);
    EXPECT_FALSE(Shown(kClaim));
    ASSERT_TRUE(Tap(kCollect));
    EXPECT_EQ(PlayerPrefs::GetInt("Coins"), prize.coins);
    EXPECT_EQ(PlayerPrefs::GetInt("Gems"), prize.gems);
    EXPECT_FALSE(PlayerPrefs::HasKey(ChestReward::kPrizeKey));
    EXPECT_FALSE(Shown("Canvas/RewardChest"));
  }
}

TEST_F(SpinTest, APrizeNotYetCollectedSurvivesARestartAndIsPaidOnce) {
  OpenSpin(5);
  SpinFor(5);
  Restart();
  OpenSpin(5);
  EXPECT_TRUE(Shown(kClaim));
  CollectPrize();
  // Five seconds stop on wedge 4, whose prize is 75 coins; a second payment would show here as a
  // larger sum.
  EXPECT_EQ(PlayerPrefs::GetInt("Coins"), 75);
  Show("RewardChest");
  engine->RunFrames(1);
  EXPECT_EQ(Label(kPrize), "Spin the wheel to win a prize");
  EXPECT_FALSE(Usable(kCollect));
}

TEST_F(SpinTest, LeavingThePanelMidSpinCancelsTheSpinWithoutAPrizeOrAWait) {
  OpenSpin(8);
  ASSERT_TRUE(Tap(kSpin));
  engine->RunFor(2);
  testing::MustFind(*engine, "Canvas/Spin").SetActive(false);
  // Six of the eight seconds were left, so a spin that kept running while hidden would have ended
  // by now and stored its prize.
  engine->RunFor(10);
  Show("Spin");
  engine->RunFrames(1);
  const double stoppedAt = Wheel()->TurnedDegrees();
  engine->RunFor(1);
  EXPECT_EQ(Wheel()->TurnedDegrees(), stoppedAt) << "the wheel no longer turns";
  EXPECT_TRUE(Usable(kSpin));
  EXPECT_FALSE(PlayerPrefs::HasKey(ChestReward::kPrizeKey));
  EXPECT_FALSE(PlayerPrefs::HasKey(Timer::kStartKey));
}

TEST_F(SpinTest, ASecondStartDuringASpinChangesNothing) {
  OpenSpin(6);
  ASSERT_TRUE(Tap(kSpin));
  engine->RunFor(3);
  // The call goes straight to the wheel because its button is hidden during a spin. Had it begun
  // the six seconds anew, the wheel would still be turning at the checks below.
  Wheel()->StartSpinner();
  engine->RunFor(3);
  EXPECT_EQ(PlayerPrefs::GetInt(ChestReward::kPrizeKey), 5) << "the first spin ran its full six seconds";
  EXPECT_FALSE(Wheel()->isSpinning);
}

// ---------------------------------------------------------------------------------------------
// The wait.

TEST_F(SpinTest, TheCountdownRunsSixHoursAndTheNextSpinWaitsSixHoursAgain) {
  OpenSpin(5);
  SpinFor(5);
  EXPECT_EQ(PlayerPrefs::GetString(Timer::kStartKey), "2026-12-23T10:00:00Z");
  engine->RunFrames(1);
  EXPECT_TRUE(Shown(kCountdown));
  EXPECT_EQ(Label(kCountdown), "06:00:00");
  clock.Advance(1s);
  engine->RunFrames(1);
  EXPECT_EQ(Label(kCountdown), "05:59:59");
  EXPECT_EQ(PlayerPrefs::GetInt(Timer::kSecondsKey), 21599);

  // The last second still locks the button; the wait ends at exactly 16:00:00, not a second later.
  clock.Set(At("2026-12-23T15:59:59Z"));
  engine->RunFrames(1);
  EXPECT_EQ(Label(kCountdown), "00:00:01");
  EXPECT_FALSE(Usable(kSpin));
  clock.Set(At("2026-12-23T16:00:00Z"));
  engine->RunFrames(1);
  EXPECT_TRUE(Usable(kSpin));
  EXPECT_FALSE(Shown(kCountdown));
  EXPECT_EQ(PlayerPrefs::GetInt(Timer::kSecondsKey), 0);
  EXPECT_FALSE(PlayerPrefs::HasKey(Timer::kStartKey)) << "an ended wait is forgotten";

  CollectPrize();
  SpinFor(5);
  EXPECT_EQ(PlayerPrefs::GetString(Timer::kStartKey), "2026-12-23T16:00:00Z");
  engine->RunFrames(1);
  EXPECT_EQ(Label(kCountdown), "06:00:00");
  EXPECT_FALSE(Usable(kSpin)) << "the second wait locks the button as the first did";
}

TEST_F(SpinTest, AWaitStoredByAnEarlierRunGoesOnCountingAndStaysLocked) {
  PlayerPrefs::SetString(Timer::kStartKey, "2026-12-23T08:30:00Z");
  clock.Set(At("2026-12-23T10:00:00Z"));
  OpenSpin(5);
  engine->RunFrames(1);
  // The stored start plus six hours is 14:30, which is four and a half hours from 10:00.
  EXPECT_EQ(Label(kCountdown), "04:30:00");
  EXPECT_FALSE(Usable(kSpin));
  clock.Set(At("2026-12-23T14:30:00Z"));
  engine->RunFrames(1);
  EXPECT_TRUE(Usable(kSpin));
}

// Texts that are not the stored form (another device language's date, a date that does not
// exist, damage) are kept aside and the wait starts again: it can be neither broken nor shortened.
TEST_F(SpinTest, AStoredStartThatDoesNotReadIsKeptAsideAndTheWaitStartsAgain) {
  for (const char* stored : {"23/12/2026 08:30:00", "12/23/2026 8:30:00 AM", "2026-02-30T10:00:00Z",
                             "2026-12-23 08:30:00", "2026-12-23T08:30:00+01:00", ""}) {
    SCOPED_TRACE(stored);
    // The copy set aside by the previous text is removed, so the check below can only be met by
    // this one.
    PlayerPrefs::DeleteKey("SavedStartTime.damaged");
    PlayerPrefs::SetString(Timer::kStartKey, stored);
    Restart();
    OpenSpin(5);
    engine->RunFrames(1);
    EXPECT_EQ(PlayerPrefs::GetString("SavedStartTime.damaged"), stored);
    EXPECT_EQ(PlayerPrefs::GetString(Timer::kStartKey), "2026-12-23T10:00:00Z");
    EXPECT_EQ(Label(kCountdown), "06:00:00");
    EXPECT_FALSE(Usable(kSpin));
  }
}

// A start ahead of the clock (set back, or a start stored while it ran ahead) counts as a start
// now: the wait is never longer than six hours.
TEST_F(SpinTest, AStartAheadOfTheClockCountsAsAStartNow) {
  OpenSpin(5);
  SpinFor(5);
  // The clock now stands a day before the stored start. Counted plainly, 30 hours would remain, so
  // the start is rewritten to the present and six hours are left.
  clock.Set(At("2026-12-22T10:00:00Z"));
  engine->RunFrames(1);
  EXPECT_EQ(Label(kCountdown), "06:00:00");
  EXPECT_EQ(PlayerPrefs::GetString(Timer::kStartKey), "2026-12-22T10:00:00Z");
  clock.Set(At("2026-12-22T16:00:00Z"));
  engine->RunFrames(1);
  EXPECT_TRUE(Usable(kSpin));

  PlayerPrefs::SetString(Timer::kStartKey, "9999-12-31T23:59:59Z");
  Restart();
  OpenSpin(5);
  engine->RunFrames(1);
  EXPECT_EQ(Label(kCountdown), "06:00:00");
  EXPECT_FALSE(Usable(kSpin));
  clock.Set(At("2026-12-23T16:00:00Z"));
  engine->RunFrames(1);
  EXPECT_TRUE(Usable(kSpin));
}

TEST(WallClockTest, IsoTextsReadBackExactlyAndNothingElseReads) {
  const WallTime t = *ParseIsoUtc("2026-12-23T12:00:00Z");
  EXPECT_EQ(FormatIsoUtc(t), "2026-12-23T12:00:00Z");
  // Fractions of a second are cut off, not rounded up.
  EXPECT_EQ(FormatIsoUtc(t + std::chrono::milliseconds(999)), "2026-12-23T12:00:00Z");
  EXPECT_EQ(*ParseIsoUtc("2024-02-29T23:59:59Z"), *ParseIsoUtc("2024-03-01T00:00:00Z") - 1s);
  // The refused texts include 29 February in a common year, hour 24, second 60 and a missing Z.
  // The sign and the leading space matter because common number parsers such as strtol accept
  // both.
  for (const char* bad : {"2025-02-29T00:00:00Z", "2026-12-23T24:00:00Z", "2026-12-23T12:00:00",
                          "2026-12-23T12:00:60Z", "+026-12-23T12:00:00Z", " 2026-12-23T12:00:00Z"}) {
    EXPECT_FALSE(ParseIsoUtc(bad)) << bad;
  }
}

}  // namespace
}  // namespace crease
