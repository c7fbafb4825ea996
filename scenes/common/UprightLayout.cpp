#include "scenes/common/UprightLayout.h"

#include <initializer_list>
#include <utility>

#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "game/match/Innings.h"

namespace crease::ui {

namespace {

constexpr Vec2 kLeft{0, 0.5f};
constexpr Vec2 kRight{1, 0.5f};
constexpr Vec2 kTop{0.5f, 1};
constexpr Vec2 kBottom{0.5f, 0};

// The upright board, in canvas units from the canvas's top and bottom edges.
constexpr float kBoardHeight = 270;
constexpr float kDiceHeight = 420;
constexpr float kWide = kPortraitCanvasWidth - 40;

// The upright menu backdrop is painted for the least portrait canvas and stretched to a taller
// one, so what sits in its header and dock is anchored by fractions of the height.
constexpr float kMenuHeader = style::kHeaderHeight;
constexpr float kMenuDock = 330;

float FromTop(float units) {
  return 1 - units / kPortraitCanvasLeastHeight;
}
float FromBottom(float units) {
  return units / kPortraitCanvasLeastHeight;
}

void PlaceChildren(GameObject* parent, std::initializer_list<std::pair<const char*, Layout>> places) {
  if (parent == nullptr) {
    return;
  }
  for (const auto& [name, layout] : places) {
    PlaceUpright(parent->Child(name), layout);
  }
}

}  // namespace

void PlaceUpright(GameObject* object, const Layout& layout) {
  if (object == nullptr) {
    return;
  }
  if (auto* rt = object->GetComponent<RectTransform>()) {
    rt->portrait = Placement{layout.anchorMin, layout.anchorMax, layout.pivot, layout.position, layout.size};
  }
}

Layout UprightAt(float x, float fromTop, Vec2 size, Vec2 pivot) {
  return At({0.5f, FromTop(fromTop)}, {x, 0}, size, pivot);
}

void StandUpright(GameObject* panel, Backdrop backdrop) {
  auto* rt = panel != nullptr ? panel->GetComponent<RectTransform>() : nullptr;
  if (rt == nullptr) {
    return;
  }
  PlaceUpright(panel, Layout::Fill());
  rt->fitsLandscape = false;
  if (auto* image = panel->GetComponent<Image>()) {
    backdrop.size = {kPortraitCanvasWidth, kPortraitCanvasLeastHeight};
    image->portraitSprite = BackdropSprite(backdrop);
  }
  // The header strip stretches with the canvas, so what sits in it is anchored by its middle.
  const float header = FromTop(backdrop.header / 2);
  GameObject* corner = nullptr;
  for (const char* name : {"BackButton", "Exit"}) {
    GameObject* o = panel->Child(name);
    const auto* b = o != nullptr ? o->GetComponent<RectTransform>() : nullptr;
    if (b != nullptr && b->anchorMin.x == 0 && b->anchorMin.y == 1 && b->anchorMax.y == 1) {
      corner = o;
    }
  }
  constexpr float kCornerButton = 240;
  PlaceUpright(corner, At({0, header}, {40, 0}, {kCornerButton, 96}, kLeft));
  // The header's right end stays free for the page's full-screen button: it would cover what the
  // screen has under the header, where it sits on the menu and the match.
  constexpr float kSpot = 110;
  const bool spot = backdrop.header > 0 && panel->Child(kFullScreenSpot) == nullptr;
  if (spot) {
    GameObject* marked = Node(panel->engine(), panel, kFullScreenSpot,
                              At({1, 1}, {-10, -(backdrop.header - kSpot) / 2}, {kSpot, kSpot}));
    PlaceUpright(marked, At({1, header}, {-10, 0}, {kSpot, kSpot}, kRight));
  }
  if (GameObject* title = panel->Child("Title")) {
    // Clear of the corner button, or across the header; one line, drawn smaller if it must.
    const float left = corner != nullptr ? 40 + kCornerButton + 20 : 20;
    const float right = spot ? 10 + kSpot + 10 : 20;
    PlaceUpright(title, At({0, header}, {left, 0}, {kPortraitCanvasWidth - right - left, 110}, kLeft));
    if (auto* text = title->GetComponent<Text>()) {
      text->singleLine = true;
    }
  }
}

void ArrangeMatchUpright(GameObject* hud) {
  if (hud == nullptr) {
    return;
  }
  // Two rows: the sides and the score above, the over, the run rate and the last ball below.
  GameObject* board = hud->Child("Scoreboard");
  PlaceUpright(board, {{0, 1}, {1, 1}, {0, -20}, {-40, kBoardHeight}, kTop});
  PlaceChildren(board, {
                           {"TeamBatting", At(kLeft, {24, 60}, {150, 100})},
                           {"teamnametext", At(kLeft, {192, 92}, {400, 56})},
                           {"Scoretext", At(kLeft, {192, 26}, {150, 70})},
                           {"ScoreSeparator", At(kLeft, {342, 26}, {30, 70})},
                           {"wickettext", At(kLeft, {372, 26}, {110, 70})},
                           {"targetscoretext", At(kRight, {-188, 60}, {140, 70})},
                           {"TeamBowling", At(kRight, {-24, 74}, {120, 80})},
                           {"TeamBowlingName", At(kRight, {-24, 4}, {300, 36})},
                           {"Overballs", Centered({-300, -50}, {280, 60})},
                           {"OversCaption", Centered({-340, -104}, {200, 46})},
                           {"totalovertext", Centered({-190, -104}, {100, 46})},
                           {"Runs_Status", Centered({230, -50}, {500, 60})},
                           {"PerBallStatus", Centered({230, -106}, {500, 50})},
                       });
  PlaceUpright(hud->Child("PauseButton"), At({1, 1}, {-20, -(kBoardHeight + 40)}, {220, 96}));
  PlaceUpright(hud->Child("MomentBanner"), Centered({0, 260}, {kWide, 240}));

  // Along the bottom, from the edge up: the dice panel, the over, the batsmen.
  GameObject* dice = hud->Child("Dice");
  PlaceUpright(dice, At(kBottom, {0, 20}, {kWide, kDiceHeight}));
  PlaceChildren(dice, {
                          {"UserCaption", Centered({-260, 180}, {240, 40})},
                          {"ComputerCaption", Centered({260, 180}, {240, 40})},
                          {"Diceimagesprite", Centered({-260, 60}, {180, 180})},
                          {"AIDiceImg", Centered({260, 60}, {180, 180})},
                          {"AIDiceSprite", Centered({260, 60}, {180, 180})},
                          {"BatCaption", Centered({-60, 100}, {100, 50})},
                          {"Playernum", Centered({40, 100}, {80, 50})},
                          {"BowlCaption", Centered({-60, 30}, {100, 50})},
                          {"AInum", Centered({40, 30}, {80, 50})},
                          {"dicebutton", Centered({0, -130}, {kWide - 60, 140})},
                      });
  PlaceUpright(hud->Child("ThisOver"), At(kBottom, {0, kDiceHeight + 40}, {690, 120}));
  PlaceUpright(hud->Child("Batsmen"), At(kBottom, {0, kDiceHeight + 180}, {kWide, 150}));
}

void ArrangeTutorialUpright(GameObject* canvas) {
  if (canvas == nullptr) {
    return;
  }
  GameObject* guide = canvas->Child("Guide");
  PlaceUpright(guide, At(kTop, {0, -20}, {kWide, kBoardHeight}));
  PlaceChildren(guide, {{"GuideText", At(kBottom, {0, 16}, {kWide - 60, 190})}});
  ArrangeMatchUpright(canvas);
}

void ArrangeMenuUpright(GameObject* menuPanel) {
  if (menuPanel == nullptr) {
    return;
  }
  PlaceUpright(menuPanel, Layout::Fill());
  if (auto* backdrop = menuPanel->GetComponent<Image>()) {
    backdrop->portraitSprite = BackdropSprite(
        {kMenuHeader, kMenuDock, {}, false, {kPortraitCanvasWidth, kPortraitCanvasLeastHeight}});
  }
  const float header = FromTop(kMenuHeader / 2);
  PlaceChildren(menuPanel, {
                               // The way out last: where it is taken away (a browser page), no
                               // gap is left beside the settings.
                               {"SettingButton", At({0, header}, {40, 0}, {260, 96}, kLeft)},
                               {"Exit", At({0, header}, {320, 0}, {240, 96}, kLeft)},
                               {"Wallet", At({1, header}, {-40, 0}, {460, 96}, kRight)},
                               {"Title", Centered({0, 560}, {1000, 190})},
                               {"Tagline", Centered({0, 440}, {900, 56})},
                               {"pslmode", Centered({0, 200}, {860, 150})},
                               {"Iplmode", Centered({0, 20}, {860, 150})},
                               {"quick_play", Centered({0, -160}, {860, 150})},
                           });
  // The side screens: two rows of three in the dock.
  const char* sides[] = {"CareerStatButton", "TrophiesButton",    "MissionsButton",
                         "SpinButton",       "RewardChestButton", "InAppShopButton"};
  for (int k = 0; k < 6; ++k) {
    const float x = (static_cast<float>(k % 3) - 1) * 340;
    const float row = FromBottom(k < 3 ? 240 : 95);
    PlaceUpright(menuPanel->Child(sides[k]), At({0.5f, row}, {x, 0}, {320, 120}, {0.5f, 0.5f}));
  }
}

void FocusOnCard(GameObject* panel) {
  GameObject* card = panel != nullptr ? panel->Child("Card") : nullptr;
  auto* rt = panel != nullptr ? panel->GetComponent<RectTransform>() : nullptr;
  const auto* cardRect = card != nullptr ? card->GetComponent<RectTransform>() : nullptr;
  if (rt == nullptr || cardRect == nullptr) {
    return;
  }
  rt->fitFocus = DialogFocus(cardRect->landscape().In({0, 0, kCanvasWidth, kCanvasHeight}));
  // The focus fills the canvas's width, so its left edge is the screen's: the way back moves in
  // from the corner it had in landscape, staying in the header strip.
  if (GameObject* back = panel->Child("BackButton")) {
    const auto* b = back->GetComponent<RectTransform>();
    Placement moved = b->landscape();
    moved.anchoredPosition.x += rt->fitFocus.x;
    b->gameObject()->GetComponent<RectTransform>()->portrait = moved;
  }
}

void ArrangeSummaryUpright(GameObject* summary) {
  if (summary == nullptr) {
    return;
  }
  PlaceUpright(summary, Layout::Fill());
  if (auto* backdrop = summary->GetComponent<Image>()) {
    backdrop->portraitSprite = BackdropSprite(
        {style::kHeaderHeight, 0, {}, false, {kPortraitCanvasWidth, kPortraitCanvasLeastHeight}});
  }
  constexpr float kCardTop = style::kHeaderHeight + 20;
  constexpr float kBattingHeight = 870;
  PlaceChildren(summary, {
                             {"Title", At(kTop, {0, -20}, {kWide, 110})},
                             {"BattingCard", At(kTop, {0, -kCardTop}, {kWide, kBattingHeight})},
                             {"BowlingCard", At(kTop, {0, -(kCardTop + kBattingHeight + 20)}, {kWide, 0})},
                             {"InningsTotal", At(kBottom, {0, 270}, {kWide, 70})},
                             {"InningsOvers", At(kBottom, {0, 200}, {kWide, 56})},
                             {"ContinueButton", At(kBottom, {0, 40}, {kWide - 60, 140})},
                         });
  // The bowling card keeps the height fitted to the match's bowlers.
  if (GameObject* bowling = summary->Child("BowlingCard")) {
    auto* rt = bowling->GetComponent<RectTransform>();
    rt->portrait->sizeDelta.y = rt->sizeDelta.y;
  }
  // The cards' rows stretch to the narrower width; their columns close up to stay on them.
  struct Column {
    const char* header;
    const char* cell;
    float x, width;
  };
  auto placeColumns = [](GameObject* card, int rows, std::initializer_list<Column> columns) {
    if (card == nullptr) {
      return;
    }
    for (const Column& c : columns) {
      PlaceUpright(card->Child("Header") != nullptr ? card->Child("Header")->Child(c.header) : nullptr,
                   At(kLeft, {c.x, 0}, {c.width, 60}));
      for (int k = 0; k < rows; ++k) {
        GameObject* row = card->Child(Indexed("Row", static_cast<std::size_t>(k)));
        PlaceUpright(row != nullptr ? row->Child(Indexed(c.cell, static_cast<std::size_t>(k))) : nullptr,
                     At(kLeft, {c.x, 0}, {c.width, 60}));
      }
    }
  };
  placeColumns(summary->Child("BattingCard"), kBattingRows,
               {{"BatsmanHeader", "batsmenname", 72, 400},
                {"RunsHeader", "runs", 480, 100},
                {"BallsHeader", "balls", 590, 100},
                {"FoursHeader", "four", 700, 100},
                {"SixesHeader", "six", 810, 100},
                {"StrikeRateHeader", "strikerate", 910, 90}});
  placeColumns(summary->Child("BowlingCard"), kBowlingRows,
               {{"BowlerHeader", "bowlers_name", 16, 520},
                {"OversHeader", "bowlers_overs", 600, 100},
                {"WicketsHeader", "bowlers_wickets", 720, 100},
                {"RunsHeader", "bowlers_runs", 840, 100}});
}

void ArrangeNoticesUpright(GameObject* layer) {
  if (layer == nullptr) {
    return;
  }
  PlaceUpright(layer, Layout::Fill());
  GameObject* box = layer->Child("NoticeBox");
  PlaceUpright(box, At(kTop, {0, -(kBoardHeight + 150)}, {kWide, 170}));
  PlaceChildren(box, {{"Notice", Centered({-30, 0}, {kWide - 120, 150})}});
}

}  // namespace crease::ui
