#include "scenes/menu/MenuScene.h"

#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "content/Content.h"
#include "content/sprites/Icons.h"
#include "engine/anim/Animator.h"
#include "engine/anim/Tween.h"
#include "engine/audio/Audio.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/ClipSynth.h"
#include "engine/ui/Sprite.h"
#include "game/GameAssets.h"
#include "game/frontend/Button_Handler.h"
#include "game/frontend/ConnectionStatus.h"
#include "game/frontend/FetchTeamFlag.h"
#include "game/frontend/Loading.h"
#include "game/frontend/LoadingFlags.h"
#include "game/frontend/menucontroller.h"
#include "game/records/Alarts_Notification.h"
#include "game/records/PlayerPrefsData.h"
#include "game/records/Trophies.h"
#include "game/records/UpdateTrophiesRecord.h"
#include "game/season/Toss_Controller.h"
#include "game/season/Toss_Handler.h"
#include "scenes/common/UiBuilder.h"
#include "scenes/menu/CareerStatPanel.h"
#include "scenes/menu/MissionsPanel.h"
#include "scenes/menu/RewardChestPanel.h"
#include "scenes/menu/ShopPanel.h"
#include "scenes/menu/SpinPanel.h"

namespace crease {

namespace {

using ui::Layout;
namespace palette = ui::palette;

constexpr int kPsl = 1;
constexpr int kIpl = 2;
constexpr int kQuick = 3;
// Build indices of the modes' gameplay scenes.
constexpr int kPslScene = 3;
constexpr int kIplScene = 4;
constexpr int kQuickScene = 5;

constexpr float kLoadingSpeed = 50;  // percent per second: two seconds of loading
constexpr float kCoinSpinSeconds = 1.5f;

constexpr Color kCheck = Color::Rgb(255, 196, 37);
constexpr Color kBadge = Color::Rgb(220, 50, 47);
constexpr Color kQuiet = Color::Rgb(60, 90, 75);

// The modes as the menu names them.
constexpr const char* kPslTitle = "SHIRE LEAGUE";
constexpr const char* kIplTitle = "GRAND LEAGUE";
constexpr const char* kQuickTitle = "QUICK PLAY";

std::string Indexed(std::string_view field, std::size_t index) {
  return std::string(field) + "_" + std::to_string(index);
}

Layout At(Vec2 anchor, Vec2 position, Vec2 size) {
  return {anchor, anchor, position, size, anchor};
}
Layout Centered(Vec2 position, Vec2 size) {
  return Layout::Centered(position, size);
}

// Everything a panel builder needs.
struct Ctx {
  Engine& engine;
  menucontroller& menu;
  GameAssets& assets;
};

// A panel's root: a full-canvas backdrop named after the panel's kind, with its title. Hidden
// until the controller shows it.
GameObject* Panel(Ctx& c, GameObject* canvas, MenuPanels kind, std::string title) {
  Image* backdrop = ui::MakeImage(c.engine, canvas, ToString(kind), Layout::Fill(), palette::kBackground);
  GameObject* root = backdrop->gameObject();
  if (!title.empty()) {
    ui::MakeText(c.engine, root, "Title", At({0.5f, 1}, {0, -60}, {1400, 110}), std::move(title), 76,
                 TextAnchor::MiddleCenter, palette::kAccent)
        ->bold = true;
  }
  c.menu._Menu.push_back({ToString(kind), root, kind});
  root->SetActive(false);
  return root;
}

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
  button->targetGraphic = image;
  return button;
}

// A button that opens a panel by its kind.
Button* PanelButton(Ctx& c, GameObject* parent, std::string name, const Layout& layout, std::string label,
                    MenuPanels kind, Color color = palette::kButton, int fontSize = 40) {
  Button* b = ui::MakeButton(c.engine, parent, std::move(name), layout, std::move(label), color, fontSize);
  auto* handler = b->gameObject()->AddComponent<Button_Handler>();
  handler->Type = kind;
  b->onClick.AddListener([handler] { handler->MenuClick(); });
  return b;
}

// Top left of a panel; Escape presses it in a window.
Button* BackButton(Ctx& c, GameObject* panel, MenuPanels to, std::string label = "BACK") {
  return PanelButton(c, panel, "BackButton", At({0, 1}, {190, -60}, {300, 96}), std::move(label), to, kQuiet,
                     36);
}

Text* Note(Ctx& c, GameObject* parent, std::string name, const Layout& layout, std::string text,
           int size = 40, Color color = palette::kText) {
  return ui::MakeText(c.engine, parent, std::move(name), layout, std::move(text), size,
                      TextAnchor::MiddleCenter, color);
}

// ------------------------------------------------------------------------------------------------
// Main menu: the three modes, the side screens, the wallet.

void BuildMainPanel(Ctx& c, GameObject* canvas, Alarts_Notification& alerts) {
  GameObject* p = Panel(c, canvas, MenuPanels::Menu, "");
  ui::MakeText(c.engine, p, "Title", Centered({0, 380}, {1200, 200}), "CREASE", 160, TextAnchor::MiddleCenter,
               palette::kAccent)
      ->bold = true;
  menucontroller* menu = &c.menu;

  struct ModeButton {
    const char* name;
    const char* label;
    int mode;
    int scene;
    void (menucontroller::*choose)(int);
  };
  const ModeButton modes[] = {
      {"pslmode", kPslTitle, kPsl, kPslScene, &menucontroller::pslmode},
      {"Iplmode", kIplTitle, kIpl, kIplScene, &menucontroller::Iplmode},
      {"quick_play", kQuickTitle, kQuick, kQuickScene, &menucontroller::quick_play},
  };
  float y = 150;
  for (const ModeButton& m : modes) {
    MakeButton(
        c, p, m.name, Centered({0, y}, {640, 120}), m.label,
        [menu, m] {
          menu->Saved_Scene_Switch_Number(m.scene);
          (menu->*m.choose)(m.mode);
        },
        palette::kButton, 48);
    y -= 150;
  }

  // Side screens along the bottom.
  struct Side {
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
  const float step = 290;
  float x = -step * 2.5f;
  for (const Side& s : sides) {
    PanelButton(c, p, s.name, At({0.5f, 0}, {x, 90}, {260, 110}), s.label, s.kind, kQuiet, 34);
    x += step;
  }
  PanelButton(c, p, "SettingButton", At({1, 1}, {-130, -200}, {220, 90}), "SETTINGS", MenuPanels::Setting,
              kQuiet, 30);
  PanelButton(c, p, "Exit", At({0, 1}, {150, -60}, {220, 90}), "QUIT", MenuPanels::quit, kQuiet, 30);

  // Alert badges: a trophy or a record waiting to be looked at.
  GameObject* trophies = p->Child("TrophiesButton");
  GameObject* career = p->Child("CareerStatButton");
  Image* trophyBadge =
      ui::MakeImage(c.engine, trophies, "TrophyBadge", At({1, 1}, {-6, -6}, {36, 36}), kBadge);
  trophyBadge->cornerRadius = 18;
  trophyBadge->raycastTarget = false;
  trophyBadge->gameObject()->SetActive(false);
  Image* recordBadge = ui::MakeImage(c.engine, career, "RecordBadge", At({1, 1}, {-6, -6}, {36, 36}), kBadge);
  recordBadge->cornerRadius = 18;
  recordBadge->raycastTarget = false;
  recordBadge->gameObject()->SetActive(false);
  alerts.Trophyevent.AddListener([o = trophyBadge->gameObject()] { o->SetActive(true); });
  alerts.recordevent.AddListener([o = recordBadge->gameObject()] { o->SetActive(true); });
  // Looking at the trophies clears their alert.
  trophies->GetComponent<Button>()->onClick.AddListener([o = trophyBadge->gameObject()] {
    o->SetActive(false);
    if (Alarts_Notification::Instance != nullptr) {
      Alarts_Notification::Instance->DeleteData("TrophyAlert");
    }
  });
  career->GetComponent<Button>()->onClick.AddListener(
      [o = recordBadge->gameObject()] { o->SetActive(false); });

  // The wallet, top right; a tap explains coins and gems.
  Button* wallet = PanelButton(c, p, "Wallet", At({1, 1}, {-250, -70}, {460, 96}), "",
                               MenuPanels::shopcurrency, palette::kPanel);
  GameObject* w = wallet->gameObject();
  const Sprite* coin = Resources::Load(std::string(kIconsFolder) + std::string(kCoinIcon));
  const Sprite* gem = Resources::Load(std::string(kIconsFolder) + std::string(kGemIcon));
  ui::MakeImage(c.engine, w, "CoinIcon", At({0, 0.5f}, {40, 0}, {56, 56}), Color::White(), coin)
      ->raycastTarget = false;
  c.menu.Coinstext = ui::MakeText(c.engine, w, "Coinstext", At({0, 0.5f}, {140, 0}, {150, 70}), "0", 40,
                                  TextAnchor::MiddleLeft);
  ui::MakeImage(c.engine, w, "GemIcon", At({0, 0.5f}, {260, 0}, {56, 56}), Color::White(), gem)
      ->raycastTarget = false;
  c.menu.Gemtext = ui::MakeText(c.engine, w, "Gemtext", At({0, 0.5f}, {360, 0}, {150, 70}), "0", 40,
                                TextAnchor::MiddleLeft);
}

// ------------------------------------------------------------------------------------------------
// A new season: name, then team.

void BuildNamePanel(Ctx& c, GameObject* canvas) {
  GameObject* p = Panel(c, canvas, MenuPanels::playername, "YOUR NAME");
  Note(c, p, "Hint", Centered({0, 200}, {1400, 70}), "The name your batsman plays under this season", 40,
       palette::kMuted);
  Image* box = ui::MakeImage(c.engine, p, "playername", Centered({0, 60}, {900, 120}), palette::kPanel);
  box->cornerRadius = 20;
  auto* field = box->gameObject()->AddComponent<InputField>();
  field->characterLimit = kMaxPlayerNameLength;
  field->textComponent = ui::MakeText(c.engine, box->gameObject(), "Text", Layout::Fill(), "", 52);
  field->placeholder = ui::MakeText(c.engine, box->gameObject(), "Placeholder", Layout::Fill(),
                                    "Type your name", 52, TextAnchor::MiddleCenter, palette::kMuted);
  c.menu.playername = field;
  c.menu.nameWarning =
      Note(c, p, "nameWarning", Centered({0, -60}, {1200, 70}), "", 40, Color::Rgb(255, 120, 110));
  menucontroller* menu = &c.menu;
  MakeButton(
      c, p, "Playername_text", Centered({0, -200}, {480, 120}), "NEXT", [menu] { menu->Playername_text(); },
      palette::kButton, 48);
  BackButton(c, p, MenuPanels::Menu);
}

// One team-selection panel: a button per team of the mode in authored order, the chosen team's
// flag, and the confirmation that starts the season.
void BuildTeamPanel(Ctx& c, GameObject* canvas, MenuPanels kind, int mode, const char* title,
                    const char* field, std::vector<GameObject*>& buttons,
                    void (menucontroller::*choose)(const std::string&)) {
  GameObject* p = Panel(c, canvas, kind, std::string(title) + ": CHOOSE YOUR TEAM");
  const std::vector<std::string> teams =
      c.assets.content != nullptr ? c.assets.content->ModeTeams(mode) : std::vector<std::string>{};
  const std::size_t columns = teams.size() > 6 ? 5 : teams.size() > 4 ? 3 : 2;
  const float cellW = 340;
  const float cellH = 200;
  menucontroller* menu = &c.menu;
  buttons.clear();
  for (std::size_t i = 0; i < teams.size(); ++i) {
    const std::size_t row = i / columns;
    const std::size_t col = i % columns;
    const float x = (static_cast<float>(col) - (static_cast<float>(columns) - 1) / 2) * cellW;
    const float y = 200 - static_cast<float>(row) * (cellH + 20);
    const std::string team = teams[i];
    Button* b = BareButton(c, p, Indexed(field, i), Centered({x, y}, {cellW - 20, cellH}), palette::kPanel);
    b->onClick.AddListener([menu, choose, team] { (menu->*choose)(team); });
    GameObject* o = b->gameObject();
    // First child: the check mark.
    Image* check = ui::MakeImage(c.engine, o, "Check", At({1, 1}, {-24, -24}, {36, 36}), kCheck);
    check->cornerRadius = 18;
    check->raycastTarget = false;
    check->gameObject()->SetActive(false);
    Image* flag = ui::MakeImage(c.engine, o, "Flag", Centered({0, 24}, {144, 96}), Color::White());
    flag->raycastTarget = false;
    c.assets.teamsFlagFetch.ShowFlag(flag, team);
    ui::MakeText(c.engine, o, "TeamName", At({0.5f, 0}, {0, 34}, {cellW - 40, 50}), team, 30);
    buttons.push_back(o);
  }

  // The chosen team's flag, copied from its button when a team is chosen.
  Image* selected =
      ui::MakeImage(c.engine, p, "SelectedFlag", At({0.5f, 0}, {-380, 110}, {144, 96}), Color::White());
  auto* copy = selected->gameObject()->AddComponent<FetchTeamFlag>();
  copy->CurrentTeamFlag = selected;
  selected->gameObject()->SetActive(false);

  Button* confirm = MakeButton(
      c, p, "Confirm_GameEdition", At({0.5f, 0}, {80, 110}, {560, 120}), "START SEASON",
      [menu] {
        menu->Confirm_GameEdition();
        const GameData* slot = menu->CurrentSlot();
        if (slot != nullptr && slot->GameEdition != slot->Completed_edition) {
          menu->LoadPanels(MenuPanels::TossSelection);
        }
      },
      palette::kButton, 44);
  confirm->interactable = false;
  BackButton(c, p, MenuPanels::playername);

  // Once a team is chosen on this panel: its flag beside the confirmation, which becomes usable.
  menu->myevent[0].AddListener([menu, p, copy, &buttons] {
    if (menu->currentMenu == nullptr || menu->currentMenu->paneltype != p) {
      return;
    }
    const GameData* slot = menu->CurrentSlot();
    for (GameObject* o : buttons) {
      GameObject* label = o->Child("TeamName");
      if (slot != nullptr && label != nullptr && label->GetComponent<Text>()->text == slot->MyTeam) {
        copy->TargetTeamflag = o->Child("Flag")->GetComponent<Image>();
      }
    }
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
  auto* toss = p->AddComponent<Toss_Controller>();
  TossData* data = &TossDataAsset();
  toss->_tossdata = data;
  toss->statustext = Note(c, p, "statustext", Centered({0, 300}, {1400, 90}), "", 56, palette::kAccent);

  const Sprite* coin = Resources::Load(std::string(kIconsFolder) + std::string(kCoinIcon));
  auto coinFace = [&](const char* name, const char* face) {
    Image* img = ui::MakeImage(c.engine, p, name, Centered({0, 40}, {260, 260}), Color::White(), coin);
    img->raycastTarget = false;
    Note(c, img->gameObject(), "Face", At({0.5f, 0}, {0, -50}, {400, 60}), face, 44);
    img->gameObject()->SetActive(false);
    return img->gameObject();
  };

  // The spinning coin: its clip's end calls Toss_Event; the flip is a tween on its width.
  Image* spinning =
      ui::MakeImage(c.engine, p, "CoinAnim", Centered({0, 40}, {260, 260}), Color::White(), coin);
  spinning->raycastTarget = false;
  GameObject* coinObject = spinning->gameObject();
  auto* flip = coinObject->AddComponent<Tween>();
  flip->SetScale({1, 1, 1}, {0.1f, 1, 1});
  flip->duration = 0.15;
  flip->loops = -1;
  flip->loopType = LoopType::Yoyo;
  flip->autoPlay = true;
  auto* coinEvents = coinObject->AddComponent<Toss_Handler>();
  coinEvents->_tossdata = data;
  auto* animator = coinObject->AddComponent<Animator>();
  AnimatorController spin;
  spin.states.push_back(
      {"Spin", AnimationClip{"Spin", kCoinSpinSeconds, false, {{kCoinSpinSeconds, "Toss_Event"}}}});
  animator->SetController(std::move(spin));
  toss->CoinAnim = coinObject;
  toss->tosscoinanim = animator;
  coinObject->SetActive(false);  // shown only while the coin is in the air
  // The fallen coin lies over the spinning one until the spinning one is hidden.
  toss->HeadPng = coinFace("HeadPng", "HEAD");
  toss->TailPng = coinFace("TailPng", "TAIL");

  GameObject* headTail = ui::Node(c.engine, p, "HeadTail", Layout::Fill());
  Note(c, headTail, "Call", Centered({0, -170}, {1200, 70}), "Call the coin", 44, palette::kMuted);
  auto call = [&](const char* name, const char* label, float x, TossType side) {
    Button* b = ui::MakeButton(c.engine, headTail, name, Centered({x, -300}, {360, 120}), label,
                               palette::kButton, 48);
    auto* handler = b->gameObject()->AddComponent<Toss_Handler>();
    handler->_selecttoss = side;
    handler->_tossdata = data;
    b->onClick.AddListener([handler] { handler->Select_Toss_Coin(); });
  };
  call("HeadButton", "HEAD", -220, TossType::Head);
  call("TailButton", "TAIL", 220, TossType::Tail);
  // Leaving is possible until the coin is called; after that the toss runs to its end.
  BackButton(c, headTail, MenuPanels::Menu);
  toss->HeadTail = headTail;

  GameObject* won = ui::Node(c.engine, p, "Tosswon", Layout::Fill());
  auto elect = [&](const char* name, const char* label, float x, UserElect choice) {
    Button* b =
        ui::MakeButton(c.engine, won, name, Centered({x, -300}, {360, 120}), label, palette::kButton, 48);
    auto* handler = b->gameObject()->AddComponent<Toss_Handler>();
    handler->_userelect = choice;
    handler->_tossdata = data;
    b->onClick.AddListener([handler] { handler->DecideBowlbat(); });
  };
  elect("BatButton", "BAT", -220, UserElect::Bat);
  elect("BowlButton", "BOWL", 220, UserElect::Bowl);
  won->SetActive(false);
  toss->Tosswon = won;
}

void BuildLoadingPanel(Ctx& c, GameObject* canvas) {
  GameObject* p = Panel(c, canvas, MenuPanels::Loading, "");
  auto* flags = p->AddComponent<LoadingFlags>();
  flags->modedata = &c.assets.currentModeData;
  flags->Teamflag = &c.assets.teamsFlagFetch;
  flags->MyTeam = ui::MakeImage(c.engine, p, "MyTeam", Centered({-420, 160}, {288, 192}), Color::White());
  flags->VsTeam = ui::MakeImage(c.engine, p, "VsTeam", Centered({420, 160}, {288, 192}), Color::White());
  flags->MyTeamName = Note(c, p, "MyTeamName", Centered({-420, 10}, {600, 70}), "", 44);
  flags->VsTeamName = Note(c, p, "VsTeamName", Centered({420, 10}, {600, 70}), "", 44);
  Note(c, p, "Versus", Centered({0, 160}, {200, 120}), "VS", 90, palette::kAccent)->bold = true;

  auto* loading = p->AddComponent<Loading>();
  loading->speed = kLoadingSpeed;
  Image* track = ui::MakeImage(c.engine, p, "LoadingTrack", Centered({0, -250}, {1100, 40}), palette::kPanel);
  track->cornerRadius = 20;
  Image* bar = ui::MakeImage(c.engine, track->gameObject(), "loadingbar", Layout::Fill(), palette::kAccent);
  bar->fillMethod = Image::FillMethod::Horizontal;
  bar->cornerRadius = 20;
  bar->SetFillAmount(0);
  loading->loadingbar = bar->gameObject();
  loading->loading_text = Note(c, p, "loading_text", Centered({0, -330}, {600, 70}), "0", 44);
  Note(c, p, "LoadingCaption", Centered({0, -170}, {600, 70}), "LOADING", 44, palette::kMuted);
}

// ------------------------------------------------------------------------------------------------
// Records and side screens.

void BuildTrophiesPanel(Ctx& c, GameObject* canvas) {
  GameObject* p = Panel(c, canvas, MenuPanels::Trophies, "TROPHIES");
  auto* screen = p->AddComponent<Trophies>();
  screen->currentdata = &c.assets.currentModeData;
  // Finals won in each mode.
  struct Count {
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
    Image* box = ui::MakeImage(c.engine, p, std::string(k.name) + "Box", Centered({k.x, 280}, {440, 170}),
                               palette::kPanel);
    box->cornerRadius = 20;
    Note(c, box->gameObject(), "Caption", At({0.5f, 1}, {0, -34}, {420, 50}), k.caption, 32, palette::kMuted);
    *k.label =
        Note(c, box->gameObject(), k.name, At({0.5f, 0}, {0, 50}, {420, 80}), "0", 64, palette::kAccent);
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
      {"PslTab", kPslTitle, "PslTeams", "Psl", kPsl},
      {"IplTab", kIplTitle, "IplTeams", "Ipl", kIpl},
  };
  std::vector<GameObject*> lists;
  std::vector<UpdateTrophiesRecord*> updaters;
  for (std::size_t i = 0; i < std::size(leagues); ++i) {
    const League& l = leagues[i];
    GameObject* list = ui::Node(c.engine, p, l.list, Centered({0, -180}, {1600, 560}));
    auto* rows = list->AddComponent<UpdateTrophiesRecord>();
    rows->trophyrecords = &c.assets.trophyRecords;
    const std::vector<std::string> teams =
        content != nullptr ? content->ModeTeams(l.mode) : std::vector<std::string>{};
    for (std::size_t t = 0; t < teams.size(); ++t) {
      const float x = t % 2 == 0 ? -400.0f : 400.0f;
      const float y = 230 - static_cast<float>(t / 2) * 100;
      Image* row = ui::MakeImage(c.engine, list, Indexed("trophiestextdata", t), Centered({x, y}, {760, 86}),
                                 palette::kPanel);
      row->cornerRadius = 16;
      Image* flag = ui::MakeImage(c.engine, row->gameObject(), "Flag", At({0, 0.5f}, {60, 0}, {96, 64}),
                                  Color::White());
      c.assets.teamsFlagFetch.ShowFlag(flag, teams[t]);
      ui::MakeText(c.engine, row->gameObject(), "TeamName", At({0, 0.5f}, {340, 0}, {440, 60}), teams[t], 36,
                   TextAnchor::MiddleLeft);
      Text* count = ui::MakeText(c.engine, row->gameObject(), "TeamText", At({1, 0.5f}, {-70, 0}, {100, 60}),
                                 "0", 44, TextAnchor::MiddleRight, palette::kAccent);
      rows->trophiestextdata.push_back({count, teams[t]});
    }
    lists.push_back(list);
    updaters.push_back(rows);
    if (i > 0) {
      list->SetActive(false);
    }
  }
  for (std::size_t i = 0; i < std::size(leagues); ++i) {
    const League& l = leagues[i];
    const float x = i == 0 ? -230.0f : 230.0f;
    Button* tab = BareButton(c, p, l.tab, Centered({x, 130}, {420, 80}), palette::kPanel);
    Text* tapLabel =
        ui::MakeText(c.engine, tab->gameObject(), Indexed("TextTap", i), Layout::Fill(), l.label, 34);
    screen->TextTap.push_back(tapLabel);
    const int index = static_cast<int>(i);
    const std::string league = l.league;
    tab->onClick.AddListener([screen, index, lists, rows = updaters[i], league] {
      screen->SelectedTapColor(index);
      for (std::size_t k = 0; k < lists.size(); ++k) {
        lists[k]->SetActive(static_cast<int>(k) == index);
      }
      rows->ShowTeamsTrophies(league);
    });
  }
  screen->SelectedTapColor(0);
  BackButton(c, p, MenuPanels::Menu);
}

// A panel whose screen is built by its own builder under the panel's root.
GameObject* SideScreen(Ctx& c, GameObject* canvas, MenuPanels kind, std::string title,
                       GameObject* (*build)(Engine&, GameObject*)) {
  GameObject* p = Panel(c, canvas, kind, std::move(title));
  BackButton(c, p, MenuPanels::Menu);
  build(c.engine, p);
  return p;
}

// The chest pays a prize the wheel left waiting. Opened over the wheel it closes back to it;
// opened from the menu, collecting would leave nothing on screen, so the menu comes back.
void BuildRewardChest(Ctx& c, GameObject* canvas) {
  GameObject* p = SideScreen(c, canvas, MenuPanels::RewardChest, "REWARD CHEST", &BuildRewardChestPanel);
  menucontroller* menu = &c.menu;
  if (GameObject* collect = p->Find("*/Collectbutton")) {
    collect->GetComponent<Button>()->onClick.AddListener([menu] {
      if (menu->currentMenu != nullptr && !menu->currentMenu->paneltype->activeSelf()) {
        menu->RetryConnection();
      }
    });
  }
}

void BuildShopHubPanel(Ctx& c, GameObject* canvas) {
  GameObject* p = Panel(c, canvas, MenuPanels::InAppShop, "SHOP");
  PanelButton(c, p, "StoreButton", Centered({-330, 40}, {560, 260}), "EQUIPMENT", MenuPanels::Store,
              palette::kButton, 44);
  PanelButton(c, p, "shopcurrencyButton", Centered({330, 40}, {560, 260}), "COINS AND GEMS",
              MenuPanels::shopcurrency, palette::kButton, 44);
  BackButton(c, p, MenuPanels::Menu);
}

void BuildCurrencyPanel(Ctx& c, GameObject* canvas) {
  GameObject* p = Panel(c, canvas, MenuPanels::shopcurrency, "COINS AND GEMS");
  Note(c, p, "Coins", Centered({0, 250}, {1500, 70}),
       "Coins: 150 for every league match won, 300 with a rewarded video", 40);
  Note(c, p, "Gems", Centered({0, 170}, {1500, 70}), "Gems: 50 for every season won", 40);
  Note(c, p, "Spend", Centered({0, 90}, {1500, 70}), "Spend coins on bats and balls in the equipment shop",
       40, palette::kMuted);
  PanelButton(c, p, "SpinButton", Centered({-460, -150}, {400, 120}), "SPIN", MenuPanels::Spin);
  PanelButton(c, p, "RewardChestButton", Centered({0, -150}, {400, 120}), "REWARD", MenuPanels::RewardChest);
  PanelButton(c, p, "StoreButton", Centered({460, -150}, {400, 120}), "EQUIPMENT", MenuPanels::Store);
  BackButton(c, p, MenuPanels::Menu);
}

// ------------------------------------------------------------------------------------------------
// Settings, quitting and the network.

void BuildSettingPanel(Ctx& c, GameObject* canvas) {
  GameObject* p = Panel(c, canvas, MenuPanels::Setting, "SETTINGS");
  menucontroller* menu = &c.menu;
  Button* sound = MakeButton(c, p, "Sound_Toggle", Centered({0, 200}, {700, 120}), "SOUND",
                             [menu] { menu->Sound_Toggle(AudioListener::volume() <= 0); });
  GameObject* label = sound->gameObject()->Child("Text");
  label->GetComponent<RectTransform>()->anchoredPosition = {-80, 0};
  c.menu.soundtext =
      ui::MakeText(c.engine, sound->gameObject(), "soundtext", At({1, 0.5f}, {-110, 0}, {160, 80}), "ON", 44,
                   TextAnchor::MiddleCenter, palette::kAccent);
  MakeButton(
      c, p, "PrivacyPolicy", Centered({0, 40}, {700, 120}), "PRIVACY POLICY",
      [menu] { menu->OpenLinks(kPrivacyPolicyLink); }, kQuiet);
  MakeButton(
      c, p, "MoreGames", Centered({0, -120}, {700, 120}), "MORE GAMES",
      [menu] { menu->GameLink(kMoreGamesLink); }, kQuiet);
  PanelButton(c, p, "ConnectionButton", Centered({0, -280}, {700, 120}), "CONNECTION", MenuPanels::nointernet,
              kQuiet);
  BackButton(c, p, MenuPanels::Menu);
}

void BuildQuitPanel(Ctx& c, GameObject* canvas) {
  GameObject* p = Panel(c, canvas, MenuPanels::quit, "QUIT");
  Note(c, p, "Question", Centered({0, 120}, {1200, 80}), "Leave the game?", 56);
  menucontroller* menu = &c.menu;
  MakeButton(
      c, p, "QuitGame", Centered({-260, -100}, {440, 120}), "QUIT", [menu] { menu->QuitGame(); },
      Color::Rgb(180, 60, 50), 48);
  // Staying goes back to the menu, or to the network panel when there is no network.
  MakeButton(
      c, p, "BackButton", Centered({260, -100}, {440, 120}), "STAY", [menu] { menu->RetryConnection(); },
      palette::kButton, 48);
}

void BuildNoInternetPanel(Ctx& c, GameObject* canvas) {
  GameObject* p = Panel(c, canvas, MenuPanels::NoInternet, "NO INTERNET");
  Note(c, p, "Message", Centered({0, 140}, {1500, 80}), "No internet connection", 56);
  Note(c, p, "Hint", Centered({0, 50}, {1500, 70}), "Check your connection, then try again.", 40,
       palette::kMuted);
  menucontroller* menu = &c.menu;
  MakeButton(
      c, p, "RetryConnection", Centered({0, -140}, {480, 120}), "RETRY", [menu] { menu->RetryConnection(); },
      palette::kButton, 48);
  PanelButton(c, p, "Exit", At({0, 1}, {150, -60}, {220, 90}), "QUIT", MenuPanels::quit, kQuiet, 30);
}

void BuildConnectionPanel(Ctx& c, GameObject* canvas) {
  GameObject* p = Panel(c, canvas, MenuPanels::nointernet, "CONNECTION");
  auto* status = p->AddComponent<ConnectionStatus>();
  status->connectionstatus = Note(c, p, "connectionstatus", Centered({0, 120}, {1500, 80}), "", 52);
  menucontroller* menu = &c.menu;
  MakeButton(
      c, p, "RetryConnection", Centered({0, -120}, {480, 120}), "RETRY", [menu] { menu->RetryConnection(); },
      palette::kButton, 48);
  BackButton(c, p, MenuPanels::Setting);
}

}  // namespace

void BuildMenuScene(Engine& engine) {
  GameAssets& assets = Assets();
  if (AudioClips::Load("click") == nullptr) {
    RegisterGeneratedClips();
  }

  GameObject* canvas = ui::Node(engine, nullptr, "Canvas", Layout::Fill());
  ui::MakeImage(engine, canvas, "Background", Layout::Fill(), palette::kBackground);

  GameObject* controllerObject = engine.CreateObject("menucontroller");
  auto* menu = controllerObject->AddComponent<menucontroller>();
  menu->ad = controllerObject->AddComponent<AudioSource>();
  menu->buttonclick = AudioClips::Load("click");
  menu->currentdata = &assets.currentModeData;
  menu->teamstrophies = &assets.trophyRecords;
  menu->playerrecord = &assets.playerRecords;
  // The wallet answers the hub's coin and gem slots while the menu runs (prizes, purchases).
  engine.CreateObject("PlayerPrefsData")->AddComponent<PlayerPrefsData>();
  auto* alerts = engine.CreateObject("Alarts_Notification")->AddComponent<Alarts_Notification>();

  Ctx c{engine, *menu, assets};
  // In the order of MenuPanels, so the controller's list reads like the enumeration.
  BuildMainPanel(c, canvas, *alerts);
  BuildLoadingPanel(c, canvas);
  BuildTossPanel(c, canvas);
  BuildNamePanel(c, canvas);
  BuildTeamPanel(c, canvas, MenuPanels::TeamSelectionQuick, kQuick, kQuickTitle, "quickbuttons",
                 menu->quickbuttons, &menucontroller::Set_teams);
  BuildTeamPanel(c, canvas, MenuPanels::TeamSelectionIpl, kIpl, kIplTitle, "Iplbuttons", menu->Iplbuttons,
                 &menucontroller::Set_iplteams);
  BuildTeamPanel(c, canvas, MenuPanels::TeamSelectionPsl, kPsl, kPslTitle, "Pslbuttons", menu->Pslbuttons,
                 &menucontroller::Set_pslteams);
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
}

}  // namespace crease
