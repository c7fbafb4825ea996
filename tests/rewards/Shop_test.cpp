// The equipment shop through its tabs and item buttons, with the wallet in the scene.
#include <gtest/gtest.h>

#include <string>

#include "RewardsFixture.h"
#include "common/Lookup.h"
#include "engine/anim/Tween.h"
#include "game/hub/EventSystem.h"
#include "game/rewards/ShopData.h"
#include "game/rewards/ShopItemManager.h"
#include "scenes/menu/ShopPanel.h"

namespace crease {
namespace {

// Taps the shop's buttons as a user would and checks each result where it shows: in the labels, in
// the stored preferences and in the bat and ball materials. The preferences outlive Restart, while
// the scene and the shop data in memory are made anew, so whatever is still owned after a restart
// was read back from the store. Coins and owned items must therefore be set before the panel
// opens.
constexpr const char* kStatus = "Canvas/Store/Store/Statustext";

// The first three prices sit around the buying rule, and the other items are cheap fillers. Six
// bats come before the only ball, which makes Red the seventh button across both categories; the
// highlight test depends on that count.
ShopData TestShop() {
  MenuContent content;
  content.shop = {{"Bats",
                   ShopKind::Bat,
                   {{"Cheap", 499, {}},
                    {"Even", 500, {}},
                    {"Free", 0, {}},
                    {"Bat4", 100, {}},
                    {"Bat5", 100, {}},
                    {"Bat6", 100, {}}}},
                  {"Balls", ShopKind::Ball, {{"Red", 100, {}}}}};
  return MakeShopData(content);
}

// Tells looks apart by texture name, which for a shop item is the item's own name; a material
// without a texture reads as "standard".
std::string Look(const Material& material) {
  return material.mainTexture != nullptr ? material.mainTexture->name : "standard";
}

class ShopTest : public testing::RewardsTest {
 protected:
  // Runs at each scene load, Restart included, so purchases held only in memory are dropped before
  // the panel is built.
  void BuildScreens(Engine& e, GameObject* canvas) override {
    data = TestShop();  // what a fresh start of the game holds in memory
    BuildShopPanel(e, Host(e, canvas, "Store"), data);
  }
  void Open() {
    Show("Store");
    engine->RunFrames(1);
  }
  // False also when the category is hidden, so a ball can be tapped only after its tab has been.
  bool TapItem(const std::string& category, const std::string& item) {
    return Tap("Canvas/Store/Store/" + category + "/" + item);
  }
  bool Outlined(const std::string& category, const std::string& item) {
    return testing::MustFind(*engine, "Canvas/Store/Store/" + category + "/" + item)
        .GetComponent<Outline>()
        ->enabled();
  }
  // The same label carries three things: the price in digits, "Owned", or "Selected".
  std::string Price(const std::string& category, const std::string& item) {
    return Label("Canvas/Store/Store/" + category + "/" + item + "/pricetext");
  }

  ShopData data;
};

TEST_F(ShopTest, AnItemIsBoughtOnlyWhenTheCoinsHeldExceedItsPrice) {
  // The coins must be strictly more than the price: 500 > 499 buys and leaves 1, but 500 > 500 and
  // 0 > 0 do not. An item priced 0 is thus refused to an empty wallet.
  const struct {
    const char* item;
    int coins;
    const char* status;
    int coinsAfter;
  } cases[] = {
      {"Cheap", 500, "Cheap is selected", 1},
      {"Even", 500, "Even is not selected: short of coins", 500},
      {"Free", 0, "Free is not selected: short of coins", 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.item);
    // Drops what an earlier case bought. The restart has to come after both writes, so that the
    // new scene starts from them.
    PlayerPrefs::DeleteKey(kShopOwnedKey);
    PlayerPrefs::SetInt("Coins", c.coins);
    Restart();
    Open();
    ASSERT_TRUE(TapItem("Bats", c.item));
    EXPECT_EQ(Label(kStatus), c.status);
    EXPECT_EQ(PlayerPrefs::GetInt("Coins"), c.coinsAfter);
    EXPECT_EQ(Label("Canvas/Store/Store/Wallet/Coinstext"), std::to_string(c.coinsAfter));
  }
}

TEST_F(ShopTest, ABoughtItemStaysBoughtAcrossARestartAndIsChosenAgainForNothing) {
  PlayerPrefs::SetInt("Coins", 1000);
  Open();
  ASSERT_TRUE(TapItem("Bats", "Cheap"));
  EXPECT_EQ(PlayerPrefs::GetInt("Coins"), 501);
  EXPECT_EQ(PlayerPrefs::GetString("SelectedBat"), "Cheap");
  EXPECT_EQ(Price("Bats", "Cheap"), "Selected");
  ASSERT_TRUE(TapItem("Bats", "Bat4"));
  EXPECT_EQ(Price("Bats", "Cheap"), "Owned");
  EXPECT_EQ(PlayerPrefs::GetInt("Coins"), 401);

  // With 0 coins even the cheapest bat could not be bought, so choosing Cheap again succeeds only
  // because it is owned. The balance before this was 1000 - 499 - 100 = 401.
  PlayerPrefs::SetInt("Coins", 0);
  Restart();
  Open();
  EXPECT_EQ(Price("Bats", "Cheap"), "Owned");
  EXPECT_EQ(Price("Bats", "Even"), "500");
  ASSERT_TRUE(TapItem("Bats", "Cheap"));
  EXPECT_EQ(Label(kStatus), "Cheap is selected");
  EXPECT_EQ(PlayerPrefs::GetInt("Coins"), 0);
  EXPECT_EQ(PlayerPrefs::GetString("SelectedBat"), "Cheap");
  EXPECT_EQ(Look(BatMaterial()), "Cheap");
  // Items are stored in the order bought, and choosing Cheap a second time adds no second entry.
  EXPECT_EQ(PlayerPrefs::GetString(kShopOwnedKey), R"({"items":["Cheap","Bat4"]})");
}

TEST_F(ShopTest, EachKindKeepsItsOwnChoiceAndOnlyTheFirstSixButtonsHighlight) {
  PlayerPrefs::SetInt("Coins", 1000);
  Open();
  ASSERT_TRUE(TapItem("Bats", "Bat5"));
  EXPECT_TRUE(Outlined("Bats", "Bat5"));
  EXPECT_FALSE(Outlined("Bats", "Cheap"));
  ASSERT_TRUE(Tap("Canvas/Store/Store/Categories/Buttons_png_1"));
  EXPECT_FALSE(Shown("Canvas/Store/Store/Bats"));
  ASSERT_TRUE(TapItem("Balls", "Red"));
  EXPECT_EQ(Label(kStatus), "Red is selected");
  EXPECT_EQ(PlayerPrefs::GetString("SelectedBall"), "Red");
  EXPECT_EQ(PlayerPrefs::GetString("SelectedBat"), "Bat5");
  EXPECT_EQ(Look(BallMaterial()), "Red");
  // Choosing a ball clears the outline of Bat5, although Bat5 remains the stored bat: the outline
  // marks the latest tap, not the choice of each kind.
  for (const char* bat : {"Cheap", "Even", "Free", "Bat4", "Bat5", "Bat6"}) {
    EXPECT_FALSE(Outlined("Bats", bat)) << bat;
  }
  EXPECT_FALSE(Outlined("Balls", "Red")) << "the seventh button has no highlight of its own";
}

TEST_F(ShopTest, EveryTapReplaysTheStatusTweenAndAnUnknownItemKeepsTheText) {
  PlayerPrefs::SetInt("Coins", 10);
  Open();
  ASSERT_TRUE(TapItem("Bats", "Even"));
  auto* tween = testing::MustFind(*engine, kStatus).GetComponent<Tween>();
  // The tween has to finish first; otherwise the isPlaying check below could be seeing the first
  // tap's run.
  engine->RunFor(1);
  EXPECT_TRUE(tween->isComplete());
  auto* shop = testing::MustFind(*engine, "Canvas/Store/Store").GetComponent<ShopItemManager>();
  // Called directly because the ball's button is hidden while the bats are shown and could not be
  // tapped.
  shop->SelectShopItem("Red");  // a ball while the bats are shown: not in this category
  EXPECT_TRUE(tween->isPlaying());
  EXPECT_EQ(Label(kStatus), "Even is not selected: short of coins");
}

TEST_F(ShopTest, WithoutAWalletNothingIsGiven) {
  PlayerPrefs::SetInt("Coins", 1000);
  Open();
  // Switching the wallet object off leaves DeductCoins with no listener. The 1000 coins would
  // cover the price, so the refusal comes from nobody taking the payment.
  testing::MustFind(*engine, "PlayerPrefsData").SetActive(false);
  ASSERT_TRUE(EventSystem::DeductCoins.empty());
  ASSERT_TRUE(TapItem("Bats", "Cheap"));
  EXPECT_EQ(Label(kStatus), "Cheap is not selected: short of coins");
  EXPECT_FALSE(PlayerPrefs::HasKey(kShopOwnedKey));
  EXPECT_FALSE(PlayerPrefs::HasKey("SelectedBat"));
}

TEST_F(ShopTest, DamagedOwnedItemsAreKeptAsideAndNothingCountsAsBought) {
  // The text is cut off in the middle of the list, so it cannot be parsed even though Cheap can be
  // read in it. It is written after the scene has loaded but before the panel is first shown, so
  // the test relies on the list being read no earlier than that.
  PlayerPrefs::SetString(kShopOwnedKey, R"({"items":["Cheap",)");
  PlayerPrefs::SetString("SelectedBat", "Cheap");
  PlayerPrefs::SetInt("Coins", 0);
  Open();
  EXPECT_EQ(PlayerPrefs::GetString("ShopOwned.damaged"), R"({"items":["Cheap",)");
  EXPECT_EQ(Price("Bats", "Cheap"), "499");
  ASSERT_TRUE(TapItem("Bats", "Cheap"));
  EXPECT_EQ(Label(kStatus), "Cheap is not selected: short of coins");
  EXPECT_EQ(Look(BatMaterial()), "standard") << "a choice of an item not owned shows the standard look";
}

}  // namespace
}  // namespace crease
