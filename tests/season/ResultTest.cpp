// Match results as a user plays them: who won, the panel, the table's entries, the coin reward.
#include "ads/AdObjects.h"
#include "ads/AdSettings.h"
#include "ads/PlatformAdapter.h"
#include "common/SeasonFixture.h"
#include "game/hub/CurrentPlay.h"

#include <array>

namespace crease {
namespace {

using testing::SeasonTest;

class ResultTest : public SeasonTest {
 protected:
  // The stored table entry of `team`: wins, losses, points.
  std::array<int, 3> Entry(const std::string& team) {
    const GameData d = StoredSeason(CurrentPlay::mode);
    for (std::size_t r = 0; r < d.Pointtable_Teams.size(); ++r) {
      if (d.Pointtable_Teams[r] == team) {
        return {d.Pointtable_Won[r], d.Pointtable_Loss[r], d.Pointtable_Points[r]};
      }
    }
    ADD_FAILURE() << "no row for " << team;
    return {};
  }
  std::string Mine() const { return NewSeason(CurrentPlay::mode).MyTeam; }
  std::string Opponent() const { return NewSeason(CurrentPlay::mode).vsteams[0]; }
};

// The chase decides the match either way: reached (matchwon) or short when the overs or the
// wickets run out (matchloss). Whoever chased, the user's side is told by who is batting.
TEST_F(ResultTest, EachWayAMatchEndsShowsTheUsersResultAndRecordsIt) {
  struct Case {
    const char* name;
    int elect;          // 1: the user bats first and defends; 2: the user chases
    bool chaseReached;  // a six off the first ball, or all out for nothing
    bool userWins;
  };
  const Case cases[] = {
      {"won chase", 2, true, true},
      {"defended target", 1, false, true},
      {"chase lost by the user", 2, false, false},
      {"target reached by the opponent", 1, true, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Restart();
    NewSeasonScene(1, 0, c.elect);
    Click("Canvas/Pointtable/PlayButton");
    AllOut(4);
    ASSERT_EQ(Panel(), "summary");
    EXPECT_EQ(Text("*/targetscoretext"), "5");
    Click("Canvas/summary/ContinueButton");
    if (c.chaseReached) {
      Sixes(1);
    } else {
      AllOut();
    }
    EXPECT_EQ(Panel(), c.userWins ? "Won" : "Loss");
    EXPECT_EQ(psl->innings.target, 0);
    EXPECT_EQ(Entry(Mine()), (c.userWins ? std::array{1, 0, 2} : std::array{0, 1, 0}));
    EXPECT_EQ(Entry(Opponent()), (c.userWins ? std::array{0, 1, 0} : std::array{1, 0, 2}));
    const GameData d = StoredSeason(1);
    EXPECT_EQ(d.matchplayed, 1);
    EXPECT_EQ(d.vsiteration, 1);
    EXPECT_EQ(d.Pointtable_Matches, std::vector<int>(6, 1));
    if (c.userWins) {
      EXPECT_EQ(Text("Canvas/Won/rewardCoinText"), "150");
      EXPECT_TRUE(Shown("Canvas/Won/rewardCoinBtn"));
    }
  }
}

// Quick play has two overs an innings. A chase that ends level at the last over's end is short by
// one: the chasing side loses, whichever it is.
TEST_F(ResultTest, ALevelChaseIsLostByTheChaser) {
  for (int elect : {1, 2}) {
    SCOPED_TRACE(elect == 1 ? "the opponent chases" : "the user chases");
    Restart();
    NewSeasonScene(3, 0, elect);
    Click("Canvas/Pointtable/PlayButton");
    Twos(2);
    Dots(11);
    ASSERT_EQ(Panel(), "summary");
    ASSERT_EQ(psl->innings.target, 3);
    Click("Canvas/summary/ContinueButton");
    Twos(2);
    Dots(10);
    EXPECT_EQ(Panel(), "gameplay");
    Dots(1);
    EXPECT_EQ(psl->innings.score, 2);
    EXPECT_EQ(Panel(), elect == 1 ? "Won" : "Loss");
    EXPECT_EQ(Entry(Mine())[0], elect == 1 ? 1 : 0);
  }
}

// The last ball of the last over reaches the target: the match is decided on the ball, and the
// over's end that follows finds no target and decides nothing more.
TEST_F(ResultTest, TheSixthBallOfTheLastOverWinsTheChase) {
  NewSeasonScene(3, 0, /*elect=*/2);
  Click("Canvas/Pointtable/PlayButton");
  AllOut();
  Click("Canvas/summary/ContinueButton");
  Dots(11);
  ASSERT_EQ(Panel(), "gameplay");
  Bowl(2, 3);  // the die comes back well after the over's end has run
  EXPECT_EQ(Panel(), "Won");
  EXPECT_EQ(psl->innings.oversDone, 2);
  EXPECT_EQ(Entry(Mine()), (std::array{1, 0, 2}));
  EXPECT_EQ(Entry(Opponent()), (std::array{0, 1, 0}));
  EXPECT_EQ(StoredSeason(3).matchplayed, 1);
}

// A user quick enough to claim and continue before the winning ball's over end has run starts the
// next match on a clean board: that over end belongs to the finished match.
TEST_F(ResultTest, AnOverEndStillPendingFromTheWinningBallDoesNotCountInTheNextMatch) {
  NewSeasonScene(3, 0, /*elect=*/2);
  Click("Canvas/Pointtable/PlayButton");
  AllOut();
  Click("Canvas/summary/ContinueButton");
  Dots(5);
  engine->random().Script(
      {3, 3, 3, 3, 3, 3, 3, 3, 3, 3, 3, 3, 3, 3, 3, 3, 3, 3, 3, 3, 3, 1});  // user 2, computer 3
  Click("*/dicebutton");
  ASSERT_EQ(Do("step 1.1"), "ok");
  // The match is decided with the dice; the result panel waits for the ball to be acted out.
  EXPECT_EQ(psl->innings.target, 0) << "decided";
  ASSERT_EQ(Panel(), "gameplay");
  ASSERT_EQ(Do("wait Canvas/Won 8"), "ok");
  ASSERT_EQ(Panel(), "Won");
  Click("Canvas/Won/ClaimButton");
  Click("Canvas/summary/ContinueButton");
  ASSERT_EQ(Panel(), "TossSelection");
  ASSERT_EQ(Do("step 1"), "ok");
  EXPECT_EQ(psl->innings.oversDone, 0);
  EXPECT_EQ(psl->innings.bowlerIndex, 0);
  EXPECT_EQ(Text("*/Overballs"), "0    .     0");
}

TEST_F(ResultTest, AWinPaysItsOfferOnceAndALossPaysNothing) {
  PlayerPrefs::SetInt("Coins", 40);
  NewSeasonScene(1);
  PlayMatch(true);
  ASSERT_EQ(Panel(), "Won");
  EXPECT_EQ(Text("Canvas/Won/winPanelTotalCoinText"), "40");
  Click("Canvas/Won/ClaimButton");
  EXPECT_EQ(PlayerPrefs::GetInt("Coins"), 190);
  EXPECT_EQ(Panel(), "summary");
  Click("Canvas/summary/ContinueButton");
  WinTossAndBat();
  PlayMatch(false);
  ASSERT_EQ(Panel(), "Loss");
  Click("Canvas/Loss/ContinueButton");
  EXPECT_EQ(Panel(), "summary");
  EXPECT_EQ(PlayerPrefs::GetInt("Coins"), 190) << "the last win's offer is not paid again";
}

TEST_F(ResultTest, WithNoAdLayerTheDoubleButtonSaysSoAndTheOfferStays) {
  NewSeasonScene(1);
  PlayMatch(true);
  ASSERT_EQ(Panel(), "Won");
  EXPECT_FALSE(Shown("Canvas/Won/adTipText"));
  Click("Canvas/Won/rewardCoinBtn");
  EXPECT_TRUE(Shown("Canvas/Won/adTipText"));
  EXPECT_EQ(Text("Canvas/Won/adTipText"), "No more Ads, try later please.");
  EXPECT_EQ(Text("Canvas/Won/rewardCoinText"), "150");
  EXPECT_TRUE(Shown("Canvas/Won/rewardCoinBtn")) << "it may be tried again";
  ASSERT_EQ(Do("step 2.1"), "ok");
  EXPECT_FALSE(Shown("Canvas/Won/adTipText"));
  Click("Canvas/Won/ClaimButton");
  EXPECT_EQ(PlayerPrefs::GetInt("Coins"), 150);
}

class RewardedAdTest : public ResultTest {
 protected:
  // The ad layer as the splash scene leaves it: its objects outlive the scene loads.
  void StartAds(AdSettings settings) {
    PlatformAdapter::Configure(settings);
    BuildAdObjects(*engine);
    engine->RunFrames(1);
    RewardedAdRequest::Show = RequestRewardedAd;
  }
  void TearDown() override {
    ResultTest::TearDown();
    PlatformAdapter::Configure(AdSettings{});
  }
};

TEST_F(RewardedAdTest, AWatchedAdRaisesTheOfferTo300AndTheClaimPays300) {
  AdSettings settings;
  StartAds(settings);
  NewSeasonScene(1);
  PlayMatch(true);  // long enough for the rewarded ad to load
  ASSERT_EQ(Panel(), "Won");
  ASSERT_EQ(Do("ads-ready"), "ok true");
  Click("Canvas/Won/rewardCoinBtn");
  EXPECT_TRUE(Shown("LocalAdNetwork/RewardedAd"));
  ASSERT_EQ(Do("step " + std::to_string(settings.rewardedSeconds + 0.1)), "ok");
  EXPECT_EQ(Text("Canvas/Won/rewardCoinText"), "150") << "nothing before the ad is closed";
  Click("LocalAdNetwork/RewardedAd/AdClose");
  ASSERT_EQ(Do("step 0.1"), "ok");
  EXPECT_EQ(Text("Canvas/Won/rewardCoinText"), "300");
  EXPECT_FALSE(Shown("Canvas/Won/rewardCoinBtn"));
  EXPECT_EQ(PlayerPrefs::GetInt("Coins"), 0) << "the ad pays nothing by itself";
  Click("Canvas/Won/ClaimButton");
  EXPECT_EQ(PlayerPrefs::GetInt("Coins"), 300);
}

TEST_F(RewardedAdTest, AnAdClosedEarlyOrNoAdAtAllLeavesTheOfferAt150) {
  for (bool noFill : {false, true}) {
    SCOPED_TRACE(noFill ? "no ad to show" : "closed before the reward");
    Restart();
    AdSettings settings;
    settings.closeEarly = !noFill;
    settings.noFill = noFill;
    StartAds(settings);
    NewSeasonScene(1);
    PlayMatch(true);
    ASSERT_EQ(Panel(), "Won");
    Click("Canvas/Won/rewardCoinBtn");
    if (noFill) {
      EXPECT_TRUE(Shown("*/tipsNode"));
      EXPECT_EQ(Text("*/txtMessage"), "No more Ads, try later please.");
    }
    ASSERT_EQ(Do("step " + std::to_string(settings.rewardedSeconds + 1)), "ok");
    EXPECT_EQ(Text("Canvas/Won/rewardCoinText"), "150");
    EXPECT_TRUE(Shown("Canvas/Won/rewardCoinBtn"));
    Click("Canvas/Won/ClaimButton");
    EXPECT_EQ(PlayerPrefs::GetInt("Coins"), 150);
  }
}

}  // namespace
}  // namespace crease
