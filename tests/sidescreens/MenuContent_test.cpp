// The authored missions and shop, and the loader's messages for broken files.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>

#include <nlohmann/json.hpp>

#include "common/ScratchContent.h"
#include "content/Content.h"
#include "content/MenuContent.h"

namespace crease {
namespace {

using Json = nlohmann::ordered_json;

// Loads the authored menu content and checks its shape, then breaks one field at a time and checks
// the error that comes back. Each broken case edits its own ScratchContent through a callback on
// the parsed JSON, so no edit can affect another case. A failed load gives no content and one
// message that begins with the path of the file at fault.
TEST(MenuContentTest, TheAuthoredMissionsAndShopLoad) {
  const MenuContentResult loaded = LoadMenuContent(DefaultContentDir());
  ASSERT_TRUE(loaded.content) << loaded.error;
  EXPECT_EQ(loaded.content->missions.size(), 9u);
  // Asserted rather than expected, because the lines below index both categories.
  ASSERT_EQ(loaded.content->shop.size(), 2u);
  EXPECT_EQ(loaded.content->shop[0].kind, ShopKind::Bat);
  EXPECT_EQ(loaded.content->shop[1].kind, ShopKind::Ball);
  for (const ShopCategoryContent& category : loaded.content->shop) {
    EXPECT_FALSE(category.items.empty());
  }
}

// The limits are tested one step outside: erasing entry 8 leaves 8 missions where 9 are needed, a
// target of -1 is under the minimum of 0, and a price of 0 is under the minimum of 1. For a
// repeated name the later entry is blamed and the earlier one cited, and shop names must be unique
// across categories, not just within one.
TEST(MenuContentTest, ABrokenFileGivesOneMessageNamingTheFileAndTheField) {
  const struct {
    const char* file;
    std::function<void(Json&)> breakIt;
    const char* message;
  } cases[] = {
      {"missions.json", [](Json& d) { d["missions"].erase(8); },
       "missions: entries 0 to 8 each count a career figure, so at least 9 missions are needed, found 8"},
      {"missions.json", [](Json& d) { d["missions"][3]["target"] = -1; },
       "missions[3].target: must be at least 0, found -1"},
      {"missions.json", [](Json& d) { d["missions"][5]["name"] = d["missions"][1]["name"]; },
       "missions[5].name: \"Spell Binder\" is already the name of missions[1]"},
      {"missions.json", [](Json& d) { d["missions"][0].erase("gems"); }, "missions[0].gems: missing"},
      {"shop.json", [](Json& d) { d["categories"][1]["items"][2]["price"] = 0; },
       "categories[1].items[2].price: must be at least 1, found 0"},
      {"shop.json", [](Json& d) { d["categories"][1]["items"][0]["name"] = "Tidewood"; },
       "categories[1].items[0].name: \"Tidewood\" is already the name of categories[0].items[2]"},
      {"shop.json", [](Json& d) { d["categories"][0]["kind"] = "glove"; },
       "categories[0].kind: unknown kind \"glove\" (one of bat, ball)"},
      {"shop.json", [](Json& d) { d["categories"][0]["items"][1]["name"] = "Ember Blade"; },
       "categories[0].items[1].name: \"Ember Blade\" holds a space; a shop name is one word"},
      {"shop.json", [](Json& d) { d["categories"][0]["items"][1]["primary"] = "red"; },
       "categories[0].items[1].primary: expected a colour \"#RRGGBB\", found \"red\""},
      {"shop.json", [](Json& d) { d["categories"][0]["items"] = Json::array(); },
       "categories[0].items: a category needs at least one item"},
  };
  for (const auto& c : cases) {
    testing::ScratchContent scratch;
    scratch.Edit(c.file, c.breakIt);
    const MenuContentResult loaded = LoadMenuContent(scratch.Root());
    EXPECT_FALSE(loaded.content) << c.message;
    // The message is compared whole, so rewording an error in the loader means changing the table
    // above too. The path is built from the scratch root because that differs from the authored
    // content's directory.
    EXPECT_EQ(loaded.error, (scratch.Root() / "data" / c.file).string() + ": " + c.message);
  }
}

}  // namespace
}  // namespace crease
