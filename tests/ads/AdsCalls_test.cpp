// Interstitials through the ad call hub, the run's one manager, and the win panel's double reward.
#include "ads/AdsCalls.h"
#include "AdFixture.h"
#include "ads/LocalAdNetwork.h"
#include "ads/MonetizationManager.h"
#include "ads/ShowAds.h"
#include "game/hub/EventSystem.h"
#include "game/hub/Scenes.h"

namespace crease {
namespace {

using testing::AdTest;

class AdCallHubTest : public AdTest {
 protected:
  // A screen that carries ShowAds, hidden until the player reaches it.
  ShowAds* AddScreen(const char* name, bool interstitialAfter) {
    GameObject* screen = engine->CreateObject(name);
    screen->AddComponent<RectTransform>()->Stretch();
    // Hidden before ShowAds is added, so neither adding it nor setting its flag asks for an ad;
    // the request comes when a test activates the screen.
    screen->SetActive(false);
    auto* showAds = screen->AddComponent<ShowAds>();
    showAds->interstitialAfter = interstitialAfter;
    return showAds;
  }
  void WaitForInterstitial() {
    engine->RunFor(ads.loadDelaySeconds + 0.1);
    ASSERT_TRUE(LocalAdNetwork::Running()->interstitialReady());
  }
  // Without the frequency cap: every request reaches the network.
  static AdSettings Uncapped() {
    AdSettings settings;
    // Zero matches and zero seconds leave neither half of the cap anything to wait for.
    settings.interstitialEveryMatches = 0;
    settings.interstitialEverySeconds = 0;
    return settings;
  }
  static constexpr const char* kInterstitial = "LocalAdNetwork/InterstitialAd";
};

TEST_F(AdCallHubTest, ShowingAScreenRequestsAnInterstitialOnlyWithItsFlagAndAHub) {
  struct Case {
    const char* name;
    bool flag;
    bool hubEnabled;
    bool shown;
  };
  for (const Case& c : {Case{"flag set", true, true, true}, Case{"flag cleared", false, true, false},
                        Case{"no AdsCalls enabled", true, false, false}}) {
    SCOPED_TRACE(c.name);
    // A new engine for each case, so an ad shown or left loaded by the last one cannot decide this
    // one.
    Restart();
    StartAds(Uncapped());
    AddScreen("Pointtable", c.flag);
    // Switches off only the hub and keeps its manager, which shows that the flag alone is not
    // enough.
    MonetizationManager::instance->gameObject()->GetComponent<AdsCalls>()->SetEnabled(c.hubEnabled);
    WaitForInterstitial();
    engine->Find("Pointtable")->SetActive(true);
    EXPECT_EQ(Do(std::string("active ") + kInterstitial), c.shown ? "ok true" : "ok false");
    // Showing uses up the loaded ad, so readiness is the exact opposite of shown: in the two cases
    // without a request the ad is still waiting.
    EXPECT_EQ(LocalAdNetwork::Running()->interstitialReady(), !c.shown) << "nothing is spent on no request";
  }
}

TEST_F(AdCallHubTest, InterstitialCountsDownThenClosesAndTheNextLoadsForTheNextScreen) {
  StartAds(Uncapped());
  AddScreen("Pointtable", true);
  WaitForInterstitial();
  engine->Find("Pointtable")->SetActive(true);
  EXPECT_EQ(Do(std::string("text ") + kInterstitial + "/AdCountdown"), "ok Close in 3");
  EXPECT_EQ(Do(std::string("active ") + kInterstitial + "/AdClose"), "ok false");
  engine->RunFor(ads.interstitialSeconds);
  ASSERT_EQ(Do(std::string("click ") + kInterstitial + "/AdClose"), "ok");
  EXPECT_EQ(Do(std::string("active ") + kInterstitial), "ok false");

  engine->Find("Pointtable")->SetActive(false);
  // This request finds nothing loaded and is dropped, not held for later: the wait below still
  // finds the new ad unspent, and it takes another showing to bring it up.
  engine->Find("Pointtable")->SetActive(true);  // shown again before the next ad has loaded
  EXPECT_EQ(Do(std::string("active ") + kInterstitial), "ok false");
  engine->Find("Pointtable")->SetActive(false);
  WaitForInterstitial();
  engine->Find("Pointtable")->SetActive(true);
  EXPECT_EQ(Do(std::string("active ") + kInterstitial), "ok true");
}

TEST_F(AdCallHubTest, TheFirstManagerServesTheWholeRunAndASecondCopyRemovesItself) {
  StartAds(Uncapped());
  MonetizationManager* first = MonetizationManager::instance;
  ASSERT_NE(first, nullptr);
  // A scene that carries its own manager and a screen with ShowAds, loaded twice.
  engine->RegisterScene(5, [this](Engine& e) {
    BuildMonetizationManager(e);
    AddScreen("Pointtable", true);
  });
  for (int load = 0; load < 2; ++load) {
    // The scene registered above as 5 is the one this call has to resolve to, so both must name
    // the same build index.
    engine->LoadScene(GameplaySceneOf(kQuickPlayMode));
    engine->RunFrames(1);
    EXPECT_EQ(MonetizationManager::instance, first);
    int managers = 0;
    for (std::size_t r = 0; r < engine->rootCount(); ++r) {
      // Counts the root objects that carry a manager; the scene builds its own on each load, so a
      // total of one means the newcomer has gone.
      managers += engine->GetRoot(r)->GetComponent<MonetizationManager>() != nullptr ? 1 : 0;
    }
    EXPECT_EQ(managers, 1);
    // The size is the number of subscribers. A second hub would make it two, and one showing would
    // then ask for two ads.
    EXPECT_EQ(AdsCalls::Interstitial.size(), 1u) << "one request per showing, not one per manager";
  }
  EXPECT_EQ(Do("active PlatformAdapter"), "ok true");
  EXPECT_EQ(Do("active VelqorAdDebugger"), "ok true");
  EXPECT_TRUE(first->IsAdAvailable());

  WaitForInterstitial();
  engine->Find("Pointtable")->SetActive(true);
  EXPECT_EQ(Do(std::string("active ") + kInterstitial), "ok true");
}

TEST_F(AdCallHubTest, TheCapWaitsForTheLongerOfItsMatchesAndItsTimeAndNeverShowsOffline) {
  StartAds();  // the defaults: three matches and five minutes
  AddScreen("Pointtable", true);
  GameObject* table = engine->Find("Pointtable");
  const auto showTable = [&] {
    // Hiding first makes each call a fresh showing; activating a table that is already active
    // would request nothing.
    table->SetActive(false);
    table->SetActive(true);
    return Do(std::string("active ") + kInterstitial) == "ok true";
  };
  // With an ad loaded from the start, the refusals that follow come from the cap and not from an
  // empty network.
  WaitForInterstitial();
  EXPECT_FALSE(showTable()) << "none before the run's first matches";
  NoteMatchPlayed();
  NoteMatchPlayed();
  NoteMatchPlayed();
  EXPECT_FALSE(showTable()) << "three matches inside five minutes are not enough";
  engine->RunFor(300);
  EXPECT_TRUE(showTable());
  engine->RunFor(ads.interstitialSeconds);
  ASSERT_EQ(Do(std::string("click ") + kInterstitial + "/AdClose"), "ok");

  // The shown ad restarted both counts. The 400 seconds satisfy the time half, but only two new
  // matches follow; had the earlier three still counted, the total of five would have let an ad
  // through.
  engine->RunFor(400);
  NoteMatchPlayed();
  NoteMatchPlayed();
  EXPECT_FALSE(showTable()) << "five minutes with two matches are not enough either";
  NoteMatchPlayed();
  PlatformAdapter::SetNetworkCheck([] { return false; });
  EXPECT_FALSE(showTable()) << "offline no ad can load";
  PlatformAdapter::SetNetworkCheck({});
  // Nothing was shown offline, so the three matches and the elapsed time still stand, and going
  // online is all it takes.
  EXPECT_TRUE(showTable()) << "a skipped request leaves the cap as it was";
}

// The win panel's two reward buttons as the season logic wires them: "double" asks for a rewarded
// ad with a rewarded callback only; the claim pays whatever the offer holds.
class WinPanel : public Component {
 public:
  Text* rewardCoinText = nullptr;
  GameObject* rewardCoinBtn = nullptr;
  int rewardCoinAmount = 150;

  void wonloss_Adx2_btns() {
    RequestRewardedAd([this] {
      // The text is only what the player sees; the claim pays rewardCoinAmount, so the two have to
      // change together. Hiding the button keeps the offer from being doubled again.
      rewardCoinText->text = "300";
      rewardCoinBtn->SetActive(false);
      rewardCoinAmount = 300;
    });
  }
  void wonloss_btns() {
    // With no wallet subscribed the claim raises nothing and pays no one.
    if (!EventSystem::StoreCoins.empty()) {
      EventSystem::StoreCoins.Raise(rewardCoinAmount);
    }
  }
};

class Wallet : public Component {
 public:
  int coins = 0;
  // Subscribed only while enabled, with OnDisable as the matching half, so the static event keeps
  // no pointer to a wallet that is switched off.
  void OnEnable() override { EventSystem::StoreCoins.Subscribe(this, &Wallet::Add); }
  void OnDisable() override { EventSystem::StoreCoins.Unsubscribe(this, &Wallet::Add); }
  void Add(std::int32_t amount) { coins += amount; }
};

class RewardDoublingTest : public AdTest {
 protected:
  void BuildWinPanel() {
    GameObject* won = engine->CreateObject("Won");
    won->AddComponent<RectTransform>()->Stretch();
    panel = won->AddComponent<WinPanel>();
    panel->rewardCoinText = engine->CreateObject("rewardCoinText", won)->AddComponent<Text>();
    panel->rewardCoinText->text = "150";
    // Side by side on the panel, where a finger can reach each.
    auto button = [this, won](const char* name, float x, void (WinPanel::*op)()) {
      GameObject* o = engine->CreateObject(name, won);
      o->AddComponent<RectTransform>()->anchoredPosition = {x, 0};
      o->AddComponent<Image>();
      // The panel pointer and the method are copied into the listener, so a click does not read
      // the fixture's members.
      o->AddComponent<Button>()->onClick.AddListener([target = panel, op] { (target->*op)(); });
      return o;
    };
    // The returned object is kept because the reward callback hides this button; the claim button
    // never needs hiding.
    panel->rewardCoinBtn = button("rewardCoinBtn", -200, &WinPanel::wonloss_Adx2_btns);
    button("Claim", 200, &WinPanel::wonloss_btns);
    wallet = engine->CreateObject("Wallet")->AddComponent<Wallet>();
  }
  WinPanel* panel = nullptr;
  Wallet* wallet = nullptr;
};

TEST_F(RewardDoublingTest, AWatchedAdMakesTheOffer300AndTheClaimPays300) {
  StartAds();
  BuildWinPanel();
  WaitForRewardedAd();
  ASSERT_EQ(Do("click Won/rewardCoinBtn"), "ok");
  engine->RunFor(ads.rewardedSeconds);
  EXPECT_EQ(Do("text Won/rewardCoinText"), "ok 150") << "not before the ad is closed";
  ASSERT_EQ(Do(std::string("click ") + kClose), "ok");
  // The reward callback follows the close, so one frame is run before the offer is read.
  engine->RunFrames(1);
  EXPECT_EQ(Do("text Won/rewardCoinText"), "ok 300");
  EXPECT_EQ(Do("active Won/rewardCoinBtn"), "ok false");
  ASSERT_EQ(Do("click Won/Claim"), "ok");
  EXPECT_EQ(wallet->coins, 300) << "300, not 150 + 300";
}

TEST_F(RewardDoublingTest, AnAdNotWatchedToTheEndOrNotThereLeavesTheOfferAt150) {
  for (const char* path : {"early close", "no ad", "offline"}) {
    SCOPED_TRACE(path);
    Restart();
    AdSettings settings;
    // Each path name turns on one obstacle and leaves the other two off.
    settings.closeEarly = std::string(path) == "early close";
    settings.noFill = std::string(path) == "no ad";
    const bool offline = std::string(path) == "offline";
    // Set on every pass, online ones included, because the check is static and outlives the engine
    // that Restart replaces.
    PlatformAdapter::SetNetworkCheck([offline] { return !offline; });
    StartAds(settings);
    BuildWinPanel();
    // WaitForRewardedAd would fail here, as it insists on a loaded ad and two of the paths have
    // none.
    engine->RunFor(ads.loadDelaySeconds + 0.1);
    ASSERT_EQ(Do("click Won/rewardCoinBtn"), "ok");
    // A second more than the whole ad, so a reward that was wrongly on its way would have arrived
    // by now.
    engine->RunFor(ads.rewardedSeconds + 1);
    EXPECT_EQ(Do("text Won/rewardCoinText"), "ok 150");
    EXPECT_EQ(Do("active Won/rewardCoinBtn"), "ok true");
    if (offline) {
      EXPECT_EQ(Do(std::string("active ") + kRewarded), "ok false");
    }
    ASSERT_EQ(Do("click Won/Claim"), "ok");
    EXPECT_EQ(wallet->coins, 150);
  }
  // The last pass leaves a check that answers false; without this reset, later tests in the same
  // process would run offline.
  PlatformAdapter::SetNetworkCheck({});
}

}  // namespace
}  // namespace crease
