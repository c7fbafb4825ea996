// The menu's equipment shop panel: a tab per category, a grid of item buttons per category (each
// named after its item, with its look, its price and a highlight), the coins held and the status
// line.
#pragma once

#include "engine/Engine.h"
#include "game/rewards/ShopData.h"

namespace crease {

// Fills the host panel `parent` (the menu's "Store" panel) with the content root "Store", which
// carries ShopItemManager over the process's shop asset and bat and ball looks. Buying pays through the
// wallet's DeductCoins slot, so the menu scene needs an enabled PlayerPrefsData. The shop opens on its first
// category.
GameObject* BuildShopPanel(Engine& engine, GameObject* parent);
GameObject* BuildShopPanel(Engine& engine, GameObject* parent, ShopData& data);

}  // namespace crease
