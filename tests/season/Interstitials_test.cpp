// Which gameplay screens ask for an interstitial: only those between matches, and not the
// celebration of a won season (the frequency cap then decides whether one shows).
#include <gtest/gtest.h>

#include "ads/AdsCalls.h"
#include "common/SeasonFixture.h"
#include "game/hub/EventSystem.h"

namespace crease {
namespace {

class InterstitialsTest : public testing::SeasonTest {
 protected:
  void SetUp() override {
    SeasonTest::SetUp();
    AdsCalls::Interstitial.Subscribe(this, &InterstitialsTest::Requested);
  }
  void TearDown() override {
    AdsCalls::Interstitial.Unsubscribe(this, &InterstitialsTest::Requested);
    SeasonTest::TearDown();
  }
  void Requested() { ++requests; }
  int requests = 0;
};

TEST_F(InterstitialsTest, ALostSeasonsEndAsksForOneABallAndACelebrationNever) {
  NewSeasonScene(3);
  EXPECT_EQ(requests, 0) << "no ad greets a player arriving from the menu";
  struct Case {
    Panels panel;
    int more;
  };
  for (const Case c :
       {Case{Panels::gameplay, 0}, Case{Panels::summary, 0}, Case{Panels::Won, 0}, Case{Panels::Loss, 0},
        // The table with no match decided since it last asked (the pause screen's way to it) asks for
        // none; after a result it does (PauseScreenTest).
        Case{Panels::Pointtable, 0}, Case{Panels::seasonwon, 0}, Case{Panels::seasonloss, 1}}) {
    const int before = requests;
    EventSystem::PanelRequests.Raise(c.panel);
    EXPECT_EQ(requests - before, c.more) << static_cast<int>(c.panel);
  }
}

}  // namespace
}  // namespace crease
