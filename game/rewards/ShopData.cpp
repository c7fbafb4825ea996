#include "game/rewards/ShopData.h"

#include <algorithm>
#include <optional>

#include "engine/Facades.h"
#include "game/records/DamagedRecord.h"

namespace crease {

const char* SelectionKey(ShopKind kind) {
  return kind == ShopKind::Bat ? "SelectedBat" : "SelectedBall";
}

ShopData MakeShopData(const MenuContent& content) {
  ShopData data;
  for (const ShopCategoryContent& category : content.shop) {
    ShopItems items{category.name, category.kind, {}};
    for (const ShopItemContent& item : category.items) {
      items.shopitemdata.push_back({item.name, item.price, item.look, ItemState::Locked});
    }
    data.shopitems.push_back(std::move(items));
  }
  return data;
}

ShopData& ShopAsset() {
  static ShopData asset = MakeShopData(MenuData());
  return asset;
}

LookMaterial& BatMaterial() {
  static LookMaterial material;
  return material;
}

LookMaterial& BallMaterial() {
  static LookMaterial material;
  return material;
}

std::vector<std::string> LoadOwned() {
  const std::string text = PlayerPrefs::GetString(kShopOwnedKey);
  if (text.empty()) {
    return {};
  }
  std::string why;
  std::optional<ShopOwned> owned = FromJson<ShopOwned>(text, &why);
  if (!owned) {
    KeepDamagedText(kShopOwnedKey, text, why);
    PlayerPrefs::DeleteKey(kShopOwnedKey);
    return {};
  }
  return std::move(owned->items);
}

void SaveOwned(std::string_view itemName) {
  ShopOwned owned{LoadOwned()};
  if (std::find(owned.items.begin(), owned.items.end(), itemName) == owned.items.end()) {
    owned.items.emplace_back(itemName);
  }
  PlayerPrefs::SetString(kShopOwnedKey, ToJson(owned));
}

void ApplyOwned(ShopData& data) {
  const std::vector<std::string> owned = LoadOwned();
  for (ShopItems& category : data.shopitems) {
    for (ShopItemdata& item : category.shopitemdata) {
      const bool bought = std::find(owned.begin(), owned.end(), item.name) != owned.end();
      item.itemstate = bought ? ItemState::Unlocked : ItemState::Locked;
    }
  }
}

const ShopItemdata* SelectedItem(const ShopData& data, ShopKind kind) {
  const std::string chosen = PlayerPrefs::GetString(SelectionKey(kind));
  if (chosen.empty()) {
    return nullptr;
  }
  const std::vector<std::string> owned = LoadOwned();
  if (std::find(owned.begin(), owned.end(), chosen) == owned.end()) {
    return nullptr;
  }
  for (const ShopItems& category : data.shopitems) {
    for (const ShopItemdata& item : category.shopitemdata) {
      if (category.kind == kind && item.name == chosen) {
        return &item;
      }
    }
  }
  return nullptr;  // an item no longer sold, or not owned: the standard look
}

void ApplyStoredLooks(const ShopData& data, LookMaterial* bat, LookMaterial* ball) {
  for (auto [kind, material] : {std::pair{ShopKind::Bat, bat}, std::pair{ShopKind::Ball, ball}}) {
    if (material == nullptr) {
      continue;
    }
    const ShopItemdata* item = SelectedItem(data, kind);
    *material = item != nullptr ? LookMaterial{item->name, item->texture} : LookMaterial{};
  }
}

}  // namespace crease
