// The shop's data asset: categories of bat and ball looks with their prices, made from the
// authored content. What the user owns and which looks are chosen live in the store, so they
// survive restarts:
//   "ShopOwned"                   JSON {"items":[names]} of every item bought
//   "SelectedBat", "SelectedBall" the name of the chosen look of each kind
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "content/MenuContent.h"
#include "engine/json/Record.h"
#include "engine/stage/Material.h"
#include "engine/ui/Sprite.h"
#include "game/hub/PrefKeys.h"

namespace crease {

enum class ItemState : std::int32_t { Locked = 0, Unlocked = 1, None = 2 };

struct ShopItemData {
  std::string name;                 // also the name of the item's button object
  int price = 0;                    // coins
  const Sprite* texture = nullptr;  // the look the item stands for: the chosen material's texture
  ItemState state = ItemState::Locked;
  ShopLook look;  // its colours, for the shop's own picture of it
};

struct ShopItems {
  std::string name;  // the category
  ShopKind kind = ShopKind::Bat;
  std::vector<ShopItemData> items;
};

struct ShopData {
  std::vector<ShopItems> categories;
};

struct ShopOwned {
  std::vector<std::string> items;
  CREASE_RECORD(ShopOwned, items)
};

inline constexpr const char* kShopOwnedKey = prefkeys::kShopOwned;
const char* SelectionKey(ShopKind kind);  // "SelectedBat", "SelectedBall"

// Also draws each item's texture ("ShopLooks/<item>").
ShopData MakeShopData(const MenuContent& content);
Sprite MakeLookTexture(const std::string& name, ShopKind kind, const ShopLook& look);
// The process's shop asset, made from MenuData() on first use.
ShopData& ShopAsset();
// The bat's and the ball's materials, shared with the stage: the chosen look is their main
// texture; none for the standard look.
Material& BatMaterial();
Material& BallMaterial();

// The names bought so far. A stored text that does not read is kept under "ShopOwned.damaged"
// and counts as nothing bought.
std::vector<std::string> LoadOwned();
void SaveOwned(std::string_view itemName);
// Sets every item's state from the store: Unlocked when bought, Locked otherwise.
void ApplyOwned(ShopData& data);
// The chosen item of a kind if it is bought and still sold, or null (the standard look).
const ShopItemData* SelectedItem(const ShopData& data, ShopKind kind);
// Puts the chosen looks on the materials (null ones are skipped).
void ApplyStoredLooks(const ShopData& data, Material* bat, Material* ball);

}  // namespace crease
