/*
 * Builds the shop screen under the menu's host panel, in a wide layout and an upright one, and
 * wires it to ShopItemManager. Each category in the shop data gives one tab and one grid of item
 * buttons; the grids lie on top of each other, so one is meant to show at a time. A tap on a tab
 * tells the manager the category, marks the tab and switches the grids, while a tap on an item
 * passes its name to the manager. The opening state comes from invoking the first tab's click at
 * the end, once all the grids and listeners exist.
 */
#include "scenes/menu/ShopPanel.h"

#include <algorithm>
#include <string>
#include <vector>

#include "content/sprites/Canvas.h"
#include "content/sprites/Icons.h"
#include "engine/anim/Tween.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Sprite.h"
#include "game/frontend/ImageToggle.h"
#include "game/rewards/ShopItemManager.h"
#include "scenes/common/UprightLayout.h"
#include "scenes/menu/SidePanel.h"

namespace crease {

namespace {

using ui::Layout;
namespace palette = ui::palette;

// The wide grid's x offset, (col - 1) * 460, centres exactly three columns, so a new count here
// needs a new offset there.
constexpr int kColumns = 3;
// Items are placed 460 apart across and 290 down, which leaves a gap of 40 both ways.
constexpr Vec2 kItemSize{420, 250};
// Upright: the items in two columns, wider, under the tabs (distances from the top of the screen).
constexpr int kUprightColumns = 2;
constexpr Vec2 kUprightItem{500, 300};
// An item's height of 300 plus a gap of 30.
constexpr float kUprightStride = 330;
constexpr float kUprightTabs = 340;
constexpr float kUprightGridTop = 420;

const Sprite* Solid(const char* name, Color colour) {
  Canvas c(8, 8, ToPixel(colour));
  return Resources::Add(c.ToSprite(name, "Shop/"));
}

// A picture of the look: a bat blade with its handle, or a ball with its seam.
Canvas LookCanvas(ShopKind kind, const ShopLook& look) {
  Canvas c(160, 160);
  const Pixel body = ToPixel(look.primary);
  const Pixel trim = ToPixel(look.secondary);
  // Canvas rows run downwards, so the handle is at the top. The blade is painted over the handle's
  // rounded end, and the trim band must come after the blade or it would be covered.
  if (kind == ShopKind::Bat) {
    c.FillCapsule({80, 8}, {80, 44}, 8, trim);
    c.FillRect(56, 44, 104, 152, body);
    c.FillRect(56, 44, 104, 54, trim);
  } else {
    c.FillDisc({80, 80}, 64, body);
    // The seam runs from 16 to 144, the full height of a disc of radius 64 centred on 80.
    c.FillRect(76, 16, 84, 144, trim);
  }
  return c;
}

// The painter holds copies of the kind and look, so it does not depend on the caller's references
// whenever it runs. The size given here has to match the canvas in LookCanvas.
const Sprite* LookSprite(const std::string& name, ShopKind kind, const ShopLook& look) {
  return Resources::AddPainted(name, "Shop/", 160, 160,
                               [kind, look] { return LookCanvas(kind, look).ToSprite({}, {}).rgba; });
}

}  // namespace

GameObject* BuildShopPanel(Engine& engine, GameObject* parent) {
  return BuildShopPanel(engine, parent, ShopAsset());
}

// The manager keeps the address of `data`, so the data must outlive the panel. Tabs and buttons
// are made from it once, here.
GameObject* BuildShopPanel(Engine& engine, GameObject* parent, ShopData& data) {
  GameObject* root = ui::SideScreenContent(engine, parent, "Store");
  auto* shop = root->AddComponent<ShopItemManager>();
  shop->shopData = &data;
  shop->batMaterial = &BatMaterial();
  shop->ballMaterial = &BallMaterial();

  GameObject* wallet =
      ui::Node(engine, root, "Wallet", {{1, 1}, {1, 1}, {-60, -ui::kTitleStrip}, {320, 90}, {1, 1}});
  ui::MakeImage(engine, wallet, "Coin", {{0, 0.5f}, {0, 0.5f}, {0, 0}, {72, 72}, {0, 0.5f}}, Color::White(),
                Resources::Load(std::string(kIconsFolder) + std::string(kCoinIcon)))
      ->raycastTarget = false;
  // Stretched over the wallet but starting 88 in, past the 72 wide coin and a gap of 16, which
  // leaves 320 - 88 = 232 for the number.
  shop->coinsText = ui::MakeText(engine, wallet, "Coinstext", {{0, 0}, {1, 1}, {88, 0}, {-88, 0}, {0, 0.5f}},
                                 "0", 48, TextAnchor::MiddleLeft, palette::kAccent);
  ui::PlaceUpright(wallet, ui::UprightAt(kPortraitCanvasWidth / 2 - 40, 190, {320, 90}, {1, 1}));

  GameObject* tabs = ui::Node(engine, root, "Categories", Layout::Centered({0, 280}, {1600, 100}));
  ui::PlaceUpright(tabs, ui::UprightAt(0, kUprightTabs, {1040, 110}));
  auto* toggle = tabs->AddComponent<ImageToggle>();
  toggle->selectedSprite = Solid("TabSelected", palette::kAccent);
  toggle->unselectedSprite = Solid("TabUnselected", palette::kSecondary);

  std::vector<GameObject*> grids;
  // With no categories the upright tab width stays 0 instead of dividing by zero. Three tabs get
  // (1060 - 60) / 3 = 333 each and, with two gaps, fill the strip of 1040; two would get 510 and
  // are held to 500.
  const auto categories = static_cast<int>(data.categories.size());
  // Upright the tabs share the width, 20 apart.
  const float uprightTab =
      categories > 0
          ? std::min(500.0f, (1060.0f - 20 * static_cast<float>(categories)) / static_cast<float>(categories))
          : 0;
  float uprightGrid = 0;  // the tallest grid
  for (int k = 0; k < categories; ++k) {
    const ShopItems& category = data.categories[static_cast<std::size_t>(k)];
    // Position counted from the middle of the strip: two tabs get -0.5 and 0.5, three get -1, 0
    // and 1.
    const float slot = static_cast<float>(k) - (categories - 1) / 2.0f;
    Button* tab =
        ui::MakeButton(engine, tabs, "Buttons_png_" + std::to_string(k),
                       Layout::Centered({slot * 380, 0}, {340, 90}), category.name, Color::White(), 40);
    ui::PlaceUpright(tab->gameObject(), Layout::Centered({slot * (uprightTab + 20), 0}, {uprightTab, 110}));
    // Pushed in tab order, because Select(k) below picks the tab by this index.
    toggle->buttons.push_back(tab->targetGraphic);
    // The label stays light on both the chosen tab's gold and the other's green: a dark rim.
    GameObject* label = tab->gameObject()->Child("Text");
    label->GetComponent<Text>()->color = palette::kText;
    auto* rim = label->AddComponent<Outline>();
    rim->effectColor = Color::Rgb(0, 0, 0, 160);
    rim->effectDistance = 3;

    GameObject* grid = ui::Node(engine, root, category.name, Layout::Centered({0, -70}, {1400, 560}));
    // Rounded up, so five items take three rows. An empty category gives 0, which is raised to one
    // row below so that its grid keeps a height.
    const auto uprightRows =
        static_cast<float>((category.items.size() + kUprightColumns - 1) / kUprightColumns);
    uprightGrid = std::max(uprightGrid, std::max(1.0f, uprightRows) * kUprightStride);
    ui::PlaceUpright(grid, ui::UprightAt(0, kUprightGridTop,
                                         {1040, std::max(1.0f, uprightRows) * kUprightStride}, {0.5f, 1}));
    grids.push_back(grid);
    for (std::size_t i = 0; i < category.items.size(); ++i) {
      const ShopItemData& item = category.items[i];
      // Item 4 lands in column 1, row 1, at x 0 and y -150. Two rows fill the 560 high grid.
      const int col = static_cast<int>(i) % kColumns;
      const int row = static_cast<int>(i) / kColumns;
      Button* button = ui::MakeButton(
          engine, grid, item.name,
          Layout::Centered({(static_cast<float>(col) - 1) * 460, 140 - static_cast<float>(row) * 290},
                           kItemSize),
          "", palette::kCard, 36);
      button->targetGraphic->cornerRadius = ui::style::kCardRadius;
      GameObject* b = button->gameObject();
      const int uprightCol = static_cast<int>(i) % kUprightColumns;
      const int uprightRow = static_cast<int>(i) / kUprightColumns;
      // Hung from the grid's top edge, half a stride down to the item's centre: item 3 is in
      // column 1, row 1, at x 260 and y -495.
      ui::PlaceUpright(b, {{0.5f, 1},
                           {0.5f, 1},
                           {(static_cast<float>(uprightCol) - 0.5f) * (kUprightItem.x + 20),
                            -kUprightStride * static_cast<float>(uprightRow) - kUprightStride / 2},
                           kUprightItem,
                           {0.5f, 0.5f}});
      auto* outline = b->AddComponent<Outline>();
      outline->effectColor = palette::kAccent;
      outline->effectDistance = 6;
      outline->SetEnabled(false);
      Image* swatch = ui::MakeImage(engine, b, "Swatch", Layout::Centered({0, 30}, {140, 140}),
                                    Color::White(), LookSprite(item.name, category.kind, item.look));
      swatch->raycastTarget = false;
      ui::PlaceUpright(swatch->gameObject(), Layout::Centered({0, 30}, {180, 180}));
      // The button's own label shows the name, along the bottom.
      auto* name = b->GetComponentInChildren<Text>(true);
      // The label was looked up before the price text is added, so the price cannot be the one
      // found.
      name->text = item.name;
      name->gameObject()->GetComponent<RectTransform>()->anchoredPosition = {0, -70};
      // Negative sizes are taken off the button's own: 250 - 190 leaves 60 of height, centred 70
      // below the middle, so the label's top meets the swatch's bottom edge at -40.
      name->gameObject()->GetComponent<RectTransform>()->sizeDelta = {-24, -190};
      ui::PlaceUpright(name->gameObject(),
                       {{0.5f, 0}, {0.5f, 0}, {0, 16}, {kUprightItem.x - 24, 60}, {0.5f, 0}});
      // Right-aligned in the corner, its box only as wide as a price, so it keeps clear of the swatch.
      Text* price = ui::MakeText(engine, b, "pricetext", {{1, 1}, {1, 1}, {-14, -10}, {110, 44}, {1, 1}},
                                 std::to_string(item.price), 32, TextAnchor::MiddleRight, palette::kAccent);
      price->bold = true;
      // Buttons and labels are pushed together, across all categories, so an index means the same
      // item in both lists.
      shop->itemButtons.push_back(button);
      shop->itemLabels.push_back({item.name, price});
      button->onClick.AddListener([shop, name = item.name] { shop->SelectShopItem(name); });
    }
    tab->onClick.AddListener([shop, toggle, k, category = category.name] {
      shop->SelectShopCategory(category);
      toggle->Select(k);
    });
  }
  // Each tab shows its own grid and hides the others.
  for (int k = 0; k < categories; ++k) {
    // A second loop, since each listener copies `grids`: added in the first loop, a tab would know
    // only the grids made so far and could not hide later ones. The lookup by index relies on the
    // strip's children being the tabs alone, in order.
    Button* tab = tabs->GetChild(static_cast<std::size_t>(k))->GetComponent<Button>();
    tab->onClick.AddListener([grids, k] {
      for (std::size_t g = 0; g < grids.size(); ++g) {
        grids[g]->SetActive(static_cast<int>(g) == k);
      }
    });
  }

  shop->statusText = ui::MakeText(engine, root, "Statustext", Layout::Centered({0, -420}, {1600, 80}), "", 44,
                                  TextAnchor::MiddleCenter, palette::kText);
  // Sits 90 below the tallest grid, so it stays put when tabs change: with five items at most that
  // is 420 + 990 + 90 = 1500 from the top.
  ui::PlaceUpright(shop->statusText->gameObject(),
                   ui::UprightAt(0, kUprightGridTop + uprightGrid + 90, {1040, 130}));
  auto* punch = shop->statusText->gameObject()->AddComponent<Tween>();
  punch->SetScale({1, 1, 1}, {1.15f, 1.15f, 1});
  punch->ease = Ease::Punch;
  punch->duration = 0.3;

  // Opens on the first category, as if its tab had been tapped.
  if (!data.categories.empty()) {
    // Runs both of the tab's listeners, which also hides the other grids; until then they all
    // overlap.
    tabs->GetChild(0)->GetComponent<Button>()->onClick.Invoke();
  }

  return root;
}

}  // namespace crease
