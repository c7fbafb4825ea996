/*
 * Drives the wallet component through the event slots and reads the outcome back from PlayerPrefs:
 * the slots are the input, the "Coins" and "Gems" keys the output. The fixture puts one live
 * wallet in the engine before each of its tests, and no test calls a wallet method to move a
 * balance.
 */
#include "game/records/PlayerPrefsData.h"

#include <gtest/gtest.h>

#include <limits>

#include "common/EngineFixture.h"
#include "engine/Facades.h"
#include "game/hub/Arithmetic.h"
#include "game/hub/EventSystem.h"

namespace crease {
namespace {

constexpr std::int32_t kMax = std::numeric_limits<std::int32_t>::max();

class WalletTest : public testing::EngineTest {
 protected:
  WalletTest() { wallet = engine->CreateObject("PlayerPrefsData")->AddComponent<PlayerPrefsData>(); }
  PlayerPrefsData* wallet = nullptr;
};

TEST_F(WalletTest, SlotsAddAndDeductOnTheirOwnKeyOnly) {
  struct Case {
    const char* what;
    Slot<std::int32_t>* slot;
    std::int32_t coins, gems, amount;
    std::int32_t coinsAfter, gemsAfter;
  };
  // A deduction above the balance is refused whole: 99 less 100 stays 99, while 100 less 100
  // reaches 0. Adding 150 to kMax - 10 would overflow, so it stops at kMax.
  const Case cases[] = {
      {"award 150 on 40", &EventSystem::StoreCoins, 40, 7, 150, 190, 7},
      {"season's 50 gems", &EventSystem::StoreGems, 40, 7, 50, 40, 57},
      {"deduct all", &EventSystem::DeductCoins, 100, 7, 100, 0, 7},
      {"deduct more than held", &EventSystem::DeductCoins, 99, 7, 100, 99, 7},
      {"gems deduction", &EventSystem::DeductGems, 5, 30, 20, 5, 10},
      {"award saturates", &EventSystem::StoreCoins, kMax - 10, 0, 150, kMax, 0},
  };
  for (const Case& c : cases) {
    // Both keys are set again for each row, as the row before left its results in the store.
    PlayerPrefs::SetInt("Coins", c.coins);
    PlayerPrefs::SetInt("Gems", c.gems);
    c.slot->Raise(c.amount);
    EXPECT_EQ(PlayerPrefs::GetInt("Coins"), c.coinsAfter) << c.what;
    EXPECT_EQ(PlayerPrefs::GetInt("Gems"), c.gemsAfter) << c.what;
  }
}

TEST_F(WalletTest, FirstRunBalancesAreZeroAndOnlyEnabledWalletsListen) {
  EXPECT_EQ(PlayerPrefs::GetInt("Coins"), 0);
  wallet->SetEnabled(false);
  EXPECT_TRUE(EventSystem::StoreCoins.empty());
  wallet->SetEnabled(true);
  // Switching off and on must not stack handlers: a second one would turn the 150 raised below
  // into 300.
  wallet->SetEnabled(false);
  wallet->SetEnabled(true);
  EXPECT_EQ(EventSystem::StoreCoins.size(), 1u);
  EXPECT_EQ(EventSystem::DeductGems.size(), 1u);
  EventSystem::StoreCoins.Raise(150);
  EXPECT_EQ(PlayerPrefs::GetInt("Coins"), 150);
}

TEST_F(WalletTest, LeavingTheSceneRemovesTheHandlers) {
  engine->Destroy(wallet->gameObject());
  engine->RunFrames(1);
  EXPECT_TRUE(EventSystem::StoreCoins.empty());
  EXPECT_TRUE(EventSystem::StoreGems.empty());
  EXPECT_TRUE(EventSystem::DeductCoins.empty());
  EXPECT_TRUE(EventSystem::DeductGems.empty());
}

TEST(SaturatingAddTest, HoldsToTheRange) {
  EXPECT_EQ(SaturatingAdd(kMax, 1), kMax);
  EXPECT_EQ(SaturatingAdd(std::numeric_limits<std::int32_t>::min(), -1),
            std::numeric_limits<std::int32_t>::min());
  EXPECT_EQ(SaturatingAdd(40, 150), 190);
}

}  // namespace
}  // namespace crease
