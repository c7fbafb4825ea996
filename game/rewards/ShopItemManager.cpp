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

void ShopItemManager::OnEnable() {
  if (shopdata != nullptr) {
    ApplyOwned(*shopdata);
    ApplyStoredLooks(*shopdata, batMaterial, ballMaterial);
  }
  Refresh();
}

void ShopItemManager::SelectShopCategory(const std::string& catname) {
  ShopCategory = catname;
}

void ShopItemManager::SelectShopItem(const std::string& itemname) {
  const std::size_t highlighted = std::min<std::size_t>(kHighlighted, _batButtons.size());
  for (std::size_t i = 0; i < highlighted; ++i) {
    Button* b = _batButtons[i];
    if (b == nullptr) {
      continue;
    }
    if (auto* outline = b->gameObject()->GetComponent<Outline>()) {
      outline->SetEnabled(b->gameObject()->name() == itemname);
    }
  }

  if (shopdata != nullptr) {
    for (ShopItems& category : shopdata->shopitems) {
      if (category.name != ShopCategory) {
        continue;
      }
      for (ShopItemData& item : category.items) {
        if (item.name != itemname) {
          continue;
        }
        std::string status;
        if (item.itemstate == ItemState::Unlocked) {
          Choose(category, item);  // bought before: chosen again, no second charge
          status = item.name + kSelected;
        } else if (item.price < PlayerPrefs::GetInt(prefkeys::kCoins) && Pay(item.price)) {
          item.itemstate = ItemState::Unlocked;
          SaveOwned(item.name);
          Choose(category, item);
          status = item.name + kSelected;
          LogDebug("if called");
        } else {
          LogDebug("else called");
          status = item.name + kShort;
        }
        if (Statustext != nullptr) {
          Statustext->text = status;
        }
      }
    }
  }

  if (Statustext != nullptr) {
    if (auto* tween = Statustext->gameObject()->GetComponent<Tween>()) {
      tween->Rewind();
      tween->Play();
    }
  }
  Refresh();
}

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
  if (shopdata == nullptr) {
    return;
  }
  for (const ShopItems& category : shopdata->shopitems) {
    const std::string chosen = PlayerPrefs::GetString(SelectionKey(category.kind));
    for (const ShopItemData& item : category.items) {
      for (const ShopItemLabel& label : itemlabels) {
        if (label.name != item.name || label.pricetext == nullptr) {
          continue;
        }
        label.pricetext->text = item.itemstate != ItemState::Unlocked ? std::to_string(item.price)
                                : item.name == chosen                 ? "Selected"
                                                                      : "Owned";
      }
    }
  }
}

}  // namespace crease
