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

namespace crease {

enum class ItemState : std::int32_t { Locked = 0, Unlocked = 1, None = 2 };

struct ShopItemdata {
  std::string name;  // also the name of the item's button object
  int price = 0;     // coins
  ShopLook texture;  // the look the item stands for
  ItemState itemstate = ItemState::Locked;
};

struct ShopItems {
  std::string name;  // the category
  ShopKind kind = ShopKind::Bat;
  std::vector<ShopItemdata> shopitemdata;
};

struct ShopData {
  std::vector<ShopItems> shopitems;
};

// A look as the stage puts it on the bat or the ball. Empty name: the standard look.
struct LookMaterial {
  std::string name;
  ShopLook mainTexture;
};

struct ShopOwned {
  std::vector<std::string> items;
  CREASE_RECORD(ShopOwned, items)
};

inline constexpr const char* kShopOwnedKey = "ShopOwned";
const char* SelectionKey(ShopKind kind);  // "SelectedBat", "SelectedBall"

ShopData MakeShopData(const MenuContent& content);
// The process's shop asset, made from MenuData() on first use.
ShopData& ShopAsset();
// The bat's and the ball's looks, for the stage to draw.
LookMaterial& BatMaterial();
LookMaterial& BallMaterial();

// The names bought so far. A stored text that does not read is kept under "ShopOwned.damaged"
// and counts as nothing bought.
std::vector<std::string> LoadOwned();
void SaveOwned(std::string_view itemName);
// Sets every item's state from the store: Unlocked when bought, Locked otherwise.
void ApplyOwned(ShopData& data);
// The chosen item of a kind if it is bought and still sold, or null (the standard look).
const ShopItemdata* SelectedItem(const ShopData& data, ShopKind kind);
// Puts the chosen looks on the materials (null ones are skipped).
void ApplyStoredLooks(const ShopData& data, LookMaterial* bat, LookMaterial* ball);

}  // namespace crease
