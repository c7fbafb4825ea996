// The authored content of the menu's side screens: the missions with their targets and rewards,
// and the shop's categories with their items, prices and looks. Loaded from data/missions.json
// and data/shop.json and validated in full; a fault gives one message naming the file and the
// field, as the season content does.
#pragma once

#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/ui/Color.h"

namespace crease {

// Missions 0 to 8 each have a fixed meaning (which career figure counts towards them).
inline constexpr int kFixedMissions = 9;
inline constexpr int kMaxMissionNameLength = 24;
inline constexpr int kMaxShopNameLength = 20;  // an item name fits its button and the status line

struct MissionContent {
  std::string name;
  int target = 0;
  int progress = 0;  // the authored progress, for the missions no record counts towards
  int coins = 0;     // what claiming the reached mission pays
  int gems = 0;
};

// What an item looks like on the bat or the ball: a body colour and a trim colour.
struct ShopLook {
  Color primary;
  Color secondary;
  bool operator==(const ShopLook&) const = default;
};

enum class ShopKind { Bat, Ball };

struct ShopItemContent {
  std::string name;  // unique across the shop
  int price = 0;     // in coins, at least 1
  ShopLook look;
};

struct ShopCategoryContent {
  std::string name;
  ShopKind kind = ShopKind::Bat;
  std::vector<ShopItemContent> items;
};

struct MenuContent {
  std::vector<MissionContent> missions;  // at least kFixedMissions
  std::vector<ShopCategoryContent> shop;
};

struct MenuContentResult {
  std::unique_ptr<MenuContent> content;  // null when loading failed
  std::string error;                     // "<file>: <field>: <what is wrong>" when it failed
};

// Reads and validates dir/data/missions.json and dir/data/shop.json. Never throws.
MenuContentResult LoadMenuContent(const std::filesystem::path& dir);

// The process's menu content. InitMenuContent loads it (the app does so at start, next to the
// season content, and stops on a fault); until then MenuData loads it from DefaultContentDir()
// on first use, and on a fault logs the message and answers empty content, so a screen shows
// nothing rather than crash.
bool InitMenuContent(const std::filesystem::path& dir, std::string* error);
const MenuContent& MenuData();

std::string_view ShopKindName(ShopKind kind);  // "bat", "ball"

}  // namespace crease
