// The equipment shop: the user picks a category, then taps an item. An item not yet bought is
// bought when the coins held exceed its price (the wallet takes the price through the hub's
// DeductCoins slot); a bought item is chosen again at no charge. The status label tells the
// result and replays its tween on every tap.
#pragma once

#include <string>
#include <vector>

#include "engine/Component.h"
#include "engine/ui/Graphic.h"
#include "game/rewards/ShopData.h"

namespace crease {

// The price label of one item's button: the price, or "Owned" / "Selected" once bought.
struct ShopItemLabel {
  std::string name;
  Text* priceText = nullptr;
};

class ShopItemManager : public Component {
 public:
  static constexpr int kHighlighted = 6;  // only the first six buttons carry a highlight

  std::vector<Button*> itemButtons;  // item buttons, each named after its item, with an Outline
  ShopData* shopData = nullptr;
  Material* batMaterial = nullptr;
  Material* ballMaterial = nullptr;
  std::string ShopCategory;    // empty until a category is picked
  Text* statusText = nullptr;  // carries a Tween on its object
  Text* coinsText = nullptr;   // the coins held
  std::vector<ShopItemLabel> itemLabels;

  void OnEnable() override;

  void SelectShopCategory(const std::string& category);
  void SelectShopItem(const std::string& itemName);
  // Price labels and the coins held, from the data and the store.
  void Refresh();

 private:
  // Takes the price through the wallet; true only when the stored balance went down by it.
  bool Pay(int price);
  void Choose(const ShopItems& category, const ShopItemData& item);
};

}  // namespace crease
