/*
 * Builds the shop's items from the menu content and joins them with what PlayerPrefs holds: the
 * names owned and one selected name per kind. Item states in memory are derived, so ApplyOwned has
 * to run after the asset is built or the owned list changes. Looks reach the bat and ball through
 * the two shared materials, whose texture ApplyStoredLooks sets.
 */
#include "game/rewards/ShopData.h"

#include <algorithm>
#include <optional>

#include "content/sprites/Canvas.h"
#include "engine/Facades.h"
#include "game/records/DamagedRecord.h"

namespace crease {

// One key per kind lets a chosen bat and a chosen ball be stored side by side.
const char* SelectionKey(ShopKind kind) {
  return kind == ShopKind::Bat ? "SelectedBat" : "SelectedBall";
}

Sprite MakeLookTexture(const std::string& name, ShopKind kind, const ShopLook& look) {
  constexpr int kSize = 32;
  Canvas c(kSize, kSize, ToPixel(look.primary));
  if (kind == ShopKind::Bat) {
    c.FillRect(0, 0, kSize, 6, ToPixel(look.secondary));  // the grip end of the blade
    c.FillRect(0, 0, 2, kSize, ToPixel(look.secondary));  // the edges
    // The last two numbers are an end corner, not a size: this strip runs from 30 to 32, and the
    // seam's 14 to 18 lies around the middle, 16.
    c.FillRect(kSize - 2, 0, kSize, kSize, ToPixel(look.secondary));
  } else {
    c.FillRect(0, 14, kSize, 18, ToPixel(look.secondary));  // the seam
  }
  return c.ToSprite(name, "ShopLooks/");
}

ShopData MakeShopData(const MenuContent& content) {
  ShopData data;
  for (const ShopCategoryContent& category : content.shop) {
    ShopItems items{category.name, category.kind, {}};
    for (const ShopItemContent& item : category.items) {
      const Sprite* texture = Resources::Add(MakeLookTexture(item.name, category.kind, item.look));
      // The item holds only a pointer to the sprite added to Resources. It starts locked whatever
      // the store says, until ApplyOwned runs.
      items.items.push_back({item.name, item.price, texture, ItemState::Locked, item.look});
    }
    data.categories.push_back(std::move(items));
  }
  return data;
}

ShopData& ShopAsset() {
  // Built on the first call and shared from then on, so state changes made through the reference
  // are seen by later callers.
  static ShopData asset = MakeShopData(MenuData());
  return asset;
}

Material& BatMaterial() {
  static Material material{"Bat_material"};
  return material;
}

Material& BallMaterial() {
  static Material material{"Ball_material"};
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
    // Without the delete, each later load would meet the same unreadable text again.
    PlayerPrefs::DeleteKey(kShopOwnedKey);
    return {};
  }
  return std::move(owned->items);
}

// Reads the stored list first, so earlier purchases are kept: A plus a new B stores A and B, and
// saving B again adds no duplicate.
void SaveOwned(std::string_view itemName) {
  ShopOwned owned{LoadOwned()};
  if (std::find(owned.items.begin(), owned.items.end(), itemName) == owned.items.end()) {
    owned.items.emplace_back(itemName);
  }
  PlayerPrefs::SetString(kShopOwnedKey, ToJson(owned));
}

void ApplyOwned(ShopData& data) {
  const std::vector<std::string> owned = LoadOwned();
  for (ShopItems& category : data.categories) {
    for (ShopItemData& item : category.items) {
      const bool bought = std::find(owned.begin(), owned.end(), item.name) != owned.end();
      // Sets the state both ways, so an item whose name is gone from the list is locked again.
      item.state = bought ? ItemState::Unlocked : ItemState::Locked;
    }
  }
}

// The result points into data and lasts only while its category and item lists are left unchanged.
const ShopItemData* SelectedItem(const ShopData& data, ShopKind kind) {
  const std::string chosen = PlayerPrefs::GetString(SelectionKey(kind));
  if (chosen.empty()) {
    return nullptr;
  }
  // Ownership comes from the store and not from item.state, so the answer does not depend on
  // ApplyOwned having run.
  const std::vector<std::string> owned = LoadOwned();
  if (std::find(owned.begin(), owned.end(), chosen) == owned.end()) {
    return nullptr;
  }
  for (const ShopItems& category : data.categories) {
    for (const ShopItemData& item : category.items) {
      // The kind must match too, so a ball's name stored as the bat selection finds nothing.
      if (category.kind == kind && item.name == chosen) {
        return &item;
      }
    }
  }
  return nullptr;  // an item no longer sold, or not owned: the standard look
}

void ApplyStoredLooks(const ShopData& data, Material* bat, Material* ball) {
  for (auto [kind, material] : {std::pair{ShopKind::Bat, bat}, std::pair{ShopKind::Ball, ball}}) {
    if (material == nullptr) {
      continue;
    }
    const ShopItemData* item = SelectedItem(data, kind);
    // Assigning null matters as well: it removes a look set earlier when no valid selection
    // remains.
    material->mainTexture = item != nullptr ? item->texture : nullptr;
  }
}

}  // namespace crease
