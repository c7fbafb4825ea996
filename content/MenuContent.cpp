/*
 * Builds the menu's missions and shop from two JSON files and keeps one copy for the process. The
 * readers work down from document to entry to field, passing the path along so that a fault can
 * name its place. LoadMenuContent reads the missions and then the shop, and a fault in either
 * discards both. InitMenuContent and MenuData share the slot behind Loaded(): the first replaces
 * what it holds, the second fills it on demand.
 */
#include "content/MenuContent.h"

#include <algorithm>
#include <exception>
#include <optional>

#include "content/Content.h"
#include "content/ContentReader.h"
#include "engine/Log.h"

namespace crease {

namespace {

using Json = ContentReader::Json;

// Checks the type, then the shared name rules, then the slash. `out` already holds the text when a
// later check refuses it, so callers must drop it on false.
bool ReadName(ContentReader& r, const Json& value, const std::string& path, int maxLength, std::string& out) {
  if (!r.String(value, path, out)) {
    return false;
  }
  if (auto fault = NameFault(out, maxLength)) {
    return r.Fail(path, *fault);
  }
  // Menu names may name objects too (a shop item's button), and '/' would split a path to one.
  if (out.find('/') != std::string::npos) {
    return r.Fail(path, Quoted(out) + " holds '/', which cannot stand in an object name");
  }
  return true;
}

// Shop names are also the names of their objects, which a driver path spells out word by word.
bool ReadObjectName(ContentReader& r, const Json& value, const std::string& path, std::string& out) {
  if (!ReadName(r, value, path, kMaxShopNameLength, out)) {
    return false;
  }
  // Only inner spaces can be left by now: "Red Bat" fails here, while " Red" was already refused
  // by ReadName.
  if (out.find(' ') != std::string::npos) {
    return r.Fail(path, Quoted(out) + " holds a space; a shop name is one word");
  }
  return true;
}

// `least` itself is allowed: with 1, a price of 1 passes and 0 fails. The only upper limit is the
// range of int.
bool ReadAtLeast(ContentReader& r, const Json& value, const std::string& path, int least, int& out) {
  if (!r.Int(value, path, out)) {
    return false;
  }
  if (out < least) {
    return r.Fail(path, "must be at least " + std::to_string(least) + ", found " + std::to_string(out));
  }
  return true;
}

// ---------------------------------------------------------------------------------------------
// missions.json

bool ReadMissions(ContentReader& r, const Json& doc, std::vector<MissionContent>& missions) {
  // Members has to run before doc["missions"], since it proves that the key exists; the || keeps
  // that order.
  if (!r.Members(doc, "", {"missions"}) || !r.Array(doc["missions"], "missions")) {
    return false;
  }
  const Json& list = doc["missions"];
  // Eight missions fail and nine or more pass. The entries are appended in file order, so an index
  // in the list is also the index in the file.
  if (list.size() < kFixedMissions) {
    return r.Fail("missions", "entries 0 to 8 each count a career figure, so at least " +
                                  std::to_string(kFixedMissions) + " missions are needed, found " +
                                  std::to_string(list.size()));
  }
  for (std::size_t i = 0; i < list.size(); ++i) {
    const std::string at = IndexPath("missions", i);
    const Json& m = list[i];
    MissionContent mission;
    if (!r.Members(m, at, {"name", "target", "progress", "coins", "gems"}) ||
        !ReadName(r, m["name"], MemberPath(at, "name"), kMaxMissionNameLength, mission.name) ||
        !ReadAtLeast(r, m["target"], MemberPath(at, "target"), 0, mission.target) ||
        !ReadAtLeast(r, m["progress"], MemberPath(at, "progress"), 0, mission.progress) ||
        !ReadAtLeast(r, m["coins"], MemberPath(at, "coins"), 0, mission.coins) ||
        !ReadAtLeast(r, m["gems"], MemberPath(at, "gems"), 0, mission.gems)) {
      return false;
    }
    // Compares with the missions accepted so far, so `missions` must come in empty for j to match
    // the file. If entry 3 repeats the name of entry 1, the fault is at missions[3].name and
    // points to missions[1].
    for (std::size_t j = 0; j < missions.size(); ++j) {
      // Claims are remembered by name, so two missions of one name would share one claim.
      if (missions[j].name == mission.name) {
        return r.Fail(MemberPath(at, "name"),
                      Quoted(mission.name) + " is already the name of " + IndexPath("missions", j));
      }
    }
    missions.push_back(std::move(mission));
  }
  return true;
}

// ---------------------------------------------------------------------------------------------
// shop.json

bool ReadItem(ContentReader& r, const Json& value, const std::string& at, ShopItemContent& item) {
  return r.Members(value, at, {"name", "price", "primary", "secondary"}) &&
         ReadObjectName(r, value["name"], MemberPath(at, "name"), item.name) &&
         ReadAtLeast(r, value["price"], MemberPath(at, "price"), 1, item.price) &&
         r.Colour(value["primary"], MemberPath(at, "primary"), item.look.primary) &&
         r.Colour(value["secondary"], MemberPath(at, "secondary"), item.look.secondary);
}

// Checks a category's own members, kind and name before its items, and adds it to `shop` only when
// every item has passed.
bool ReadShop(ContentReader& r, const Json& doc, std::vector<ShopCategoryContent>& shop) {
  if (!r.Members(doc, "", {"categories"}) || !r.Array(doc["categories"], "categories")) {
    return false;
  }
  const Json& list = doc["categories"];
  if (list.empty()) {
    return r.Fail("categories", "no categories");
  }
  // Where each item name was first seen: names are unique across the shop, since the chosen look
  // and the items owned are stored by name.
  std::vector<std::pair<std::string, std::string>> seen;
  for (std::size_t c = 0; c < list.size(); ++c) {
    const std::string at = IndexPath("categories", c);
    const Json& value = list[c];
    ShopCategoryContent category;
    std::string kind;
    if (!r.Members(value, at, {"name", "kind", "items"}) ||
        !ReadObjectName(r, value["name"], MemberPath(at, "name"), category.name) ||
        !r.String(value["kind"], MemberPath(at, "kind"), kind) ||
        !r.Array(value["items"], MemberPath(at, "items"))) {
      return false;
    }
    // The match is exact, so "Bat" is an unknown kind. A new kind needs a branch here, a name in
    // ShopKindName and a place in the message below.
    if (kind == ShopKindName(ShopKind::Bat)) {
      category.kind = ShopKind::Bat;
    } else if (kind == ShopKindName(ShopKind::Ball)) {
      category.kind = ShopKind::Ball;
    } else {
      return r.Fail(MemberPath(at, "kind"), "unknown kind " + Quoted(kind) + " (one of bat, ball)");
    }
    // Category names are compared only with each other; an item may bear the name of a category.
    for (const ShopCategoryContent& other : shop) {
      if (other.name == category.name) {
        return r.Fail(MemberPath(at, "name"), Quoted(category.name) + " is listed twice");
      }
    }
    const Json& items = value["items"];
    if (items.empty()) {
      return r.Fail(MemberPath(at, "items"), "a category needs at least one item");
    }
    for (std::size_t i = 0; i < items.size(); ++i) {
      const std::string itemAt = IndexPath(MemberPath(at, "items"), i);
      ShopItemContent item;
      if (!ReadItem(r, items[i], itemAt, item)) {
        return false;
      }
      // `seen` lives outside the category loop, so a repeat in another category is caught too, and
      // the path stored with the name tells where the first one stands.
      const auto earlier =
          std::find_if(seen.begin(), seen.end(), [&](const auto& entry) { return entry.first == item.name; });
      if (earlier != seen.end()) {
        return r.Fail(MemberPath(itemAt, "name"),
                      Quoted(item.name) + " is already the name of " + earlier->second);
      }
      // Must come before the move below, which may leave item.name empty.
      seen.emplace_back(item.name, itemAt);
      category.items.push_back(std::move(item));
    }
    shop.push_back(std::move(category));
  }
  return true;
}

// The slot is null until content is stored in it. It is returned by reference so that callers can
// replace the content as well as read it.
std::unique_ptr<MenuContent>& Loaded() {
  static std::unique_ptr<MenuContent> content;
  return content;
}

}  // namespace

// Anything but Bat reads as "ball", so a third kind would need its own case.
std::string_view ShopKindName(ShopKind kind) {
  return kind == ShopKind::Bat ? "bat" : "ball";
}

MenuContentResult LoadMenuContent(const std::filesystem::path& dir) {
  MenuContentResult result;
  try {
    auto content = std::make_unique<MenuContent>();
    ContentReader missions(dir / "data" / "missions.json");
    ContentReader shop(dir / "data" / "shop.json");
    Json doc;
    if (!missions.Load(doc) || !ReadMissions(missions, doc, content->missions)) {
      result.error = missions.Error();
      return result;
    }
    // `doc` can be used again because the missions were copied out of it as plain values.
    if (!shop.Load(doc) || !ReadShop(shop, doc, content->shop)) {
      result.error = shop.Error();
      return result;
    }
    // The content is handed over only after both files have passed, so a result never carries half
    // of it.
    result.content = std::move(content);
  } catch (const std::exception& e) {
    result.content.reset();
    result.error = dir.string() + ": menu content could not be loaded: " + e.what();
  } catch (...) {
    result.content.reset();
    result.error = dir.string() + ": menu content could not be loaded";
  }
  return result;
}

// On a fault the slot keeps whatever it held. On success the old content is destroyed, which ends
// any reference MenuData gave out before, so call this ahead of the first use.
bool InitMenuContent(const std::filesystem::path& dir, std::string* error) {
  MenuContentResult result = LoadMenuContent(dir);
  if (!result.content) {
    if (error != nullptr) {
      *error = result.error;
    }
    return false;
  }
  Loaded() = std::move(result.content);
  return true;
}

const MenuContent& MenuData() {
  std::unique_ptr<MenuContent>& content = Loaded();
  if (!content) {
    std::string error;
    // InitMenuContent fills the same slot that `content` refers to, so it is no longer null after
    // a success.
    if (!InitMenuContent(DefaultContentDir(), &error)) {
      Log("menu content: ", error);
      // Storing empty content also means that later calls neither read the files again nor repeat
      // the log line.
      content = std::make_unique<MenuContent>();
    }
  }
  return *content;
}

}  // namespace crease
