/*
 * Handles a tap in the shop: it moves the highlight, finds the item in the picked category, buys
 * it or chooses it again, then redraws the prices and coins. Item states live in the shared shop
 * data and are mirrored in the store, so OnEnable reloads them before drawing. A purchase unlocks
 * its item only after Pay has seen the stored balance fall.
 */
#include "game/rewards/ShopItemManager.h"

#include <algorithm>

#include "engine/Facades.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/anim/Tween.h"
#include "game/hub/EventSystem.h"
#include "game/hub/PrefKeys.h"

namespace crease {

namespace {
// Follow the item's name, after a space.
constexpr const char* kSelected = " is selected";
constexpr const char* kShort = " is not selected: short of coins";
}  // namespace

// ApplyOwned has to come before Refresh, which picks each label's text by item.state.
void ShopItemManager::OnEnable() {
  if (shopData != nullptr) {
    ApplyOwned(*shopData);
    ApplyStoredLooks(*shopData, batMaterial, ballMaterial);
  }
  Refresh();
}

void ShopItemManager::SelectShopCategory(const std::string& category) {
  ShopCategory = category;
}

void ShopItemManager::SelectShopItem(const std::string& itemName) {
  // The list may hold fewer than six buttons. The outline follows the tap even when the purchase
  // then fails.
  const std::size_t highlighted = std::min<std::size_t>(kHighlighted, itemButtons.size());
  for (std::size_t i = 0; i < highlighted; ++i) {
    Button* b = itemButtons[i];
    if (b == nullptr) {
      continue;
    }
    if (auto* outline = b->gameObject()->GetComponent<Outline>()) {
      outline->SetEnabled(b->gameObject()->name() == itemName);
    }
  }

  if (shopData != nullptr) {
    for (ShopItems& category : shopData->categories) {
      if (category.name != ShopCategory) {
        continue;
      }
      for (ShopItemData& item : category.items) {
        if (item.name != itemName) {
          continue;
        }
        // The price must be strictly below the balance: with 500 coins an item at 499 can be
        // bought, one at 500 cannot.
        std::string status;
        if (item.state == ItemState::Unlocked) {
          Choose(category, item);  // bought before: chosen again, no second charge
          status = item.name + kSelected;
        } else if (item.price < PlayerPrefs::GetInt(prefkeys::kCoins) && Pay(item.price)) {
          item.state = ItemState::Unlocked;
          SaveOwned(item.name);
          Choose(category, item);
          status = item.name + kSelected;
          LogDebug("if called");
        } else {
          LogDebug("else called");
          status = item.name + kShort;
        }
        if (statusText != nullptr) {
          statusText->text = status;
        }
      }
    }
  }

  if (statusText != nullptr) {
    if (auto* tween = statusText->gameObject()->GetComponent<Tween>()) {
      tween->Rewind();
      tween->Play();
    }
  }
  Refresh();
}

// The wallet must change the stored coins before Raise returns, since the balance is read again
// straight after. With 800 coins and a price of 300, only a balance of exactly 500 counts as paid.
bool ShopItemManager::Pay(int price) {
  const int before = PlayerPrefs::GetInt(prefkeys::kCoins);
  if (!EventSystem::DeductCoins.empty()) {
    EventSystem::DeductCoins.Raise(price);
  }
  // With no wallet listening (or a wallet that refused) nothing was taken: nothing is given.
  if (PlayerPrefs::GetInt(prefkeys::kCoins) != before - price) {
    Log("Shop: the wallet did not take the price of ", price, " coins");
    return false;
  }
  return true;
}

// The name is stored even when the material is null, so the choice is kept for ApplyStoredLooks to
// use later.
void ShopItemManager::Choose(const ShopItems& category, const ShopItemData& item) {
  PlayerPrefs::SetString(SelectionKey(category.kind), item.name);
  Material* material = category.kind == ShopKind::Bat ? batMaterial : ballMaterial;
  if (material != nullptr) {
    material->mainTexture = item.texture;
  }
}

void ShopItemManager::Refresh() {
  if (coinsText != nullptr) {
    coinsText->text = std::to_string(PlayerPrefs::GetInt(prefkeys::kCoins));
  }
  if (shopData == nullptr) {
    return;
  }
  for (const ShopItems& category : shopData->categories) {
    const std::string chosen = PlayerPrefs::GetString(SelectionKey(category.kind));
    for (const ShopItemData& item : category.items) {
      for (const ShopItemLabel& label : itemLabels) {
        if (label.name != item.name || label.priceText == nullptr) {
          continue;
        }
        // An item in state None shows its price, just as a Locked one does.
        label.priceText->text = item.state != ItemState::Unlocked ? std::to_string(item.price)
                                : item.name == chosen             ? "Selected"
                                                                  : "Owned";
      }
    }
  }
}

}  // namespace crease
