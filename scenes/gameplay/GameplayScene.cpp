#include "scenes/gameplay/GameplayScene.h"

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "ads/AdTips.h"
#include "ads/AdsCalls.h"
#include "ads/MonetizationManager.h"
#include "ads/ShowAds.h"
#include "content/sprites/Canvas.h"
#include "engine/Facades.h"
#include "engine/Log.h"
#include "engine/anim/Animator.h"
#include "engine/anim/Tween.h"
#include "engine/audio/Audio.h"
#include "engine/ui/Sprite.h"
#include "game/GameAssets.h"
#include "game/frontend/MenuController.h"
#include "game/frontend/NoticeToast.h"
#include "game/gameplay/MatchResult.h"
#include "game/hub/CurrentPlay.h"
#include "game/hub/Scenes.h"
#include "game/presentation/FetchAvatar.h"
#include "game/presentation/Projectile.h"
#include "game/records/AlertFlags.h"
#include "game/records/PlayerPrefsData.h"
#include "game/records/PlayerProfileData.h"
#include "game/season/PlayersData.h"
#include "game/season/TossData.h"
#include "game/season/TossHandler.h"
#include "scenes/common/TossParts.h"
#include "scenes/common/UiBuilder.h"
#include "scenes/common/UprightLayout.h"
#include "scenes/gameplay/SquadManagerPanel.h"

namespace crease {

namespace {

// The screens between matches are followed by an interstitial, as often as the run's frequency cap
// allows; never a ball in play, never the innings-break summary, never the celebration of a won
// season.
void FollowWithInterstitial(GameObject* panel) {
  panel->AddComponent<ShowAds>()->interstitialAfter = true;
}

// The points table asks for an interstitial only when it follows a decided match: not when the
// scene opens on it, not from the pause screen or the squad screen, and never over a ball still
// being acted out (the request then waits for the ball's end, while the table is still up).
class InterstitialAfterResult : public Component {
 public:
  GameplayController* psl = nullptr;
  std::function<bool()> ballInPlay;

  void OnEnable() override {
    pending_ = psl != nullptr && psl->TakeInterstitialDue();
    Request();
  }
  void OnDisable() override { pending_ = false; }
  void Update() override { Request(); }

 private:
  void Request() {
    if (!pending_ || (ballInPlay && ballInPlay())) {
      return;
    }
    pending_ = false;
    if (!AdsCalls::Interstitial.empty()) {
      AdsCalls::Interstitial.Raise();
    }
  }
  bool pending_ = false;
};

// Counts a played match for the interstitials' cap when its panel opens: the result panels of a
// league match, and the summary of a decided final (a final has no result panel).
class CountsAPlayedMatch : public Component {
 public:
  const CurrentModeData* season = nullptr;  // set: count only when the final is decided
  void OnEnable() override {
    if (season != nullptr) {
      const std::string& status = season->gameData.FinalMatch_Status;
      if (status != kFinalWon && status != kFinalLoss) {
        return;
      }
    }
    NoteMatchPlayed();
  }
};

using ui::At;
using ui::Centered;
using ui::Indexed;
using ui::Layout;
namespace palette = ui::palette;

constexpr Vec2 kLeft{0, 0.5f};
constexpr Vec2 kTop{0.5f, 1};
constexpr Vec2 kBottom{0.5f, 0};
constexpr Color kSecondButton = palette::kInfo;
// The cards painted on the dialogs' backdrops, in canvas units (x, y from the bottom left).
constexpr Rect kDialogCard{360, 130, 1200, 760};
constexpr Rect kSmallDialogCard{460, 240, 1000, 600};
constexpr Rect kPauseCard{560, 150, 800, 780};
constexpr const char* kCoinSpinState = "CoinSpin";
constexpr float kCoinSpinSeconds = 1.5f;
constexpr int kSeasonGems = 50;  // what the won season pays; the claim pays it

Text* Label(Engine& engine, GameObject* parent, std::string name, const Layout& layout, std::string text,
            int fontSize, TextAnchor alignment = TextAnchor::MiddleCenter, Color color = palette::kText) {
  return ui::MakeText(engine, parent, std::move(name), layout, std::move(text), fontSize, alignment, color);
}

// In the strip along the top of the backdrop.
Text* Title(Engine& engine, GameObject* panel, std::string text) {
  Text* title = Label(engine, panel, "Title", At(kTop, {0, -20}, {1000, 110}, kTop), std::move(text), 80);
  ui::StyleTitle(*title);
  return title;
}

// A full-screen panel root on its backdrop, hidden until the panel switcher (or its button) shows it.
GameObject* Panel(Engine& engine, GameObject* canvas, const char* kind, const ui::Backdrop& backdrop = {}) {
  return ui::PanelRoot(engine, canvas, kind, backdrop);
}

Button* WideButton(Engine& engine, GameObject* parent, std::string name, Vec2 position, std::string label,
                   Color color = palette::kButton) {
  return ui::MakeButton(engine, parent, std::move(name), Centered(position, {460, 120}), std::move(label),
                        color, 48);
}

// A tintable row background: its colour multiplies this sprite, so the white tint leaves the row
// as drawn (a lit teal band) and the blue one marks the user's team without hiding the text.
const Sprite* TableRowSprite() {
  constexpr int kHeight = 16;
  Sprite row;
  row.name = "TableRow";
  row.folder = "Gameplay/";
  row.width = 2;
  row.height = kHeight;
  for (int y = 0; y < kHeight; ++y) {
    const float t = static_cast<float>(y) / (kHeight - 1);  // 0 at the top
    const auto shade = [t](float top, float bottom) {
      return static_cast<std::uint8_t>(top + (bottom - top) * t);
    };
    for (int x = 0; x < 2; ++x) {
      row.rgba.insert(row.rgba.end(), {shade(48, 34), shade(130, 100), shade(150, 122), 250});
    }
  }
  return Resources::Add(std::move(row));
}

// The squads as authored: the asset the scene's controller copies its squads from. It lives as long
// as the process; each scene build refreshes it from the content.
const PlayersData& SquadsAsset(const GameContent& content) {
  static PlayersData squads;
  squads = MakePlayersData(content);
  return squads;
}

// Locks the die from the tap until the ball has been acted out (the struck ball's removal brings
// it back), and holds the panel switcher meanwhile, so an innings break or a result opens only
// once the last ball has been seen. A ball is acted out in about five and a half seconds; should
// one never end (a struck ball that was never launched), the die and the panels come back after
// kStuckSeconds rather than ending the game.
class DieLock : public Component {
 public:
  static constexpr double kStuckSeconds = 12;
  Button* die = nullptr;
  GamePlayUI* panels = nullptr;

  void Lock() {
    if (die != nullptr) {
      die->interactable = false;
      lockedAtUs_ = Time::nowUs();
      locked_ = true;
      if (panels != nullptr) {
        panels->HoldPanels();
      }
    }
  }
  void Release() {
    locked_ = false;
    if (die != nullptr) {
      die->interactable = true;
    }
    if (panels != nullptr && panels->holding()) {
      panels->ReleasePanels();
    }
  }
  // From the tap until the ball has been acted out.
  bool Locked() const { return die != nullptr && !die->interactable; }
  void Update() override {
    if (locked_ &&
        Time::nowUs() - lockedAtUs_ > static_cast<std::int64_t>(kStuckSeconds * kMicrosPerSecond)) {
      Log("gameplay scene: the ball was never acted out to its end; the die comes back");
      Release();
    }
  }

 private:
  std::int64_t lockedAtUs_ = 0;
  bool locked_ = false;
};

// ---------------------------------------------------------------------------------------------
// Panels

void BuildPointsTable(Engine& engine, GameObject* canvas, GameplayController& psl, GamePlayUI& switcher) {
  PointsTableLabels& table = psl.table.labels;
  constexpr float kWidth = 1240;
  // The header and the rows share the band between the season line and the status line.
  constexpr float kTableTop = 250;
  constexpr float kTableHeight = 560;
  const std::size_t rows = psl.teamsInfo.size();
  const float stride = std::min(84.0f, kTableHeight / static_cast<float>(rows + 1));
  const float rowHeight = stride - 6;
  // The table sits on a card painted on the backdrop, as tall as its rows.
  const float tableBottom = kTableTop + stride * static_cast<float>(rows) + rowHeight;
  constexpr float kMargin = 16;
  const Rect card{(kCanvasWidth - kWidth) / 2 - kMargin, kCanvasHeight - tableBottom - kMargin,
                  kWidth + 2 * kMargin, tableBottom - kTableTop + 2 * kMargin};
  GameObject* panel = Panel(engine, canvas, "Pointtable", {ui::style::kHeaderHeight, 0, card});
  Title(engine, panel, "POINTS TABLE");

  // The season line above the table, at the table's edges.
  constexpr float kEdge = (kCanvasWidth - kWidth) / 2;
  constexpr float kLineTop = 168;
  Label(engine, panel, "EditionCaption", At({0, 1}, {kEdge, -kLineTop}, {180, 56}, {0, 1}), "Season", 40,
        TextAnchor::MiddleLeft, palette::kMuted);
  table.editionText =
      Label(engine, panel, "editiontext", At({0, 1}, {kEdge + 180, -kLineTop}, {160, 56}, {0, 1}), "0", 44,
            TextAnchor::MiddleLeft);
  table.editionText->bold = true;
  Label(engine, panel, "MyteamCaption", At({1, 1}, {-kEdge - 470, -kLineTop}, {220, 56}, {1, 1}), "Your team",
        40, TextAnchor::MiddleRight, palette::kMuted);
  table.myTeamText = Label(engine, panel, "Myteamtext", At({1, 1}, {-kEdge, -kLineTop}, {460, 56}, {1, 1}),
                           "", 44, TextAnchor::MiddleRight);
  table.myTeamText->bold = true;
  table.myTeamText->singleLine = true;

  struct Column {
    const char* field;
    const char* header;
    float x, width;
  };
  constexpr Column kTeam{"teamtext", "Team", 110, 560};
  constexpr Column kNumbers[] = {{"matchtext", "M", 700, 120},
                                 {"wontext", "W", 830, 120},
                                 {"losstext", "L", 960, 120},
                                 {"pointtext", "Pts", 1090, 120}};

  GameObject* header =
      ui::Node(engine, panel, "Header", At(kTop, {0, -kTableTop}, {kWidth, rowHeight}, kTop));
  Label(engine, header, "TeamHeader", At(kLeft, {kTeam.x, 0}, {kTeam.width, 50}, kLeft), kTeam.header, 34,
        TextAnchor::MiddleLeft, palette::kMuted)
      ->bold = true;
  for (const Column& c : kNumbers) {
    Label(engine, header, std::string(c.field) + "Header", At(kLeft, {c.x, 0}, {c.width, 50}, kLeft),
          c.header, 34, TextAnchor::MiddleCenter, palette::kMuted)
        ->bold = true;
  }

  const Sprite* rowSprite = TableRowSprite();
  const int fontSize = rows > 8 ? 34 : 40;
  for (std::size_t r = 0; r < rows; ++r) {
    Image* row = ui::MakeImage(
        engine, panel, Indexed("highlightedrow", r),
        At(kTop, {0, -kTableTop - stride * static_cast<float>(r + 1)}, {kWidth, rowHeight}, kTop),
        Color::White(), rowSprite);
    row->cornerRadius = ui::style::kRowRadius;
    GameObject* o = row->gameObject();
    table.highlightedRow.push_back(o);
    const float flagHeight = std::min(48.0f, rowHeight - 8);
    table.Flag.push_back(ui::MakeImage(engine, o, Indexed("Flag", r),
                                       At(kLeft, {20, 0}, {flagHeight * 1.5f, flagHeight}, kLeft),
                                       Color::White()));
    table.teamText.push_back(Label(engine, o, Indexed(kTeam.field, r),
                                   At(kLeft, {kTeam.x, 0}, {kTeam.width, rowHeight}, kLeft), "", fontSize,
                                   TextAnchor::MiddleLeft));
    table.teamText.back()->singleLine = true;
    std::vector<Text*>* columns[] = {&table.matchText, &table.wonText, &table.lossText, &table.pointText};
    for (std::size_t c = 0; c < std::size(kNumbers); ++c) {
      columns[c]->push_back(Label(engine, o, Indexed(kNumbers[c].field, r),
                                  At(kLeft, {kNumbers[c].x, 0}, {kNumbers[c].width, rowHeight}, kLeft), "0",
                                  fontSize));
    }
    table.pointText.back()->bold = true;
  }

  table.finalStatusText = Label(engine, panel, "statusmatch", At(kBottom, {0, 176}, {900, 70}, kBottom), "",
                                52, TextAnchor::MiddleCenter, palette::kAccent);
  table.finalStatusText->bold = true;
  psl.seasonEnd.finalStatusText = table.finalStatusText;

  Button* play = WideButton(engine, panel, "PlayButton", {250, -440}, "PLAY");
  play->onClick.AddListener([&psl] { psl.PlayFromTable(); });
  Button* squad = WideButton(engine, panel, "SquadButton", {-250, -440}, "SQUAD", kSecondButton);
  squad->onClick.AddListener([panel, canvas] {
    // Shown and hidden directly: the squad screen is not one of the switcher's requests.
    panel->SetActive(false);
    if (GameObject* managed = canvas->Child("ManagedPlayers")) {
      managed->SetActive(true);
    }
  });
  switcher.menuSelection.push_back({panel, Panels::Pointtable});
  panel->AddComponent<InterstitialAfterResult>()->psl = &psl;
}

TossController* BuildToss(Engine& engine, GameObject* canvas, GamePlayUI& switcher) {
  GameObject* panel = Panel(engine, canvas, "TossSelection", {ui::style::kHeaderHeight, 0, kDialogCard});
  Title(engine, panel, "TOSS");
  auto* toss = panel->AddComponent<TossController>();
  toss->tossData = &TossDataAsset();

  // The spinning coin; its clip's end reports the toss through the handler on the coin.
  TossData& data = TossDataAsset();
  ui::TossCoin(engine, panel, Centered({0, 120}, {260, 260}), kCoinSpinState, kCoinSpinSeconds, *toss, data);
  // The fallen coin, drawn over the spinning one and left showing with the result.
  toss->HeadPng = ui::CoinFace(engine, panel, "HeadPng", "HEAD", Centered({0, 120}, {260, 260}));
  toss->TailPng = ui::CoinFace(engine, panel, "TailPng", "TAIL", Centered({0, 120}, {260, 260}));

  toss->statusText = Label(engine, panel, "statustext", Centered({0, -110}, {1100, 80}), "", 52,
                           TextAnchor::MiddleCenter, palette::kAccent);
  toss->statusText->bold = true;

  toss->HeadTail = ui::Node(engine, panel, "HeadTail", Centered({0, -300}, {1000, 140}));
  toss->TossWon = ui::Node(engine, panel, "Tosswon", Centered({0, -300}, {1000, 140}));
  struct Choice {
    GameObject* group;
    const char* name;
    const char* label;
    float x;
    TossType call;
    UserElect elect;
  };
  const Choice choices[] = {
      {toss->HeadTail, "HeadButton", "HEAD", -250, TossType::Head, UserElect::none},
      {toss->HeadTail, "TailButton", "TAIL", 250, TossType::Tail, UserElect::none},
      {toss->TossWon, "BatButton", "BAT", -250, TossType::none, UserElect::Bat},
      {toss->TossWon, "BowlButton", "BOWL", 250, TossType::none, UserElect::Bowl},
  };
  for (const Choice& c : choices) {
    ui::TossButton(engine, c.group, c.name, c.label, Centered({c.x, 0}, {460, 120}), c.call, c.elect, data);
  }
  // The coin waits on the card until it is called.
  ui::MakeImage(engine, toss->HeadTail, "RestingCoin", Centered({0, 420}, {260, 260}), Color::White(),
                ui::CoinSprite())
      ->raycastTarget = false;
  toss->TossWon->SetActive(false);
  switcher.menuSelection.push_back({panel, Panels::TossSelection});
  return toss;
}

// Fills a result panel's lines from the last decided match when the panel opens.
class ResultLines : public Component {
 public:
  const MatchResultRecorder* result = nullptr;
  Text* margin = nullptr;
  Text* first = nullptr;
  Text* second = nullptr;
  void OnEnable() override {
    if (result == nullptr || !result->last.decided) {
      return;
    }
    const MatchOutcome& o = result->last;
    margin->text = MarginText(o);
    first->text = TotalText(o.first);
    second->text = TotalText(o.second);
  }
};

// The margin in large type, then each side's total: the side that batted first on the left.
void BuildResultLines(Engine& engine, GameObject* panel, const MatchResultRecorder& recorder, float y) {
  auto* lines = panel->AddComponent<ResultLines>();
  lines->result = &recorder;
  lines->margin = Label(engine, panel, "Margin", Centered({0, y}, {1100, 70}), "", 52,
                        TextAnchor::MiddleCenter, palette::kText);
  lines->margin->bold = true;
  lines->first = Label(engine, panel, "FirstInnings", Centered({-280, y - 70}, {540, 56}), "", 38,
                       TextAnchor::MiddleCenter, palette::kMuted);
  lines->first->singleLine = true;
  lines->second = Label(engine, panel, "SecondInnings", Centered({280, y - 70}, {540, 56}), "", 38,
                        TextAnchor::MiddleCenter, palette::kMuted);
  lines->second->singleLine = true;
}

void BuildWon(Engine& engine, GameObject* canvas, GameplayController& psl, GamePlayUI& switcher,
              const MatchResultRecorder& recorder) {
  GameObject* panel = Panel(engine, canvas, "Won", {ui::style::kHeaderHeight, 0, kDialogCard});
  Title(engine, panel, "YOU WON!");
  const Sprite* coin = Resources::Load("Icons/Coin");
  const Sprite* gem = Resources::Load("Icons/Gem");
  BuildResultLines(engine, panel, recorder, 300);

  Label(engine, panel, "RewardCaption", Centered({0, 150}, {600, 56}), "Match reward", 40,
        TextAnchor::MiddleCenter, palette::kMuted)
      ->bold = true;
  ui::MakeImage(engine, panel, "RewardCoin", Centered({-130, 60}, {100, 100}), Color::White(), coin);
  psl.rewards.rewardCoinText = Label(engine, panel, "rewardCoinText", Centered({60, 60}, {260, 110}), "150",
                                     88, TextAnchor::MiddleLeft, palette::kAccent);
  psl.rewards.rewardCoinText->bold = true;

  Button* claim = WideButton(engine, panel, "ClaimButton", {-260, -90}, "CLAIM");
  claim->onClick.AddListener([&psl] { psl.ClaimReward(); });
  Button* twice = WideButton(engine, panel, "rewardCoinBtn", {260, -90}, "x2  WATCH AD", kSecondButton);
  twice->onClick.AddListener([&psl] { psl.DoubleRewardWithAd(); });
  psl.rewards.rewardCoinBtn = twice->gameObject();

  psl.rewards.adTipText = Label(engine, panel, "adTipText", Centered({0, -200}, {1000, 64}), "", 38,
                                TextAnchor::MiddleCenter, palette::kAccent);
  psl.rewards.adTipText->gameObject()->SetActive(false);

  // The wallet after the claim, along the card's foot.
  ui::MakeImage(engine, panel, "TotalCoin", Centered({-300, -310}, {64, 64}), Color::White(), coin);
  psl.rewards.winPanelTotalCoinText =
      Label(engine, panel, "winPanelTotalCoinText", Centered({-130, -310}, {260, 64}), "0", 44,
            TextAnchor::MiddleLeft);
  psl.rewards.winPanelTotalCoinText->bold = true;
  ui::MakeImage(engine, panel, "TotalGem", Centered({90, -310}, {64, 64}), Color::White(), gem);
  psl.rewards.winPanelTotalGemText = Label(engine, panel, "winPanelTotalGemText",
                                           Centered({260, -310}, {260, 64}), "0", 44, TextAnchor::MiddleLeft);
  psl.rewards.winPanelTotalGemText->bold = true;
  switcher.menuSelection.push_back({panel, Panels::Won});
  panel->AddComponent<CountsAPlayedMatch>();
}

void BuildLoss(Engine& engine, GameObject* canvas, GameplayController& psl, GamePlayUI& switcher,
               const MatchResultRecorder& recorder) {
  GameObject* panel = Panel(engine, canvas, "Loss", {ui::style::kHeaderHeight, 0, kSmallDialogCard});
  Title(engine, panel, "YOU LOST");
  BuildResultLines(engine, panel, recorder, 190);
  Label(engine, panel, "Message", Centered({0, 20}, {900, 64}), "Better luck in the next match", 44,
        TextAnchor::MiddleCenter, palette::kMuted);
  // The claim of a lost match: it pays nothing and leads on.
  Button* next = WideButton(engine, panel, "ContinueButton", {0, -150}, "CONTINUE");
  next->onClick.AddListener([&psl] { psl.ClaimReward(); });
  switcher.menuSelection.push_back({panel, Panels::Loss});
  panel->AddComponent<CountsAPlayedMatch>();
}

// The innings summary's total, beside the cards: the side that batted, its score and overs.
class InningsTotalLine : public Component {
 public:
  const GameplayController* psl = nullptr;
  Text* total = nullptr;
  Text* overs = nullptr;
  void OnEnable() override {
    if (psl == nullptr) {
      return;
    }
    const Innings& innings = psl->innings;
    total->text = TotalText({CurrentPlay::battingTeam, innings.score, innings.wickets});
    const int balls = innings.ballsThisOver;
    overs->text = "Overs: " + std::to_string(innings.oversDone) +
                  (balls > 0 && balls < kBallsPerOver ? "." + std::to_string(balls) : "");
  }
};

void BuildInningsTotal(Engine& engine, GameObject* summary, const GameplayController& psl) {
  auto* line = summary->AddComponent<InningsTotalLine>();
  line->psl = &psl;
  line->total = Label(engine, summary, "InningsTotal", Centered({650, -190}, {620, 70}), "", 48,
                      TextAnchor::MiddleCenter, palette::kAccent);
  line->total->bold = true;
  line->total->singleLine = true;
  line->overs = Label(engine, summary, "InningsOvers", Centered({650, -260}, {620, 56}), "", 38,
                      TextAnchor::MiddleCenter, palette::kMuted);
}

// Says how the season ended when the season-over panel opens: the final's outcome is still in the
// record then, and the reset that follows clears it.
class SeasonOverReason : public Component {
 public:
  GameplayController* psl = nullptr;
  Text* reason = nullptr;
  void OnEnable() override {
    if (reason == nullptr || psl == nullptr || psl->currentModeData == nullptr) {
      return;
    }
    const std::string& status = psl->currentModeData->gameData.FinalMatch_Status;
    reason->text = status == kFinalLoss ? "Beaten in the final"
                   : status == kNoFinal ? "Your team missed the final"
                                        : "The season is over";
  }
};

// Plays a tween from its start each time its panel is shown.
class RestartOnShow : public Component {
 public:
  Tween* tween = nullptr;
  void OnEnable() override {
    if (tween != nullptr) {
      tween->Restart();
    }
  }
};

// The champions' cup, drawn from shapes: a gold bowl with two handles on a stem and a dark plinth.
const Sprite* TrophySprite() {
  if (const Sprite* made = Resources::Load("Gameplay/Trophy")) {
    return made;
  }
  Canvas art(192, 224);
  const Pixel gold = ToPixel(Color::Rgb(255, 196, 37));
  const Pixel shade = ToPixel(Color::Rgb(214, 150, 20));
  const Pixel shine = ToPixel(Color::Rgb(255, 236, 160));
  const Pixel plinth = ToPixel(Color::Rgb(60, 40, 28));
  art.FillRing({40, 64}, 16, 26, shade);  // handles
  art.FillRing({152, 64}, 16, 26, shade);
  art.FillPolygon({{34, 24}, {158, 24}, {146, 92}, {124, 122}, {68, 122}, {46, 92}}, gold);  // bowl
  art.FillRect(34, 20, 158, 30, shine);                                                      // rim
  art.FillCapsule({70, 40}, {76, 96}, 7, shine);                                             // glint
  art.FillRect(86, 120, 106, 160, shade);                                                    // stem
  art.FillPolygon({{62, 176}, {130, 176}, {112, 158}, {80, 158}}, gold);                     // foot
  art.FillRect(48, 176, 144, 212, plinth);                                                   // plinth
  art.FillRect(70, 186, 122, 200, gold);                                                     // plate
  return Resources::Add(art.ToSprite("Trophy", "Gameplay/"));
}

// Counts the season's gems up from 0 each time the panel opens, so the reward is seen arriving.
class CountUp : public Component {
 public:
  static constexpr double kSeconds = 1.2;
  Text* label = nullptr;
  int to = 0;
  void OnEnable() override {
    startUs_ = Time::nowUs();
    Show(0);
  }
  void Update() override {
    const double t = static_cast<double>(Time::nowUs() - startUs_) / (kSeconds * kMicrosPerSecond);
    Show(t >= 1 ? to : static_cast<int>(t * to));
  }

 private:
  void Show(int value) {
    if (label != nullptr) {
      label->text = std::to_string(value);
    }
  }
  std::int64_t startUs_ = 0;
};

void BuildSeasonEnd(Engine& engine, GameObject* canvas, GameplayController& psl, GamePlayUI& switcher) {
  GameObject* won = Panel(engine, canvas, "seasonwon", {ui::style::kHeaderHeight, 0, kDialogCard});
  Title(engine, won, "CHAMPIONS!");
  Image* cup =
      ui::MakeImage(engine, won, "Trophy", Centered({0, 170}, {220, 256}), Color::White(), TrophySprite());
  cup->raycastTarget = false;
  auto* lift = cup->gameObject()->AddComponent<Tween>();
  lift->SetScale({0.7f, 0.7f, 1}, {1, 1, 1});
  lift->duration = 0.5;
  lift->ease = Ease::OutBack;
  lift->autoPlay = true;
  won->AddComponent<RestartOnShow>()->tween = lift;
  Label(engine, won, "Message", Centered({0, -20}, {900, 70}), "Your team won the final", 52)->bold = true;
  ui::MakeImage(engine, won, "RewardGem", Centered({-90, -130}, {96, 96}), Color::White(),
                Resources::Load("Icons/Gem"));
  Text* gems = Label(engine, won, "RewardGems", Centered({60, -130}, {200, 100}), "0", 84,
                     TextAnchor::MiddleLeft, palette::kAccent);
  gems->bold = true;
  auto* count = won->AddComponent<CountUp>();
  count->label = gems;
  count->to = kSeasonGems;
  WideButton(engine, won, "ContinueButton", {0, -290}, "CLAIM")->onClick.AddListener([&psl] {
    psl.ClaimSeasonWin();
  });
  switcher.menuSelection.push_back({won, Panels::seasonwon});

  GameObject* lost = Panel(engine, canvas, "seasonloss", {ui::style::kHeaderHeight, 0, kSmallDialogCard});
  Title(engine, lost, "SEASON OVER");
  Text* reason = Label(engine, lost, "Message", Centered({0, 140}, {900, 70}), "The season is over", 52);
  reason->bold = true;
  Label(engine, lost, "Hint", Centered({0, 50}, {900, 60}), "A new season waits in the menu", 40,
        TextAnchor::MiddleCenter, palette::kMuted);
  auto* why = lost->AddComponent<SeasonOverReason>();
  why->psl = &psl;
  why->reason = reason;
  WideButton(engine, lost, "ContinueButton", {0, -160}, "MENU")->onClick.AddListener([&psl] {
    psl.LeaveLostSeason();
  });
  switcher.menuSelection.push_back({lost, Panels::seasonloss});
  FollowWithInterstitial(lost);
}

// The squad screen over the scene's own squads. Back on the table before an innings has begun,
// the sides are assigned again, so the innings bats in the new order; once it is under way the
// screen is read-only and the sides at the crease stay as they are.
void BuildManagedPlayers(Engine& engine, GameObject* canvas, GameplayController& psl, GamePlayUI& switcher) {
  GameObject* panel = Panel(engine, canvas, "ManagedPlayers");
  Title(engine, panel, "SQUAD");
  BuildSquadManagerPanel(engine, panel);
  Button* back = WideButton(engine, panel, "BackButton", {0, -400}, "BACK");
  // Upright: the way back under the squad's column, within a thumb's reach.
  ui::StandUpright(panel);
  ui::PlaceUpright(back->gameObject(), ui::UprightAt(0, 1690, {760, 140}));
  back->onClick.AddListener([panel, canvas, &psl] {
    panel->SetActive(false);
    if (GameObject* table = canvas->Child("Pointtable")) {
      table->SetActive(true);
    }
    if (!psl.InningsUnderWay()) {
      psl.SetUpSides();
    }
  });
  switcher.menuSelection.push_back({panel, Panels::ManagedPlayers});
}

// The sound switch shows its state: "SOUND: ON" on the usual button, "SOUND: OFF" dimmed.
void ShowSoundState(Button* sound) {
  const bool on = AudioListener::volume() > 0;
  if (GameObject* label = sound->gameObject()->Child("Text")) {
    label->GetComponent<Text>()->text = on ? "SOUND: ON" : "SOUND: OFF";
  }
  if (sound->targetGraphic != nullptr) {
    sound->targetGraphic->color = on ? palette::kButton : palette::kSecondary;
  }
}

// Refreshes the sound switch whenever the pause screen opens (the menu's switch may have changed it).
class SoundSwitch : public Component {
 public:
  Button* sound = nullptr;
  void OnEnable() override {
    if (sound != nullptr) {
      ShowSoundState(sound);
    }
  }
};

void BuildPause(Engine& engine, GameObject* canvas, GameObject* gameplay, GameplayController& psl,
                GamePlayUI& switcher) {
  GameObject* panel = Panel(engine, canvas, "pause", {0, 0, kPauseCard, true});
  // The title on the card: the dimmed match shows above it.
  Title(engine, panel, "PAUSED")->gameObject()->GetComponent<RectTransform>()->anchoredPosition = {0, -180};
  // Escape presses RESUME here, and the pause button in the match.
  WideButton(engine, panel, "ResumeButton", {0, 150}, "RESUME")->onClick.AddListener([panel, gameplay] {
    panel->SetActive(false);
    gameplay->SetActive(true);
  });
  // The table's play button leads back to the match. A look at the table from the pause screen is
  // part of the match: the table asks for no interstitial then.
  WideButton(engine, panel, "TableButton", {0, 10}, "POINTS TABLE", kSecondButton)
      ->onClick.AddListener([&psl] { psl.ShowPointsTable(); });
  Button* sound = WideButton(engine, panel, "SoundButton", {0, -130}, "SOUND: ON");
  sound->onClick.AddListener([sound] {
    AudioListener::SetVolume(AudioListener::volume() > 0 ? 0.0f : 1.0f);
    ShowSoundState(sound);
  });
  panel->AddComponent<SoundSwitch>()->sound = sound;
  // Leaving the match: like a quit, the match starts again from its toss next time.
  WideButton(engine, panel, "MenuButton", {0, -270}, "MENU", palette::kDanger)->onClick.AddListener([] {
    SceneManager::LoadScene(kMenuScene);
  });
  Button* pause = ui::MakeButton(engine, gameplay, "PauseButton", At({1, 1}, {-20, -186}, {200, 80}, {1, 1}),
                                 "PAUSE", palette::kSecondary, 36);
  // The board goes away while paused, so the die cannot be rolled behind the pause screen.
  pause->onClick.AddListener([panel, gameplay] {
    gameplay->SetActive(false);
    panel->SetActive(true);
  });
  switcher.menuSelection.push_back({panel, Panels::pause});
}

// ---------------------------------------------------------------------------------------------
// Controller wiring

void WireSeason(GameplayController& psl, GameAssets& assets, int mode) {
  const GameContent& content = *assets.content;
  psl.playersData = &SquadsAsset(content);
  for (const std::string& team : content.ModeTeams(mode)) {
    psl.teamsInfo.push_back({team, std::vector<Teams>(kSquadSize)});
  }
  const std::vector<const Sprite*> roles = Resources::LoadAll("Roles/");
  for (std::size_t r = 0; r < psl.roleSprites.size() && r < roles.size(); ++r) {
    psl.roleSprites[r] = roles[r];
  }
  psl.teamFlags = &assets.teamsFlagFetch;
  psl.seasonEnd.trophyRecords = &assets.trophyRecords;
  psl.seasonEnd.playerRecords = &assets.playerRecords;
  psl.ShowAdTip = [](const std::string& message) {
    if (AdTips::Instance == nullptr) {
      return false;
    }
    AdTips::Instance->ShowMessage(message);
    return true;
  };
}

}  // namespace

GameplayScene BuildGameplayScene(Engine& engine, int mode) {
  GameplayScene scene;
  GameAssets& assets = Assets();
  if (assets.content == nullptr) {
    Log("gameplay scene: the data assets have not been made from the content; nothing to build");
    return scene;
  }
  if (CurrentPlay::mode != mode) {
    Log("gameplay scene: built for mode ", mode, " while the mode played was ", CurrentPlay::mode,
        "; playing mode ", mode);
    CurrentPlay::mode = mode;
  }

  scene.stage = BuildStage(engine, nullptr);
  scene.canvas = ui::Node(engine, nullptr, "Canvas", Layout::Fill());
  scene.match = BuildMatchScene(engine, scene.canvas, assets.currentModeData);
  GameplayController& psl = *scene.match.controller;
  WireSeason(psl, assets, mode);

  // Before the panel switcher, so a decided match is noted before its panel opens.
  auto* recorder = engine.CreateObject("MatchResultRecorder")->AddComponent<MatchResultRecorder>();
  psl.result = recorder;
  scene.panels = engine.CreateObject("GamePlayUI")->AddComponent<GamePlayUI>();
  GamePlayUI& switcher = *scene.panels;
  scene.match.gameplay->SetActive(false);
  switcher.menuSelection.push_back({scene.match.gameplay, Panels::gameplay});
  switcher.menuSelection.push_back({scene.match.summary, Panels::summary});
  scene.match.summary->AddComponent<CountsAPlayedMatch>()->season = &assets.currentModeData;
  BuildInningsTotal(engine, scene.match.summary, psl);
  WideButton(engine, scene.match.summary, "ContinueButton", {700, -440}, "CONTINUE")
      ->onClick.AddListener([&psl] { psl.ContinueFromSummary(); });

  BuildPointsTable(engine, scene.canvas, psl, switcher);
  scene.toss = BuildToss(engine, scene.canvas, switcher);
  scene.toss->season = &assets.currentModeData.gameData;
  scene.toss->Decided.AddListener([&psl] {
    psl.ReadTossChoice();
    psl.SetUpSides();
  });
  BuildWon(engine, scene.canvas, psl, switcher, *recorder);
  BuildLoss(engine, scene.canvas, psl, switcher, *recorder);
  BuildSeasonEnd(engine, scene.canvas, psl, switcher);
  BuildManagedPlayers(engine, scene.canvas, psl, switcher);
  BuildPause(engine, scene.canvas, scene.match.gameplay, psl, switcher);
  // Upright, the board and the summary are arranged anew; the other panels keep theirs, fitted.
  ui::PlaceUpright(scene.canvas, Layout::Fill());
  ui::ArrangeMatchUpright(scene.match.gameplay);
  ui::ArrangeSummaryUpright(scene.match.summary);

  // The die: locked at the tap, back once the ball has been acted out.
  auto* lock = scene.match.gameplay->AddComponent<DieLock>();
  lock->die = scene.match.diceButton;
  lock->panels = &switcher;
  scene.match.diceButton->onClick.AddListener([lock] { lock->Lock(); });
  if (auto* table = scene.canvas->Child("Pointtable")) {
    table->GetComponent<InterstitialAfterResult>()->ballInPlay = [lock] { return lock->Locked(); };
  }
  if (scene.stage.projectile != nullptr) {
    scene.stage.projectile->DiceButtonBack.AddListener([lock] { lock->Release(); });
  }
  // The scoreboard names the bowling side beside its flag, whenever the sides are assigned.
  if (Text* bowling = scene.match.bowlingSideName) {
    psl.ClothesEvents.AddListener([bowling] { bowling->text = CurrentPlay::bowlingTeam; });
  }
  // Notices wait while a ball is in play, so none covers it.
  scene.match.gameplay->AddComponent<NoticeHold>()->whileTrue = [lock] { return lock->Locked(); };
  // The kits follow the sides whenever they are assigned.
  if (FetchAvatar* kits = scene.stage.fetchAvatar) {
    psl.ClothesEvents.AddListener([kits] {
      kits->CurrentTeam();
      kits->OppositeTeam();
    });
  }

  // Records and wallet: the career and trophy records load from the store as the scene starts.
  auto* profile = engine.CreateObject("PlayerProfileData")->AddComponent<PlayerProfileData>();
  profile->playerRecords = &assets.playerRecords;
  profile->currentModeData = &assets.currentModeData;
  profile->trophyRecords = &assets.trophyRecords;
  engine.CreateObject("Alarts_Notification")->AddComponent<AlertFlags>();
  engine.CreateObject("PlayerPrefsData")->AddComponent<PlayerPrefsData>();
  return scene;
}

void BuildPslScene(Engine& engine) {
  BuildGameplayScene(engine, kPslMode);
}
void BuildIplScene(Engine& engine) {
  BuildGameplayScene(engine, kIplMode);
}
void BuildQuickPlayScene(Engine& engine) {
  BuildGameplayScene(engine, kQuickPlayMode);
}

}  // namespace crease
