/*
 * Builds the menu scene as one canvas of panels whose buttons drive a single MenuController.
 * BuildMenuScene creates the controller and its data, packs the references into a Ctx and runs the
 * panel builders; Panel registers every root with its kind in the controller's list. From then on
 * control runs through listeners: a button names the kind of panel to open or calls a controller
 * method, and panels react to controller events such as teamChosen. Several builders also hand
 * labels and fields to the controller, which it needs in order to show its state. Upright layouts
 * are added beside the landscape ones, often by looking children up by name, so names and creation
 * order matter.
 */
#include "scenes/menu/MenuScene.h"

#include <algorithm>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "content/Content.h"
#include "content/sprites/Canvas.h"
#include "content/sprites/Icons.h"
#include "engine/anim/Animator.h"
#include "engine/anim/Tween.h"
#include "engine/audio/Audio.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/ClipSynth.h"
#include "engine/ui/Sprite.h"
#include "game/GameAssets.h"
#include "game/frontend/ConnectionStatus.h"
#include "game/frontend/FetchTeamFlag.h"
#include "game/frontend/Loading.h"
#include "game/frontend/LoadingFlags.h"
#include "game/frontend/MenuController.h"
#include "game/frontend/MenuPanelButton.h"
#include "game/hub/PrefKeys.h"
#include "game/hub/Scenes.h"
#include "game/records/AlertFlags.h"
#include "game/records/PlayerPrefsData.h"
#include "game/records/Trophies.h"
#include "game/records/UpdateTrophiesRecord.h"
#include "game/season/TossController.h"
#include "game/season/TossHandler.h"
#include "scenes/common/TossParts.h"
#include "scenes/common/UiBuilder.h"
#include "scenes/common/UprightLayout.h"
#include "scenes/menu/CareerStatPanel.h"
#include "scenes/menu/MissionsPanel.h"
#include "scenes/menu/RewardChestPanel.h"
#include "scenes/menu/ShopPanel.h"
#include "scenes/menu/SpinPanel.h"

namespace crease {

namespace {

using ui::At;
using ui::Centered;
using ui::Indexed;
using ui::Layout;
using ui::PlaceUpright;
using ui::UprightAt;
namespace palette = ui::palette;

constexpr float kLoadingSpeed = 50;  // percent per second: two seconds of loading
constexpr float kCoinSpinSeconds = 1.5f;

constexpr Color kBadge = Color::Rgb(220, 50, 47);
constexpr Color kQuiet = palette::kSecondary;
// The chosen team's cell: a warm wash under a gold rim.
constexpr Color kChosenWash = Color::Rgb(255, 196, 37, 40);

// Every full panel: a dark strip along the top holds the back button (top left) and the title.
constexpr float kHeader = ui::style::kHeaderHeight;
// Buttons in the header are 96 high, so half of what remains goes above them and half below.
constexpr float kHeaderInset = (kHeader - 96) / 2;
constexpr float kTitleWidth = 1300;  // clear of the back button on either side
constexpr float kDockHeight = 180;   // the main menu's strip of side screens along the bottom
constexpr float kTeamFooter = 200;   // the team panels' strip with the choice and its confirmation

// Runs `shown` each time its object is shown.
class OnShow : public Component {
 public:
  std::function<void()> shown;
  void OnEnable() override {
    // The callback is assigned after AddComponent has returned, so an enable that comes earlier
    // finds it empty and must pass without a call.
    if (shown) {
      shown();
    }
  }
};

// Everything a panel builder needs.
struct Ctx {
  // The struct is a local of BuildMenuScene and holds references. Listeners run after it is gone,
  // so they capture a pointer to the menu itself and not the Ctx.
  Engine& engine;
  MenuController& menu;
  GameAssets& assets;
};

// A panel's root: a full-canvas backdrop named after the panel's kind, with its title. Hidden
// until the controller shows it.
GameObject* Panel(Ctx& c, GameObject* canvas, MenuPanels kind, std::string title) {
  GameObject* root = ui::PanelRoot(c.engine, canvas, ToString(kind));
  // An empty title creates no "Title" child. The main menu and the loading panel pass one; code
  // that looks up "Title" under a panel depends on a text having been given.
  if (!title.empty()) {
    Text* text =
        ui::MakeText(c.engine, root, "Title", At({0.5f, 1}, {0, -(kHeader - 110) / 2}, {kTitleWidth, 110}),
                     std::move(title), ui::style::kTitleText);
    ui::StyleTitle(*text);
  }
  // The root and its kind are registered as a pair, in the order in which the builders run.
  c.menu.menus.push_back({root, kind});
  return root;
}

// The caption ends up in a child named "Text", which several callers look up to move or recolour
// it.
Button* MakeButton(Ctx& c, GameObject* parent, std::string name, const Layout& layout, std::string label,
                   std::function<void()> onClick, Color color = palette::kButton, int fontSize = 40) {
  Button* b = ui::MakeButton(c.engine, parent, std::move(name), layout, std::move(label), color, fontSize);
  b->onClick.AddListener(std::move(onClick));
  return b;
}

// A button without the builder's label, for buttons that lay out their own children.
Button* BareButton(Ctx& c, GameObject* parent, std::string name, const Layout& layout, Color color) {
  Image* image = ui::MakeImage(c.engine, parent, std::move(name), layout, color);
  image->cornerRadius = 18;
  auto* button = image->gameObject()->AddComponent<Button>();
  // With no builder to do it, the graphic is set by hand. Code that recolours a button, such as
  // the overs chooser, goes through targetGraphic.
  button->targetGraphic = image;
  return button;
}

// A button that opens a panel by its kind.
Button* PanelButton(Ctx& c, GameObject* parent, std::string name, const Layout& layout, std::string label,
                    MenuPanels kind, Color color = palette::kButton, int fontSize = 40) {
  Button* b = ui::MakeButton(c.engine, parent, std::move(name), layout, std::move(label), color, fontSize);
  // The handler sits on the button's own object, so the pointer captured below belongs to the same
  // object as the listener that uses it. Type is read at the tap, not copied into the listener.
  auto* handler = b->gameObject()->AddComponent<MenuPanelButton>();
  handler->Type = kind;
  b->onClick.AddListener([handler] { handler->MenuClick(); });
  return b;
}

// Top left of a panel; Escape presses it in a window.
Button* BackButton(Ctx& c, GameObject* panel, MenuPanels to, std::string label = "BACK") {
  // BuildTeamPanel finds this button again by its name to give it an upright place, so the name is
  // part of the contract.
  return PanelButton(c, panel, "BackButton", At({0, 1}, {40, -kHeaderInset}, {240, 96}), std::move(label), to,
                     kQuiet, 36);
}

// A card behind a panel's content (drawn first, so under it).
Image* Card(Ctx& c, GameObject* panel, const Layout& layout) {
  return ui::MakeCard(c.engine, panel, "Card", layout);
}

// A picture that takes no taps.
Image* Icon(Ctx& c, GameObject* parent, std::string name, const Layout& layout, const Sprite* sprite) {
  Image* icon = ui::MakeImage(c.engine, parent, std::move(name), layout, Color::White(), sprite);
  icon->raycastTarget = false;
  return icon;
}

const Sprite* WalletIcon(std::string_view icon) {
  return Resources::Load(std::string(kIconsFolder) + std::string(icon));
}

// The equipment shop's picture: a bat leaning on a ball.
const Sprite* EquipmentSprite() {
  // Drawn once and then reused: the Add at the end stores the sprite under the folder "Ui/" and
  // the name "Equipment", which together are the key asked for here. The two must change together,
  // or the picture would be drawn again at every call.
  if (const Sprite* made = Resources::Load("Ui/Equipment")) {
    return made;
  }
  Canvas art(128, 128);
  const Pixel blade = ToPixel(Color::Rgb(236, 214, 160));
  const Pixel edge = ToPixel(Color::Rgb(170, 130, 70));
  const Pixel grip = ToPixel(Color::Rgb(40, 40, 48));
  const Pixel ball = ToPixel(Color::Rgb(200, 40, 40));
  const Pixel seam = ToPixel(Color::Rgb(250, 240, 220));
  // Later shapes cover earlier ones. The blade polygon lies within the edge polygon and leaves a
  // dark rim; it also covers the end of the grip. The ball comes after the bat, and the last disc,
  // of radius 14, restores the ball's colour inside the seam ring that runs from 14 to 17.
  art.FillCapsule({34, 20}, {58, 46}, 6, grip);
  art.FillPolygon({{50, 40}, {66, 28}, {112, 86}, {104, 104}, {88, 110}}, edge);
  art.FillPolygon({{54, 42}, {66, 33}, {108, 86}, {101, 100}, {90, 104}}, blade);
  art.FillDisc({40, 94}, 24, ball);
  art.FillRing({40, 94}, 14, 17, seam);
  art.FillDisc({40, 94}, 14, ball);
  return Resources::Add(art.ToSprite("Equipment", "Ui/"));
}

Text* Note(Ctx& c, GameObject* parent, std::string name, const Layout& layout, std::string text,
           int size = 40, Color color = palette::kText) {
  return ui::MakeText(c.engine, parent, std::move(name), layout, std::move(text), size,
                      TextAnchor::MiddleCenter, color);
}

// ------------------------------------------------------------------------------------------------
// Main menu: the three modes, the side screens, the wallet.

void BuildMainPanel(Ctx& c, GameObject* canvas, AlertFlags& alerts) {
  // The empty title leaves room for the larger one made below, which sits in the middle of the
  // canvas and not in the header.
  GameObject* p = Panel(c, canvas, MenuPanels::Menu, "");
  // The side screens' dock along the bottom has its own strip.
  ui::SetBackdrop(*p->GetComponent<Image>(), {kHeader, kDockHeight});
  Text* title = ui::MakeText(c.engine, p, "Title", Centered({0, 270}, {1200, 190}), "CREASE", 170);
  ui::StyleTitle(*title);
  title->gameObject()->GetComponent<Outline>()->effectDistance = 5;
  ui::MakeText(c.engine, p, "Tagline", Centered({0, 148}, {900, 56}), "DICE CRICKET", 40,
               TextAnchor::MiddleCenter, palette::kMuted)
      ->bold = true;
  MenuController* menu = &c.menu;

  // One table entry per mode button. The listener copies its entry, because the array is gone when
  // this function returns, and calls the mode's own controller method through the member pointer.
  struct ModeButton {
    const char* name;
    const char* label;
    int mode;
    int scene;
    void (MenuController::*choose)(int);
  };
  const ModeButton modes[] = {
      {"pslmode", kPslTitle, kPslMode, GameplaySceneOf(kPslMode), &MenuController::PslMode},
      {"Iplmode", kIplTitle, kIplMode, GameplaySceneOf(kIplMode), &MenuController::IplMode},
      {"quick_play", kQuickTitle, kQuickPlayMode, GameplaySceneOf(kQuickPlayMode),
       &MenuController::QuickPlay},
  };
  // The centres fall at 30, -110 and -250. At 116 high the buttons leave gaps of 24, and the
  // lowest ends at -308, above the dock's top edge at -540 + 180 = -360.
  float y = 30;
  for (const ModeButton& m : modes) {
    MakeButton(
        c, p, m.name, Centered({0, y}, {680, 116}), m.label,
        [menu, m] {
          menu->SwitchToSavedScene(m.scene);
          (menu->*m.choose)(m.mode);
        },
        palette::kButton, 48);
    y -= 140;
  }

  // Side screens along the bottom.
  struct Side {
    // The names are used again below: the alert badges are hung on the buttons found as
    // "TrophiesButton" and "CareerStatButton".
    const char* name;
    const char* label;
    MenuPanels kind;
  };
  const Side sides[] = {
      {"CareerStatButton", "CAREER", MenuPanels::CareerStat},
      {"TrophiesButton", "TROPHIES", MenuPanels::Trophies},
      {"MissionsButton", "MISSIONS", MenuPanels::Missions},
      {"SpinButton", "SPIN", MenuPanels::Spin},
      {"RewardChestButton", "REWARD", MenuPanels::RewardChest},
      {"InAppShopButton", "SHOP", MenuPanels::InAppShop},
  };
  const float step = 300;
  // Six buttons at a step of 300 are centred by starting two and a half steps to the left: -750,
  // -450, -150, 150, 450, 750. The 2.5 is (6 - 1) / 2 and has to follow the number of entries.
  float x = -step * 2.5f;
  for (const Side& s : sides) {
    // The height is the middle of the dock strip: -540 + 90 = -450.
    PanelButton(c, p, s.name, Centered({x, -540 + kDockHeight / 2}, {270, 110}), s.label, s.kind, kQuiet, 34);
    x += step;
  }
  // The wallet takes the corner from 40 to 500 units off the right edge, so an inset of 540 leaves
  // a gap of 40 between the two.
  PanelButton(c, p, "SettingButton", At({1, 1}, {-540, -kHeaderInset}, {260, 96}), "SETTINGS",
              MenuPanels::Setting, kQuiet, 34);
  PanelButton(c, p, "Exit", At({0, 1}, {40, -kHeaderInset}, {240, 96}), "QUIT", MenuPanels::quit, kQuiet, 34);

  // Alert badges: a trophy or a record waiting to be looked at.
  GameObject* trophies = p->Child("TrophiesButton");
  GameObject* career = p->Child("CareerStatButton");
  Image* trophyBadge =
      ui::MakeImage(c.engine, trophies, "TrophyBadge", At({1, 1}, {-6, -6}, {36, 36}), kBadge);
  // Half of the 36 unit side, which makes the square a disc. The badge takes no taps, so a tap on
  // it still reaches the button below.
  trophyBadge->cornerRadius = 18;
  trophyBadge->raycastTarget = false;
  trophyBadge->gameObject()->SetActive(false);
  Image* recordBadge = ui::MakeImage(c.engine, career, "RecordBadge", At({1, 1}, {-6, -6}, {36, 36}), kBadge);
  recordBadge->cornerRadius = 18;
  recordBadge->raycastTarget = false;
  recordBadge->gameObject()->SetActive(false);
  alerts.TrophyEvent.AddListener([o = trophyBadge->gameObject()] { o->SetActive(true); });
  alerts.RecordEvent.AddListener([o = recordBadge->gameObject()] { o->SetActive(true); });
  // Looking at the trophies clears their alert.
  trophies->GetComponent<Button>()->onClick.AddListener([o = trophyBadge->gameObject()] {
    // This listener joins the one that opens the panel, so a single tap does both. It hides the
    // badge for now, and deleting the stored flag below is what keeps the alert from being
    // remembered.
    o->SetActive(false);
    // Looked up at the time of the tap, since the component may not exist then; in that case just
    // the badge is hidden.
    if (AlertFlags::Instance != nullptr) {
      AlertFlags::Instance->DeleteData(prefkeys::kTrophyAlert);
    }
  });
  career->GetComponent<Button>()->onClick.AddListener(
      [o = recordBadge->gameObject()] { o->SetActive(false); });

  // The wallet, top right; a tap explains coins and gems.
  Button* wallet = PanelButton(c, p, "Wallet", At({1, 1}, {-40, -kHeaderInset}, {460, 96}), "",
                               MenuPanels::shopcurrency, palette::kCard);
  // Half the height of 96 gives the wallet round ends.
  wallet->targetGraphic->cornerRadius = 48;
  GameObject* w = wallet->gameObject();
  auto* rim = w->AddComponent<Outline>();
  rim->effectColor = palette::kCardEdge;
  rim->effectDistance = 3;
  const Sprite* coin = Resources::Load(std::string(kIconsFolder) + std::string(kCoinIcon));
  const Sprite* gem = Resources::Load(std::string(kIconsFolder) + std::string(kGemIcon));
  // Positions count from the left edge of a box 460 wide: the coin takes 26 to 86, its number 96
  // to 226, the gem 240 to 300 and its number 310 to 440. A wider number box would run into its
  // neighbour.
  ui::MakeImage(c.engine, w, "CoinIcon", At({0, 0.5f}, {26, 0}, {60, 60}), Color::White(), coin)
      ->raycastTarget = false;
  c.menu.coinsText = ui::MakeText(c.engine, w, "Coinstext", At({0, 0.5f}, {96, 0}, {130, 70}), "0", 40,
                                  TextAnchor::MiddleLeft);
  c.menu.coinsText->bold = true;
  ui::MakeImage(c.engine, w, "GemIcon", At({0, 0.5f}, {240, 0}, {60, 60}), Color::White(), gem)
      ->raycastTarget = false;
  c.menu.gemsText = ui::MakeText(c.engine, w, "Gemtext", At({0, 0.5f}, {310, 0}, {130, 70}), "0", 40,
                                 TextAnchor::MiddleLeft);
  c.menu.gemsText->bold = true;
}

// ------------------------------------------------------------------------------------------------
// A new season: name, then team.

void BuildNamePanel(Ctx& c, GameObject* canvas) {
  GameObject* p = Panel(c, canvas, MenuPanels::playername, "YOUR NAME");
  Card(c, p, Centered({0, -20}, {1200, 640}));
  Note(c, p, "Hint", Centered({0, 200}, {1100, 70}), "The name your batsman plays under this season", 40,
       palette::kMuted);
  Image* box = ui::MakeImage(c.engine, p, "playername", Centered({0, 70}, {900, 120}), palette::kTrack);
  box->cornerRadius = 20;
  auto* rim = box->gameObject()->AddComponent<Outline>();
  rim->effectColor = palette::kCardEdge;
  rim->effectDistance = 3;
  // The box serves as frame, while the field works on two texts laid over each other in it: the
  // typed name, and the placeholder that stands in while the name is empty.
  auto* field = box->gameObject()->AddComponent<InputField>();
  field->characterLimit = kMaxPlayerNameLength;
  field->textComponent = ui::MakeText(c.engine, box->gameObject(), "Text", Layout::Fill(), "", 52);
  field->placeholder = ui::MakeText(c.engine, box->gameObject(), "Placeholder", Layout::Fill(),
                                    "Type your name", 52, TextAnchor::MiddleCenter, palette::kMuted);
  // NEXT calls TakePlayerName without an argument, so the controller has to hold the field it
  // reads and the label for its warning.
  c.menu.nameField = field;
  c.menu.nameWarning =
      Note(c, p, "nameWarning", Centered({0, -50}, {1100, 70}), "", 40, Color::Rgb(255, 120, 110));
  MenuController* menu = &c.menu;
  MakeButton(
      c, p, "Playername_text", Centered({0, -200}, {480, 120}), "NEXT", [menu] { menu->TakePlayerName(); },
      palette::kButton, 48);
  BackButton(c, p, MenuPanels::Menu);
}

// Quick play's match length, left in the footer: 2, 5, 10 or 20 overs, the season's choice marked.
void BuildOversChooser(Ctx& c, GameObject* panel) {
  MenuController* menu = &c.menu;
  // The node gathers the caption and the buttons, so that upright the whole chooser can be moved
  // by placing this one object.
  GameObject* chooser =
      ui::Node(c.engine, panel, "OversChooser", At({0.5f, 0}, {-760, kTeamFooter / 2 - 40}, {400, 170}));
  Note(c, chooser, "Caption", At({0.5f, 1}, {0, 0}, {400, 50}), "OVERS", 34, palette::kMuted)->bold = true;
  std::vector<Button*> buttons;
  const int lengths[] = {2, 5, 10, 20};
  for (std::size_t i = 0; i < std::size(lengths); ++i) {
    const int overs = lengths[i];
    // Four buttons around the centre: -147, -49, 49 and 147. At 88 wide they leave gaps of 10 and
    // fill 382 of the node's 400. The 1.5 belongs to a count of four.
    const float x = (static_cast<float>(i) - 1.5f) * 98;
    Button* b = MakeButton(
        c, chooser, "Overs_" + std::to_string(overs), At({0.5f, 0}, {x, 10}, {88, 88}), std::to_string(overs),
        [menu, overs] { menu->SetQuickOvers(overs); }, palette::kSecondary, 40);
    buttons.push_back(b);
  }
  // The chosen length in the accent colour, the others quiet.
  auto mark = [menu, buttons, lengths] {
    // Read afresh at every run. Without mode data the value is 0, which matches no length, so all
    // four buttons stay quiet.
    const int chosen = menu->currentModeData != nullptr ? menu->currentModeData->QuickMode.GameOvers : 0;
    for (std::size_t i = 0; i < buttons.size(); ++i) {
      buttons[i]->targetGraphic->color = lengths[i] == chosen ? palette::kAccent : palette::kSecondary;
      if (GameObject* label = buttons[i]->gameObject()->Child("Text")) {
        label->GetComponent<Text>()->color = lengths[i] == chosen ? palette::kInk : palette::kText;
      }
    }
  };
  // The same function is stored in two events and in OnShow, and outlives this builder. That is
  // why it holds the button list and the lengths by value; a reference to either local would
  // dangle.
  menu->oversChanged.AddListener(mark);
  menu->teamChosen[0].AddListener(mark);
  // Shown with the panel: the slot's record is fetched by then.
  chooser->AddComponent<OnShow>()->shown = mark;
}

// One team-selection panel: a button per team of the mode in authored order, the chosen team's
// flag, and the confirmation that starts the season.
void BuildTeamPanel(Ctx& c, GameObject* canvas, MenuPanels kind, int mode, const char* title,
                    const char* field, std::vector<GameObject*>& buttons,
                    void (MenuController::*choose)(const std::string&)) {
  GameObject* p = Panel(c, canvas, kind, std::string(title) + ": CHOOSE YOUR TEAM");
  // The long title in one line between the back button and the edge.
  p->Child("Title")->GetComponent<Text>()->fontSize = 60;
  // The choice and its confirmation sit in a strip along the bottom.
  ui::SetBackdrop(*p->GetComponent<Image>(), {kHeader, kTeamFooter});
  // Without content the list is empty: the panel is still built, with its header and footer but no
  // cells.
  const std::vector<std::string> teams =
      c.assets.content != nullptr ? c.assets.content->ModeTeams(mode) : std::vector<std::string>{};
  // More than six teams take five columns, five or six take three, and fewer take two. The row
  // count rounds up: eight teams in five columns give (8 + 4) / 5 = 2 rows.
  const std::size_t columns = teams.size() > 6 ? 5 : teams.size() > 4 ? 3 : 2;
  const std::size_t rowCount = columns > 0 ? (teams.size() + columns - 1) / columns : 0;
  const float cellW = 340;
  const float cellH = 220;
  const float stride = cellH + 24;
  // The grid centred in the band between the header and the footer.
  const float middle = (kTeamFooter - kHeader) / 2;
  // Upright: a taller header (the way back above the title) and footer (the overs above the
  // choice), the grid in at most three columns between them.
  const float uprightHeader = kHeader + 110;
  // Quick play needs 150 more for the overs chooser. Upright that stands 170 above the bottom edge
  // and is 170 high, so it ends at 340, inside the footer of 350.
  const float uprightFooter = mode == kQuickPlayMode ? kTeamFooter + 150 : kTeamFooter;
  const std::size_t uprightColumns = std::min<std::size_t>(columns, 3);
  // The rows are counted again for the narrower grid: eight teams that took two rows of five now
  // take (8 + 2) / 3 = 3 rows.
  const std::size_t uprightRows =
      uprightColumns > 0 ? (teams.size() + uprightColumns - 1) / uprightColumns : 0;
  const float uprightMiddle = (uprightFooter - uprightHeader) / 2;
  MenuController* menu = &c.menu;
  // The vector belongs to the controller and outlives this call, so it is emptied before the new
  // cells are added in the order of the teams.
  buttons.clear();
  for (std::size_t i = 0; i < teams.size(); ++i) {
    const std::size_t row = i / columns;
    const std::size_t col = i % columns;
    // Columns are spread evenly around the centre: five give -680, -340, 0, 340 and 680. A last
    // row that is not full keeps the same columns and so starts at the left.
    const float x = (static_cast<float>(col) - (static_cast<float>(columns) - 1) / 2) * cellW;
    // The top row lies half the grid's extent above the middle, and later rows go down by one
    // stride of 244. Two rows stand at 122 above and 122 below the middle.
    const float y =
        middle + (static_cast<float>(rowCount) - 1) / 2 * stride - static_cast<float>(row) * stride;
    const std::string team = teams[i];
    Button* b = BareButton(c, p, Indexed(field, i), Centered({x, y}, {cellW - 24, cellH}), palette::kCard);
    {
      const std::size_t uprightRow = i / uprightColumns;
      const float ux =
          (static_cast<float>(i % uprightColumns) - (static_cast<float>(uprightColumns) - 1) / 2) * cellW;
      const float uy = uprightMiddle + (static_cast<float>(uprightRows) - 1) / 2 * stride -
                       static_cast<float>(uprightRow) * stride;
      ui::PlaceUpright(b->gameObject(), Centered({ux, uy}, {cellW - 24, cellH}));
    }
    // The name is copied into the listener, because the list of teams is a local. The member
    // pointer decides which mode's choice the tap sets.
    b->onClick.AddListener([menu, choose, team] { (menu->*choose)(team); });
    GameObject* o = b->gameObject();
    // First child: the check mark, a gold rim round the whole cell.
    Image* check =
        ui::MakeImage(c.engine, o, "Check", {{0, 0}, {1, 1}, {}, {12, 12}, {0.5f, 0.5f}}, kChosenWash);
    // The mark stretches over the cell and is 12 larger in both directions, so 6 on each side.
    // Adding 6 to the radius keeps its corners parallel to the cell's.
    check->cornerRadius = ui::style::kButtonRadius + 6;
    check->raycastTarget = false;
    auto* ring = check->gameObject()->AddComponent<Outline>();
    ring->effectColor = palette::kAccent;
    ring->effectDistance = 6;
    check->gameObject()->SetActive(false);
    Image* flag = ui::MakeImage(c.engine, o, "Flag", Centered({0, 30}, {168, 112}), Color::White());
    flag->raycastTarget = false;
    c.assets.teamsFlagFetch.ShowFlag(flag, team);
    ui::MakeText(c.engine, o, "TeamName", At({0.5f, 0}, {0, 18}, {cellW - 48, 50}), team, 32)->singleLine =
        true;
    buttons.push_back(o);
  }

  // The chosen team's flag, copied from its button when a team is chosen.
  Image* selected = ui::MakeImage(c.engine, p, "SelectedFlag",
                                  At({0.5f, 0}, {-380, kTeamFooter / 2 - 56}, {168, 112}), Color::White());
  // The component is given its destination here. Its source, TargetTeamFlag, is not known until a
  // team is chosen and is set by the listener at the end of this function.
  auto* copy = selected->gameObject()->AddComponent<FetchTeamFlag>();
  copy->CurrentTeamFlag = selected;
  selected->gameObject()->SetActive(false);

  Button* confirm = MakeButton(
      c, p, "Confirm_GameEdition", At({0.5f, 0}, {80, kTeamFooter / 2 - 60}, {560, 120}), "START SEASON",
      [menu] {
        // The slot is read after the confirmation, so the test sees the state that the call
        // leaves. The toss opens when the two edition numbers differ; with equal numbers or no
        // slot the player stays on this panel.
        menu->ConfirmEdition();
        const GameData* slot = menu->CurrentSlot();
        if (slot != nullptr && slot->GameEdition != slot->Completed_edition) {
          menu->LoadPanels(MenuPanels::TossSelection);
        }
      },
      palette::kButton, 44);
  // Starts locked. The listener below calls RefreshConfirm once a team has been chosen on this
  // panel.
  confirm->interactable = false;
  BackButton(c, p, MenuPanels::playername);
  if (mode == kQuickPlayMode) {
    BuildOversChooser(c, p);
  }
  ui::PlaceUpright(p, Layout::Fill());
  p->GetComponent<RectTransform>()->fitsLandscape = false;
  // The upright backdrop needs a sprite of its own, because its strips have other heights: the
  // header is 110 taller, and in quick play the footer is 150 taller.
  p->GetComponent<Image>()->portraitSprite = ui::BackdropSprite(
      {uprightHeader, uprightFooter, {}, false, {kPortraitCanvasWidth, kPortraitCanvasLeastHeight}});
  ui::PlaceUpright(p->Child("Title"), At({0.5f, 1}, {0, -(kHeaderInset + 96 + 10)}, {1040, 100}));
  ui::PlaceUpright(p->Child("BackButton"), At({0, 1}, {40, -kHeaderInset}, {240, 96}));
  ui::PlaceUpright(p->Child("OversChooser"), At({0.5f, 0}, {0, kTeamFooter - 30}, {400, 170}));
  ui::PlaceUpright(selected->gameObject(), At({0.5f, 0}, {-380, kTeamFooter / 2 - 56}, {168, 112}));
  ui::PlaceUpright(confirm->gameObject(), At({0.5f, 0}, {80, kTeamFooter / 2 - 60}, {560, 120}));

  // Once a team is chosen on this panel: its flag beside the confirmation, which becomes usable.
  menu->teamChosen[0].AddListener([menu, p, copy, &buttons] {
    // All three team panels listen to the same event. Without this test a choice on one of them
    // would also change the flags of the other two.
    if (menu->currentMenu == nullptr || menu->currentMenu->root != p) {
      return;
    }
    const GameData* slot = menu->CurrentSlot();
    // The list is captured by reference, which holds because the vector is a member of the
    // controller and not a local. The chosen cell is found by comparing its visible label with the
    // slot's team, so the label must stay the exact team name.
    for (GameObject* o : buttons) {
      GameObject* label = o->Child("TeamName");
      if (slot != nullptr && label != nullptr && label->GetComponent<Text>()->text == slot->MyTeam) {
        copy->TargetTeamFlag = o->Child("Flag")->GetComponent<Image>();
      }
    }
    // Switching off first turns the next line into a fresh enable even when a flag is already
    // showing, so a second choice replaces the first one's picture.
    copy->gameObject()->SetActive(false);
    copy->gameObject()->SetActive(true);
    menu->RefreshConfirm();
  });
}

// ------------------------------------------------------------------------------------------------
// The toss before the gameplay scene, and the loading panel after it.

void BuildTossPanel(Ctx& c, GameObject* canvas) {
  GameObject* p = Panel(c, canvas, MenuPanels::TossSelection, "TOSS");
  // Added first: its OnEnable resets the panel before anything under it is shown.
  auto* toss = p->AddComponent<TossController>();
  toss->season = &Assets().currentModeData.gameData;
  // The toss does not load the match itself: its result opens the loading panel, which takes over
  // from there.
  toss->Decided.AddListener([menu = &c.menu] { menu->LoadPanels(MenuPanels::Loading); });
  // One shared record links the parts of the toss: the controller, the coin and the four choice
  // buttons are all given this same object.
  TossData* data = &TossDataAsset();
  toss->tossData = data;
  Card(c, p, Centered({0, -40}, {1240, 720}));
  toss->statusText = Note(c, p, "statustext", Centered({0, 250}, {1100, 90}), "", 56, palette::kAccent);
  toss->statusText->bold = true;

  // The spinning coin: its clip's end event "Toss_Event" reaches CoinAnimationEnded; the flip is a
  // tween on its width.
  Image* spinning =
      ui::TossCoin(c.engine, p, Centered({0, 50}, {260, 260}), "Spin", kCoinSpinSeconds, *toss, *data);
  // The coin seems to turn because its width shrinks to a tenth and grows back while its height
  // stays. With Yoyo and endless loops the tween runs on until the coin is hidden.
  auto* flip = spinning->gameObject()->AddComponent<Tween>();
  flip->SetScale({1, 1, 1}, {0.1f, 1, 1});
  // One leg takes 0.15 seconds, so a spin of 1.5 seconds covers ten legs, or five full turns there
  // and back, and ends near full width.
  flip->duration = 0.15;
  flip->loops = -1;
  flip->loopType = LoopType::Yoyo;
  flip->autoPlay = true;
  // The fallen coin lies over the spinning one until the spinning one is hidden.
  toss->HeadPng = ui::CoinFace(c.engine, p, "HeadPng", "HEAD", Centered({0, 50}, {260, 260}));
  toss->TailPng = ui::CoinFace(c.engine, p, "TailPng", "TAIL", Centered({0, 50}, {260, 260}));

  const Sprite* coin = ui::CoinSprite();
  // Everything that belongs to the time before the call hangs under this node: the resting coin,
  // the prompt, both call buttons and the way back. Hiding the one node removes them together.
  GameObject* headTail = ui::Node(c.engine, p, "HeadTail", Layout::Fill());
  // The coin waits on the card until it is called.
  Icon(c, headTail, "RestingCoin", Centered({0, 50}, {260, 260}), coin);
  Note(c, headTail, "Call", Centered({0, -150}, {1000, 70}), "Call the coin", 44, palette::kMuted);
  // Captures by reference, which is fine because the helper is used just below and is not stored.
  // A call button carries a side and leaves the election at none; the elect helper further down
  // does the reverse.
  auto call = [&](const char* name, const char* label, float x, TossType side) {
    ui::TossButton(c.engine, headTail, name, label, Centered({x, -290}, {360, 120}), side, UserElect::none,
                   *data);
  };
  call("HeadButton", "HEAD", -220, TossType::Head);
  call("TailButton", "TAIL", 220, TossType::Tail);
  // Leaving is possible until the coin is called; after that the toss runs to its end.
  BackButton(c, headTail, MenuPanels::Menu);
  toss->HeadTail = headTail;

  // Shares the places of the call buttons, at -220 and 220, so the two groups must not be visible
  // together. This one therefore starts hidden, and the controller gets both nodes to switch
  // between them.
  GameObject* won = ui::Node(c.engine, p, "Tosswon", Layout::Fill());
  auto elect = [&](const char* name, const char* label, float x, UserElect choice) {
    ui::TossButton(c.engine, won, name, label, Centered({x, -290}, {360, 120}), TossType::none, choice,
                   *data);
  };
  elect("BatButton", "BAT", -220, UserElect::Bat);
  elect("BowlButton", "BOWL", 220, UserElect::Bowl);
  won->SetActive(false);
  toss->TossWon = won;
}

void BuildLoadingPanel(Ctx& c, GameObject* canvas) {
  GameObject* p = Panel(c, canvas, MenuPanels::Loading, "");
  ui::SetBackdrop(*p->GetComponent<Image>(), {0, 0});
  // The component receives the match data and the flag source here, and the images and names it
  // has to fill as they are created below.
  auto* flags = p->AddComponent<LoadingFlags>();
  flags->currentModeData = &c.assets.currentModeData;
  flags->teamFlags = &c.assets.teamsFlagFetch;
  // The match-up: each side on its own card, the VS badge between them.
  ui::MakeCard(c.engine, p, "MyTeamCard", Centered({-440, 110}, {600, 420}));
  ui::MakeCard(c.engine, p, "VsTeamCard", Centered({440, 110}, {600, 420}));
  flags->MyTeam = ui::MakeImage(c.engine, p, "MyTeam", Centered({-440, 170}, {288, 192}), Color::White());
  flags->VsTeam = ui::MakeImage(c.engine, p, "VsTeam", Centered({440, 170}, {288, 192}), Color::White());
  for (Image* flag : {flags->MyTeam, flags->VsTeam}) {
    auto* rim = flag->gameObject()->AddComponent<Outline>();
    rim->effectColor = Color::Rgb(0, 0, 0, 120);
    rim->effectDistance = 4;
  }
  flags->MyTeamName = Note(c, p, "MyTeamName", Centered({-440, -10}, {540, 70}), "", 44);
  flags->VsTeamName = Note(c, p, "VsTeamName", Centered({440, -10}, {540, 70}), "", 44);
  flags->MyTeamName->bold = true;
  flags->VsTeamName->bold = true;
  flags->MyTeamName->singleLine = true;
  flags->VsTeamName->singleLine = true;
  Image* badge = ui::MakeImage(c.engine, p, "VersusBadge", Centered({0, 110}, {170, 170}), palette::kAccent);
  badge->cornerRadius = 85;
  badge->raycastTarget = false;
  Note(c, p, "Versus", Centered({0, 110}, {150, 120}), "VS", 72, palette::kInk)->bold = true;

  auto* loading = p->AddComponent<Loading>();
  loading->speed = kLoadingSpeed;
  Image* track = ui::MakeImage(c.engine, p, "LoadingTrack", Centered({0, -280}, {1100, 40}), palette::kTrack);
  track->cornerRadius = 20;
  auto* rim = track->gameObject()->AddComponent<Outline>();
  rim->effectColor = palette::kCardEdge;
  rim->effectDistance = 3;
  // The bar is a child of the track and fills it completely; progress shows as the share of the
  // image that is drawn, from the left or right edge, and not as a change of size. It starts at 0
  // to match the "0%" text.
  Image* bar = ui::MakeImage(c.engine, track->gameObject(), "loadingbar", Layout::Fill(), palette::kAccent);
  bar->fillMethod = Image::FillMethod::Horizontal;
  bar->cornerRadius = 20;
  bar->SetFillAmount(0);
  loading->loadingBar = bar->gameObject();
  loading->loadingText =
      Note(c, p, "loading_text", Centered({0, -360}, {600, 70}), "0%", 44, palette::kAccent);
  loading->loadingText->bold = true;
  Note(c, p, "LoadingCaption", Centered({0, -200}, {600, 70}), "LOADING", 40, palette::kMuted)->bold = true;

  // Upright: the two sides one above the other, the VS badge between them, the bar under them.
  ui::StandUpright(p, {0, 0});
  // Objects are found again by name, so a name changed above must change here too. The cards, 400
  // high, cover 760 to 360 and 120 to -280; the badge of 170 is centred at 240 in the gap between
  // them.
  struct Place {
    const char* name;
    Layout layout;
  };
  const Place upright[] = {
      {"MyTeamCard", Centered({0, 560}, {900, 400})},     {"MyTeam", Centered({0, 610}, {288, 192})},
      {"MyTeamName", Centered({0, 430}, {800, 70})},      {"VersusBadge", Centered({0, 240}, {170, 170})},
      {"Versus", Centered({0, 240}, {150, 120})},         {"VsTeamCard", Centered({0, -80}, {900, 400})},
      {"VsTeam", Centered({0, -30}, {288, 192})},         {"VsTeamName", Centered({0, -210}, {800, 70})},
      {"LoadingCaption", Centered({0, -380}, {600, 70})}, {"LoadingTrack", Centered({0, -460}, {960, 40})},
      {"loading_text", Centered({0, -540}, {600, 70})},
  };
  for (const Place& place : upright) {
    PlaceUpright(p->Child(place.name), place.layout);
  }
}

// ------------------------------------------------------------------------------------------------
// Records and side screens.

void BuildTrophiesPanel(Ctx& c, GameObject* canvas) {
  GameObject* p = Panel(c, canvas, MenuPanels::Trophies, "TROPHIES");
  auto* screen = p->AddComponent<Trophies>();
  screen->currentModeData = &c.assets.currentModeData;
  // Finals won in each mode.
  struct Count {
    // The last field is the address of a Text pointer inside the Trophies component, so the loop
    // can store each new label straight into its member.
    const char* name;
    const char* caption;
    float x;
    Text** label;
  };
  const Count counts[] = {
      {"Psl", kPslTitle, -500, &screen->Psl},
      {"Ipl", kIplTitle, 0, &screen->Ipl},
      {"Quick", kQuickTitle, 500, &screen->Quick},
  };
  for (const Count& k : counts) {
    Image* box = ui::MakeCard(c.engine, p, std::string(k.name) + "Box", Centered({k.x, 275}, {440, 150}));
    Text* caption = Note(c, box->gameObject(), "Caption", At({0.5f, 1}, {0, -14}, {400, 46}), k.caption, 32,
                         palette::kMuted);
    caption->bold = true;
    *k.label =
        Note(c, box->gameObject(), k.name, At({0.5f, 0}, {0, 12}, {400, 76}), "0", 64, palette::kAccent);
    (*k.label)->bold = true;
    // Upright: the three side by side across the width.
    PlaceUpright(box->gameObject(), UprightAt(k.x * 0.7f, 290, {330, 170}));
    PlaceUpright(caption->gameObject(), At({0.5f, 1}, {0, -16}, {300, 46}));
    PlaceUpright((*k.label)->gameObject(), At({0.5f, 0}, {0, 16}, {300, 80}));
  }

  // Trophies per team, one list per league; the tabs switch between them.
  const GameContent* content = c.assets.content;
  struct League {
    const char* tab;
    const char* label;
    const char* list;
    const char* league;
    int mode;
  };
  const League leagues[] = {
      {"PslTab", kPslTitle, "PslTeams", "Psl", kPslMode},
      {"IplTab", kIplTitle, "IplTeams", "Ipl", kIplMode},
  };
  std::vector<GameObject*> lists;
  std::vector<UpdateTrophiesRecord*> updaters;
  // Both lists are built completely and lie in the same place; a tab shows one and hides the
  // other. The updater of a list sits on the list object itself.
  for (std::size_t i = 0; i < std::size(leagues); ++i) {
    const League& l = leagues[i];
    GameObject* list = ui::Node(c.engine, p, l.list, Centered({0, -180}, {1600, 560}));
    auto* rows = list->AddComponent<UpdateTrophiesRecord>();
    rows->trophyRecords = &c.assets.trophyRecords;
    const std::vector<std::string> teams =
        content != nullptr ? content->ModeTeams(l.mode) : std::vector<std::string>{};
    // Upright: one team a line, across the width.
    constexpr float kUprightRow = 110;
    // The height follows the number of teams: six give 6 * 110 = 660. With no teams the list keeps
    // the height of one line instead of shrinking to zero.
    PlaceUpright(
        list,
        UprightAt(0, 540, {1040, static_cast<float>(std::max<std::size_t>(teams.size(), 1)) * kUprightRow},
                  {0.5f, 1}));
    for (std::size_t t = 0; t < teams.size(); ++t) {
      // Two columns filled line by line: even indices go left, odd ones right, and t / 2 drops the
      // remainder to give the line. Index 5 lands at the right, at 215 - 2 * 100 = 15.
      const float x = t % 2 == 0 ? -400.0f : 400.0f;
      const float y = 215 - static_cast<float>(t / 2) * 100;
      Image* row = ui::MakeImage(c.engine, list, Indexed("trophiestextdata", t), Centered({x, y}, {760, 86}),
                                 palette::kRow);
      row->cornerRadius = ui::style::kRowRadius;
      PlaceUpright(row->gameObject(), At({0.5f, 1}, {0, -kUprightRow * static_cast<float>(t)}, {1040, 96}));
      Image* flag = ui::MakeImage(c.engine, row->gameObject(), "Flag", At({0, 0.5f}, {24, 0}, {90, 60}),
                                  Color::White());
      c.assets.teamsFlagFetch.ShowFlag(flag, teams[t]);
      ui::MakeText(c.engine, row->gameObject(), "TeamName", At({0, 0.5f}, {140, 0}, {470, 60}), teams[t], 36,
                   TextAnchor::MiddleLeft)
          ->singleLine = true;
      Text* count = ui::MakeText(c.engine, row->gameObject(), "TeamText", At({1, 0.5f}, {-30, 0}, {100, 60}),
                                 "0", 44, TextAnchor::MiddleRight, palette::kAccent);
      count->bold = true;
      // The number label is stored with the name of its team, which is what ties a line to its
      // team once this loop has ended.
      rows->trophiesTextData.push_back({count, teams[t]});
    }
    lists.push_back(list);
    updaters.push_back(rows);
    // The first list stays visible, matching the HighlightTab(0) call at the end.
    if (i > 0) {
      list->SetActive(false);
    }
  }
  // The tabs need a loop of their own. Each listener copies the vector of lists, and a copy taken
  // during the first loop would lack the lists not yet built.
  for (std::size_t i = 0; i < std::size(leagues); ++i) {
    const League& l = leagues[i];
    const float x = i == 0 ? -230.0f : 230.0f;
    Button* tab = BareButton(c, p, l.tab, Centered({x, 130}, {420, 76}), palette::kSecondary);
    // Scales the landscape offset of 230 to 250, keeping its sign, so the tabs stand at -250 and
    // 250. At 480 wide they leave a gap of 20.
    PlaceUpright(tab->gameObject(), UprightAt(x * 250 / 230, 450, {480, 100}));
    Text* tapLabel =
        ui::MakeText(c.engine, tab->gameObject(), Indexed("TextTap", i), Layout::Fill(), l.label, 34);
    tapLabel->bold = true;
    screen->tabLabels.push_back(tapLabel);
    const int index = static_cast<int>(i);
    const std::string league = l.league;
    // The highlight and the visible list change first, and then the updater of the chosen list is
    // asked for its league's numbers. The rows pointer is this tab's own updater, picked by the
    // same index.
    tab->onClick.AddListener([screen, index, lists, rows = updaters[i], league] {
      screen->HighlightTab(index);
      for (std::size_t k = 0; k < lists.size(); ++k) {
        lists[k]->SetActive(static_cast<int>(k) == index);
      }
      rows->ShowTeamsTrophies(league);
    });
  }
  screen->HighlightTab(0);
  BackButton(c, p, MenuPanels::Menu);
  ui::StandUpright(p);
}

// A panel whose screen is built by its own builder under the panel's root.
GameObject* SideScreen(Ctx& c, GameObject* canvas, MenuPanels kind, std::string title,
                       GameObject* (*build)(Engine&, GameObject*)) {
  // The passed builder hangs its content under the root made here. Its returned object is not
  // needed, and StandUpright comes last, when the children are in place.
  GameObject* p = Panel(c, canvas, kind, std::move(title));
  BackButton(c, p, MenuPanels::Menu);
  build(c.engine, p);
  ui::StandUpright(p);
  return p;
}

// The chest pays a prize the wheel left waiting. Opened over the wheel it closes back to it;
// opened from the menu, collecting would leave nothing on screen, so the menu comes back.
void BuildRewardChest(Ctx& c, GameObject* canvas) {
  GameObject* p = SideScreen(c, canvas, MenuPanels::RewardChest, "REWARD CHEST", &BuildRewardChestPanel);
  MenuController* menu = &c.menu;
  // The button was made by the chest's own builder one level down, so it is searched for by name.
  // If it is not found, no listener is added.
  if (GameObject* collect = p->Find("*/Collectbutton")) {
    collect->GetComponent<Button>()->onClick.AddListener([menu] {
      // Over the wheel, the controller's current panel is still active and nothing more is needed.
      // An inactive root means the chest was opened from the menu, and RetryConnection brings a
      // panel back.
      if (menu->currentMenu != nullptr && !menu->currentMenu->root->activeSelf()) {
        menu->RetryConnection();
      }
    });
  }
}

void BuildShopHubPanel(Ctx& c, GameObject* canvas) {
  GameObject* p = Panel(c, canvas, MenuPanels::InAppShop, "SHOP");
  Button* store = PanelButton(c, p, "StoreButton", Centered({-330, -20}, {580, 340}), "EQUIPMENT",
                              MenuPanels::Store, palette::kButton, 44);
  Button* currency = PanelButton(c, p, "shopcurrencyButton", Centered({330, -20}, {580, 340}),
                                 "COINS AND GEMS", MenuPanels::shopcurrency, palette::kButton, 44);
  // Each tile: its picture above, its name along the bottom.
  for (Button* tile : {store, currency}) {
    // The label is stretched over its tile, so a negative size shrinks it: 580 by 340 becomes 540
    // by 100. Moved down by 110 it covers -60 to -160, below the picture, which ends at -40.
    auto* label = tile->gameObject()->Child("Text")->GetComponent<RectTransform>();
    label->anchoredPosition = {0, -110};
    label->sizeDelta = {-40, -240};
  }
  Icon(c, store->gameObject(), "EquipmentIcon", Centered({0, 50}, {180, 180}), EquipmentSprite());
  Icon(c, currency->gameObject(), "CoinIcon", Centered({-70, 50}, {150, 150}), WalletIcon(kCoinIcon));
  Icon(c, currency->gameObject(), "GemIcon", Centered({80, 50}, {130, 130}), WalletIcon(kGemIcon));
  BackButton(c, p, MenuPanels::Menu);
  // Upright: the two tiles one above the other, each the width of the screen.
  ui::StandUpright(p);
  PlaceUpright(store->gameObject(), Centered({0, 200}, {1000, 340}));
  PlaceUpright(currency->gameObject(), Centered({0, -200}, {1000, 340}));
}

void BuildCurrencyPanel(Ctx& c, GameObject* canvas) {
  GameObject* p = Panel(c, canvas, MenuPanels::shopcurrency, "COINS AND GEMS");
  Image* card = Card(c, p, Centered({0, 170}, {1560, 380}));
  // A line per way to earn or spend, each with its picture; upright, each line takes two rows.
  struct Line {
    // A line carries its own icon size, so the three pictures can differ in size while their
    // centres stay in one column.
    const char* icon;
    const Sprite* sprite;
    float size;
    const char* name;
    const char* says;
    Color colour;
  };
  const Line lines[] = {
      {"CoinIcon", WalletIcon(kCoinIcon), 72, "Coins",
       "Coins: 150 for every league match won, 300 with a rewarded video", palette::kText},
      {"GemIcon", WalletIcon(kGemIcon), 64, "Gems", "Gems: 50 for every season won", palette::kText},
      {"EquipmentIcon", EquipmentSprite(), 80, "Spend", "Spend coins on bats and balls in the equipment shop",
       palette::kMuted},
  };
  for (std::size_t k = 0; k < std::size(lines); ++k) {
    const Line& l = lines[k];
    // The lines stand at 270, 170 and 70, within the card's span from 360 to -20. Upright they
    // stand at 590, 380 and 170, on a card that reaches from 700 to 60.
    const float y = 270 - 100 * static_cast<float>(k);
    const float uprightY = 590 - 210 * static_cast<float>(k);
    Image* icon = Icon(c, p, l.icon, Centered({-660, y}, {l.size, l.size}), l.sprite);
    Text* text = Note(c, p, l.name, Centered({60, y}, {1300, 70}), l.says, 40, l.colour);
    text->alignment = TextAnchor::MiddleLeft;
    PlaceUpright(icon->gameObject(), Centered({-440, uprightY}, {l.size, l.size}));
    PlaceUpright(text->gameObject(), Centered({70, uprightY}, {860, 150}));
  }
  PlaceUpright(card->gameObject(), Centered({0, 380}, {1040, 640}));
  struct Way {
    const char* name;
    const char* label;
    MenuPanels kind;
  };
  const Way ways[] = {{"SpinButton", "SPIN", MenuPanels::Spin},
                      {"RewardChestButton", "REWARD", MenuPanels::RewardChest},
                      {"StoreButton", "EQUIPMENT", MenuPanels::Store}};
  // Side by side in landscape, at -460, 0 and 460; upright one below the other at -110, -280 and
  // -450, where a height of 140 leaves gaps of 30.
  for (std::size_t k = 0; k < std::size(ways); ++k) {
    Button* b =
        PanelButton(c, p, ways[k].name, Centered({(static_cast<float>(k) - 1) * 460, -200}, {400, 120}),
                    ways[k].label, ways[k].kind);
    PlaceUpright(b->gameObject(), Centered({0, -110 - 170 * static_cast<float>(k)}, {860, 140}));
  }
  BackButton(c, p, MenuPanels::Menu);
  ui::StandUpright(p);
}

// ------------------------------------------------------------------------------------------------
// Settings, quitting and the network.

void BuildSettingPanel(Ctx& c, GameObject* canvas) {
  GameObject* p = Panel(c, canvas, MenuPanels::Setting, "SETTINGS");
  Image* card = Card(c, p, Centered({0, -40}, {900, 760}));
  MenuController* menu = &c.menu;
  // The volume is read at the tap and not when the button is built: silence passes true and
  // audible sound passes false, so the tap asks for the opposite of the present state.
  Button* sound = MakeButton(c, p, "Sound_Toggle", Centered({0, 200}, {700, 120}), "SOUND",
                             [menu] { menu->ToggleSound(AudioListener::volume() <= 0); });
  // The caption keeps left of the state; its box ends before the state's begins.
  auto* label = sound->gameObject()->Child("Text")->GetComponent<RectTransform>();
  // On a button 700 wide the caption shrinks to 300 and covers -230 to 70, while the state text
  // covers 80 to 240. Upright, at 860 wide, the caption ends at 150 and the state begins at 160,
  // so the gap of 10 remains.
  label->anchoredPosition = {-80, 0};
  label->sizeDelta = {-400, 0};
  c.menu.soundText =
      ui::MakeText(c.engine, sound->gameObject(), "soundtext", At({1, 0.5f}, {-110, 0}, {160, 80}), "ON", 44,
                   TextAnchor::MiddleCenter, palette::kAccent);
  c.menu.soundText->bold = true;
  Button* privacy = MakeButton(
      c, p, "PrivacyPolicy", Centered({0, 40}, {700, 120}), "PRIVACY POLICY",
      [menu] { menu->OpenLinks(kPrivacyPolicyLink); }, kQuiet);
  Button* games = MakeButton(
      c, p, "MoreGames", Centered({0, -120}, {700, 120}), "MORE GAMES",
      [menu] { menu->GameLink(kMoreGamesLink); }, kQuiet);
  Button* connection = PanelButton(c, p, "ConnectionButton", Centered({0, -280}, {700, 120}), "CONNECTION",
                                   MenuPanels::nointernet, kQuiet);
  BackButton(c, p, MenuPanels::Menu);
  // Upright: the card across the width, its buttons thumb-sized.
  ui::StandUpright(p);
  PlaceUpright(card->gameObject(), Centered({0, -20}, {1000, 860}));
  // The four buttons stand at 270, 90, -90 and -270. At 140 high they leave gaps of 40 and stay
  // inside the card, which reaches from 410 to -450.
  float y = 270;
  for (Button* b : {sound, privacy, games, connection}) {
    PlaceUpright(b->gameObject(), Centered({0, y}, {860, 140}));
    y -= 180;
  }
}

void BuildQuitPanel(Ctx& c, GameObject* canvas) {
  GameObject* p = Panel(c, canvas, MenuPanels::quit, "QUIT");
  Image* card = Card(c, p, Centered({0, 0}, {1120, 520}));
  Text* question = Note(c, p, "Question", Centered({0, 110}, {1000, 80}), "Leave the game?", 56);
  question->bold = true;
  MenuController* menu = &c.menu;
  Button* quit = MakeButton(
      c, p, "QuitGame", Centered({-260, -100}, {440, 120}), "QUIT", [menu] { menu->QuitGame(); },
      palette::kDanger, 48);
  // Staying goes back to the menu, or to the network panel when there is no network.
  Button* stay = MakeButton(
      c, p, "BackButton", Centered({260, -100}, {440, 120}), "STAY", [menu] { menu->RetryConnection(); },
      palette::kButton, 48);
  ui::StandUpright(p);
  PlaceUpright(card->gameObject(), Centered({0, 0}, {1040, 560}));
  PlaceUpright(question->gameObject(), Centered({0, 140}, {960, 90}));
  // Centres at -250 and 250 with a width of 470 leave 30 between the buttons, and their outer
  // edges at 485 stay inside the card's 520.
  PlaceUpright(quit->gameObject(), Centered({-250, -90}, {470, 140}));
  PlaceUpright(stay->gameObject(), Centered({250, -90}, {470, 140}));
}

void BuildNoInternetPanel(Ctx& c, GameObject* canvas) {
  GameObject* p = Panel(c, canvas, MenuPanels::NoInternet, "NO INTERNET");
  Image* card = Card(c, p, Centered({0, 0}, {1200, 560}));
  Text* message = Note(c, p, "Message", Centered({0, 140}, {1100, 80}), "No internet connection", 56);
  message->bold = true;
  Text* hint = Note(c, p, "Hint", Centered({0, 50}, {1100, 70}),
                    "Check your connection and try again, or play on: only the ads need a network.", 40,
                    palette::kMuted);
  MenuController* menu = &c.menu;
  Button* retry = MakeButton(
      c, p, "RetryConnection", Centered({-270, -140}, {480, 120}), "RETRY",
      [menu] { menu->RetryConnection(); }, palette::kButton, 48);
  Button* offline = MakeButton(
      c, p, "PlayOffline", Centered({270, -140}, {480, 120}), "PLAY OFFLINE", [menu] { menu->PlayOffline(); },
      palette::kButton, 48);
  // Takes the corner where other panels have their way back. The quit panel's STAY calls
  // RetryConnection, so it checks the network again instead of returning here blindly.
  PanelButton(c, p, "Exit", At({0, 1}, {40, -kHeaderInset}, {240, 96}), "QUIT", MenuPanels::quit, kQuiet, 34);
  ui::StandUpright(p);
  PlaceUpright(card->gameObject(), Centered({0, 0}, {1040, 780}));
  PlaceUpright(message->gameObject(), Centered({0, 260}, {980, 90}));
  PlaceUpright(hint->gameObject(), Centered({0, 110}, {960, 170}));
  PlaceUpright(retry->gameObject(), Centered({0, -110}, {860, 140}));
  PlaceUpright(offline->gameObject(), Centered({0, -280}, {860, 140}));
}

void BuildConnectionPanel(Ctx& c, GameObject* canvas) {
  GameObject* p = Panel(c, canvas, MenuPanels::nointernet, "CONNECTION");
  // The component sits on the panel's root and is given its label two lines further on; the text
  // starts empty until a status is written.
  auto* status = p->AddComponent<ConnectionStatus>();
  Image* card = Card(c, p, Centered({0, 0}, {1200, 520}));
  status->statusText = Note(c, p, "connectionstatus", Centered({0, 110}, {1100, 80}), "", 52);
  status->statusText->bold = true;
  MenuController* menu = &c.menu;
  Button* retry = MakeButton(
      c, p, "RetryConnection", Centered({0, -120}, {480, 120}), "RETRY", [menu] { menu->RetryConnection(); },
      palette::kButton, 48);
  // Leads to the settings and not to the menu, because the CONNECTION button that opens this panel
  // is there.
  BackButton(c, p, MenuPanels::Setting);
  ui::StandUpright(p);
  PlaceUpright(card->gameObject(), Centered({0, 0}, {1040, 560}));
  PlaceUpright(status->statusText->gameObject(), Centered({0, 110}, {980, 150}));
  PlaceUpright(retry->gameObject(), Centered({0, -130}, {760, 140}));
}

}  // namespace

void BuildMenuScene(Engine& engine) {
  GameAssets& assets = Assets();
  // One clip stands for the whole generated set: if "click" is found, the clips are taken as
  // registered and not made again. This has to come before the controller's click sound is loaded
  // below.
  if (AudioClips::Load("click") == nullptr) {
    RegisterGeneratedClips();
  }

  GameObject* canvas = ui::Node(engine, nullptr, "Canvas", Layout::Fill());
  // Made as the canvas's first child, so the panels added later are drawn over it.
  ui::MakeImage(engine, canvas, "Background", Layout::Fill(), palette::kBackground);

  GameObject* controllerObject = engine.CreateObject("menucontroller");
  auto* menu = controllerObject->AddComponent<MenuController>();
  menu->ad = controllerObject->AddComponent<AudioSource>();
  menu->clickSound = AudioClips::Load("click");
  // These pointers lead to the shared assets and not to copies, so the controller works on the
  // same records that the panels read.
  menu->currentModeData = &assets.currentModeData;
  menu->teamTrophies = &assets.trophyRecords;
  menu->careerRecords = &assets.playerRecords;
  // The wallet answers the hub's coin and gem slots while the menu runs (prizes, purchases).
  engine.CreateObject("PlayerPrefsData")->AddComponent<PlayerPrefsData>();
  // Created ahead of the panels, because the main panel subscribes its two badges to this
  // component's events.
  auto* alerts = engine.CreateObject("Alarts_Notification")->AddComponent<AlertFlags>();

  Ctx c{engine, *menu, assets};
  // In the order of MenuPanels, so the controller's list reads like the enumeration.
  BuildMainPanel(c, canvas, *alerts);
  BuildLoadingPanel(c, canvas);
  BuildTossPanel(c, canvas);
  BuildNamePanel(c, canvas);
  BuildTeamPanel(c, canvas, MenuPanels::TeamSelectionQuick, kQuickPlayMode, kQuickTitle, "quickbuttons",
                 menu->quickButtons, &MenuController::SetQuickTeam);
  BuildTeamPanel(c, canvas, MenuPanels::TeamSelectionIpl, kIplMode, kIplTitle, "Iplbuttons", menu->iplButtons,
                 &MenuController::SetIplTeam);
  BuildTeamPanel(c, canvas, MenuPanels::TeamSelectionPsl, kPslMode, kPslTitle, "Pslbuttons", menu->pslButtons,
                 &MenuController::SetPslTeam);
  SideScreen(c, canvas, MenuPanels::CareerStat, "CAREER", &BuildCareerStatPanel);
  BuildTrophiesPanel(c, canvas);
  BuildConnectionPanel(c, canvas);
  BuildQuitPanel(c, canvas);
  BuildSettingPanel(c, canvas);
  SideScreen(c, canvas, MenuPanels::Missions, "MISSIONS", &BuildMissionsPanel);
  BuildCurrencyPanel(c, canvas);
  BuildNoInternetPanel(c, canvas);
  SideScreen(c, canvas, MenuPanels::Spin, "SPIN", &BuildSpinPanel);
  BuildRewardChest(c, canvas);
  BuildShopHubPanel(c, canvas);
  SideScreen(c, canvas, MenuPanels::Store, "EQUIPMENT", &BuildShopPanel);
  ui::PlaceUpright(canvas, Layout::Fill());
  // The panels are found under the names that Panel took from their kinds, so these calls must
  // follow the builders. The name panel shares "playername" with the input box inside it; the
  // lookup from the canvas is for the panel.
  ui::ArrangeMenuUpright(canvas->Child("Menu"));
  ui::FocusOnCard(canvas->Child("TossSelection"));
  ui::FocusOnCard(canvas->Child("playername"));
}

}  // namespace crease
