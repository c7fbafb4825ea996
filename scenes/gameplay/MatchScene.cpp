/*
 * Builds the object tree for playing a match, a gameplay panel and an innings summary, and stores
 * pointers to the changing labels and images in the controller and its view. BuildMatchScene
 * creates the controller first because the helpers fill its fields as they go. Control comes back
 * through the die button, whose listener calls the controller. The order of the helpers matters in
 * one place: the bowling side's name is hung on the scoreboard, which must exist by then. Texts
 * start as blanks or placeholder values, and no match state is read here.
 */
#include "scenes/gameplay/MatchScene.h"

#include <algorithm>
#include <string>
#include <string_view>

#include "content/sprites/DiceFaces.h"
#include "engine/anim/Tween.h"
#include "engine/ui/RectTransform.h"
#include "scenes/common/UiBuilder.h"

namespace crease {

namespace {

using ui::At;
using ui::Centered;
using ui::Indexed;
using ui::Layout;
namespace palette = ui::palette;

// An alpha of 14 out of 255 is about 5 percent, so the stripe only tints the card behind it.
constexpr Color kRowStripe = Color::Rgb(255, 255, 255, 14);
constexpr Color kBallMark = Color::Rgb(10, 34, 22, 230);
// The panels over the stage: nearly solid, so text reads over a bright sky or field.
constexpr Color kHud = Color::Rgb(12, 44, 30, 240);

// A rectangle whose anchor and pivot sit at the same point of the parent (a corner, an edge's
// middle, the centre), offset by `position`.
// A full-width band of `height` whose top edge sits `top` below the parent's top.
Layout Band(float top, float height, float inset) {
  // The anchors stretch from the parent's left to its right edge, so the width given is a
  // difference from the parent's width, hence the negative value. An inset of 16 in a card 1180
  // wide gives a band of 1148. The pivot is on the band's top edge, which is why `top` can be used
  // directly as the offset.
  return {{0, 1}, {1, 1}, {0, -top}, {-2 * inset, height}, {0.5f, 1}};
}

// Passed as both anchor and pivot, this makes an x offset the distance from the parent's left edge
// to the element's own left edge. The batting flag at x 24 with width 150 therefore covers 24 to
// 174.
constexpr Vec2 kLeft{0, 0.5f};
// The summary's cards start below the backdrop's header strip.
constexpr float kCardTop = ui::style::kHeaderHeight + 20;
// The mirror of kLeft: offsets are negative and measure inward from the right edge to the
// element's right edge.
constexpr Vec2 kRight{1, 0.5f};

// Shorthand that defaults to centred text in the normal text colour. The name and text are taken
// by value so they can be moved on into MakeText.
Text* Label(Engine& engine, GameObject* parent, std::string name, const Layout& layout, std::string text,
            int fontSize, TextAnchor alignment = TextAnchor::MiddleCenter, Color color = palette::kText) {
  return ui::MakeText(engine, parent, std::move(name), layout, std::move(text), fontSize, alignment, color);
}

// The strip along the top: sides, score, overs, status line and target.
void BuildScoreboard(Engine& engine, GameObject* gameplay, ScoreboardLabels& board) {
  // Stretched across the panel: the width of -40 leaves 20 on each side, matching the 20 left
  // above the bar.
  Image* bar =
      ui::MakeCard(engine, gameplay, "Scoreboard", {{0, 1}, {1, 1}, {0, -20}, {-40, 150}, {0.5f, 1}}, kHud);
  GameObject* b = bar->gameObject();

  board.teamBatting =
      ui::MakeImage(engine, b, "TeamBatting", At(kLeft, {24, 0}, {150, 100}, kLeft), Color::White());
  board.teamNameText = Label(engine, b, "teamnametext", At(kLeft, {192, 32}, {400, 56}, kLeft), "", 40,
                             TextAnchor::MiddleLeft);
  board.teamNameText->bold = true;
  board.teamNameText->singleLine = true;
  // Score, slash and wickets must read as one figure. The score is right-aligned in 192 to 342,
  // the slash fills 342 to 372, and the wickets are left-aligned from 372, so the digits stay
  // against the slash however many there are. Moving or resizing one of the three means adjusting
  // its neighbours.
  board.scoreText = Label(engine, b, "Scoretext", At(kLeft, {192, -34}, {150, 70}, kLeft), "0", 64,
                          TextAnchor::MiddleRight, palette::kAccent);
  board.scoreText->bold = true;
  Label(engine, b, "ScoreSeparator", At(kLeft, {342, -34}, {30, 70}, kLeft), "/", 56,
        TextAnchor::MiddleCenter, palette::kAccent);
  board.wicketText = Label(engine, b, "wickettext", At(kLeft, {372, -34}, {110, 70}, kLeft), "0", 56,
                           TextAnchor::MiddleLeft, palette::kAccent);
  board.wicketText->bold = true;

  board.oversAndBallsText =
      Label(engine, b, "Overballs", Centered({-184, 28}, {280, 60}), "0    .     0", 44);
  board.oversAndBallsText->bold = true;
  // The caption ends at x -124 (centre -224 plus half of 200) and is right-aligned; the total
  // overs label starts at the same x and is left-aligned, so the two meet there.
  Label(engine, b, "OversCaption", Centered({-224, -34}, {200, 46}), "Overs:", 32, TextAnchor::MiddleRight,
        palette::kMuted);
  board.totalOversText =
      Label(engine, b, "totalovertext", Centered({-74, -34}, {100, 46}), "0", 34, TextAnchor::MiddleLeft);

  board.runsStatus = Label(engine, b, "Runs_Status", Centered({226, 28}, {500, 60}), "Run Rate,0", 40);
  board.perBallStatus = Label(engine, b, "PerBallStatus", Centered({226, -34}, {500, 50}), "", 36,
                              TextAnchor::MiddleCenter, palette::kAccent);
  board.perBallStatus->bold = true;

  // Hidden until the innings break sets a target; its caption goes with it.
  board.targetScoreText = Label(engine, b, "targetscoretext", At(kRight, {-188, 0}, {140, 70}, kRight), "0",
                                56, TextAnchor::MiddleLeft, palette::kAccent);
  board.targetScoreText->bold = true;
  // Parented to the number rather than to the bar, so hiding the number hides the caption too. Its
  // right edge is pinned 12 left of the number's left edge, so it lies outside its parent's
  // rectangle.
  Label(engine, board.targetScoreText->gameObject(), "Caption", At(kLeft, {-12, 0}, {120, 60}, kRight),
        "Target", 32, TextAnchor::MiddleRight, palette::kMuted);
  board.targetScoreText->gameObject()->SetActive(false);

  // Raised by 14 to leave room for the name below it: the flag covers y -26 to 54, and the bowling
  // side's name covers -74 to -38, just inside the bar's lower edge at -75.
  board.teamBowling =
      ui::MakeImage(engine, b, "TeamBowling", At(kRight, {-24, 14}, {120, 80}, kRight), Color::White());
}

// Under the bowling side's flag: its name, so the HUD says who is bowling.
Text* BuildBowlingSideName(Engine& engine, GameObject* gameplay) {
  // Finds the bar by its object name, so BuildScoreboard must have run on the same panel, and
  // renaming the bar there means changing it here as well.
  GameObject* bar = gameplay->Child("Scoreboard");
  Text* name = Label(engine, bar, "TeamBowlingName", At(kRight, {-24, -56}, {300, 36}, kRight), "", 28,
                     TextAnchor::MiddleRight, palette::kMuted);
  name->singleLine = true;
  return name;
}

// Bottom left: the two batsmen and their runs, the striker on top.
void BuildBatsmen(Engine& engine, GameObject* gameplay, ScoreboardLabels& board) {
  Image* panel = ui::MakeCard(engine, gameplay, "Batsmen", At({0, 0}, {20, 20}, {620, 150}, {0, 0}), kHud);
  GameObject* p = panel->gameObject();
  // The striker's row hangs from the top edge and the other batsman's stands on the bottom edge.
  // With 60 high rows and margins of 12 in a panel 150 high, 6 remain between them, so a larger
  // row needs a taller panel.
  board.strikerNameText = Label(engine, p, "Strikernametext", At({0, 1}, {24, -12}, {430, 60}, {0, 1}), "",
                                40, TextAnchor::MiddleLeft);
  board.strikerNameText->bold = true;
  board.strikerNameText->singleLine = true;
  board.strikerScoreText = Label(engine, p, "strikerscoretext", At({1, 1}, {-24, -12}, {130, 60}, {1, 1}),
                                 "0", 44, TextAnchor::MiddleRight, palette::kAccent);
  board.strikerScoreText->bold = true;
  board.nonStrikerNameText = Label(engine, p, "NonStrikernametext", At({0, 0}, {24, 12}, {430, 60}, {0, 0}),
                                   "", 36, TextAnchor::MiddleLeft, palette::kMuted);
  board.nonStrikerNameText->singleLine = true;
  board.nonStrikerScoreText =
      Label(engine, p, "NonStrikerscoretext", At({1, 0}, {-24, 12}, {130, 60}, {1, 0}), "0", 40,
            TextAnchor::MiddleRight, palette::kMuted);
}

// Bottom centre: one mark per ball of the over.
void BuildThisOver(Engine& engine, GameObject* gameplay, ScoreboardLabels& board) {
  Image* panel =
      ui::MakeCard(engine, gameplay, "ThisOver", At({0.5f, 0}, {80, 20}, {690, 120}, {0.5f, 0}), kHud);
  // The offset 2.5 is the midpoint of the indices 0 to 5, which centres a row of six: ball 0 sits
  // at x -275 and ball 5 at 275. Another number of balls needs another midpoint, and probably a
  // narrower spacing to stay within the 690 wide panel.
  for (int k = 0; k < kBallsPerOver; ++k) {
    Image* mark = ui::MakeImage(engine, panel->gameObject(), Indexed("Ball", k),
                                Centered({(static_cast<float>(k) - 2.5f) * 110, 0}, {96, 96}), kBallMark);
    // Half of the 96 wide mark, which turns the square into a circle. Change both together.
    mark->cornerRadius = 48;
    // The text is a child that fills its mark, so it moves with the circle and needs no position
    // of its own.
    board.perBallText[static_cast<std::size_t>(k)] =
        Label(engine, mark->gameObject(), Indexed("perballtext", k), Layout::Fill(), "0", 44);
    board.perBallText[static_cast<std::size_t>(k)]->bold = true;
    auto* rim = mark->gameObject()->AddComponent<Outline>();
    rim->effectColor = palette::kCardEdge;
    rim->effectDistance = 2;
  }
}

// Bottom right: both dice, the batting and bowling dice as numbers, and the die button.
Button* BuildDice(Engine& engine, GameObject* gameplay, GameplayController& psl, const Sprite* restingFace) {
  Image* panel = ui::MakeCard(engine, gameplay, "Dice", At({1, 0}, {-20, 20}, {460, 400}, {1, 0}), kHud);
  GameObject* p = panel->gameObject();
  Label(engine, p, "UserCaption", Centered({-110, 172}, {190, 40}), "You", 32, TextAnchor::MiddleCenter,
        palette::kMuted)
      ->bold = true;
  Label(engine, p, "ComputerCaption", Centered({110, 172}, {190, 40}), "Computer", 32,
        TextAnchor::MiddleCenter, palette::kMuted)
      ->bold = true;
  // The pictures belong to the user and the computer, and stay on their sides whoever bats. The
  // face may be null when no dice sprites were loaded.
  psl.userDieImage = ui::MakeImage(engine, p, "Diceimagesprite", Centered({-110, 68}, {160, 160}),
                                   Color::White(), restingFace);
  psl.computerDieImage =
      ui::MakeImage(engine, p, "AIDiceImg", Centered({110, 68}, {160, 160}), Color::White(), restingFace);

  // The numbers go by role, not by person, unlike the pictures above: Playernum holds the batting
  // die and AInum the bowling die, as their captions and fields say.
  ScoreboardLabels& board = psl.view.board;
  Label(engine, p, "BatCaption", Centered({-160, -45}, {100, 50}), "Bat", 32, TextAnchor::MiddleRight,
        palette::kMuted);
  board.battingDieText = Label(engine, p, "Playernum", Centered({-70, -45}, {80, 50}), "0", 40);
  board.battingDieText->bold = true;
  Label(engine, p, "BowlCaption", Centered({60, -45}, {100, 50}), "Bowl", 32, TextAnchor::MiddleRight,
        palette::kMuted);
  board.bowlingDieText = Label(engine, p, "AInum", Centered({150, -45}, {80, 50}), "0", 40);
  board.bowlingDieText->bold = true;

  Button* button =
      ui::MakeButton(engine, p, "dicebutton", Centered({0, -138}, {400, 96}), "ROLL", palette::kButton, 48);
  // The lambda keeps the controller's address, so the controller must live as long as the button
  // can be pressed. The press is passed straight on; this listener does no locking or checking
  // itself.
  button->onClick.AddListener([controller = &psl] { controller->OnDicePressed(); });
  return button;
}

// Fixed in size, unlike the bowling card. The height of 870 fits eleven rows below the header: the
// last one starts at 16 + 70 * 11 = 786 and ends at 852, leaving 18 below it.
void BuildBattingCard(Engine& engine, GameObject* summary, GameplayController& psl) {
  Image* card =
      ui::MakeCard(engine, summary, "BattingCard", At({0, 1}, {40, -kCardTop}, {1180, 870}, {0, 1}));
  constexpr float kInset = 16;
  constexpr float kRowHeight = 66;
  // The distance from one row's top to the next; being 4 more than the row height, it leaves a
  // thin gap between rows.
  constexpr float kStride = 70;
  struct Column {
    const char* header;
    const char* headerName;
    float x, width;
  };
  // In each column x is the left edge within the band, shared by the header and the cells so that
  // they line up. Names start at 72 to clear the role icon, which covers 12 to 60, and the last
  // column ends at 1140 of the 1148 available.
  constexpr Column kName{"Batsman", "BatsmanHeader", 72, 520};
  constexpr Column kRuns{"R", "RunsHeader", 610, 100};
  constexpr Column kBalls{"B", "BallsHeader", 720, 100};
  constexpr Column kFours{"4s", "FoursHeader", 830, 100};
  constexpr Column kSixes{"6s", "SixesHeader", 940, 100};
  constexpr Column kRate{"SR", "StrikeRateHeader", 1040, 100};

  GameObject* header = ui::Node(engine, card->gameObject(), "Header", Band(kInset, kRowHeight, kInset));
  for (const Column& c : {kName, kRuns, kBalls, kFours, kSixes, kRate}) {
    // The string_view makes this a comparison of characters; comparing the two const char pointers
    // would test addresses instead. Only the name column is left-aligned, to match its cells.
    Label(engine, header, c.headerName, At(kLeft, {c.x, 0}, {c.width, 60}, kLeft), c.header, 32,
          std::string_view(c.header) == kName.header ? TextAnchor::MiddleLeft : TextAnchor::MiddleCenter,
          palette::kMuted);
  }
  // The strike-rate column is never filled, so it is not shown.
  header->Child(kRate.headerName)->SetActive(false);

  BattingCardLabels& card_ = psl.view.battingCard;
  for (int k = 0; k < kBattingRows; ++k) {
    const auto r = static_cast<std::size_t>(k);
    // The k + 1 skips the header's slot: row 0 starts at 86 and row 1 at 156. Odd rows get a clear
    // image rather than none, so each row has the same structure.
    Image* row = ui::MakeImage(engine, card->gameObject(), Indexed("Row", k),
                               Band(kInset + kStride * static_cast<float>(k + 1), kRowHeight, kInset),
                               k % 2 == 0 ? kRowStripe : Color::Clear());
    GameObject* o = row->gameObject();
    card_.roleIcon[r] = ui::MakeImage(engine, o, Indexed("playerindentity", k),
                                      At(kLeft, {12, 0}, {48, 48}, kLeft), Color::White());
    // Captures the row object and k by reference, which is fine because it is used only within
    // this pass of the loop.
    auto cell = [&](const Column& c, const char* field, std::string text, TextAnchor align) {
      return Label(engine, o, Indexed(field, k), At(kLeft, {c.x, 0}, {c.width, 60}, kLeft), std::move(text),
                   36, align);
    };
    card_.batsmanName[r] = cell(kName, "batsmenname", "", TextAnchor::MiddleLeft);
    card_.batsmanName[r]->singleLine = true;
    card_.runs[r] = cell(kRuns, "runs", "0", TextAnchor::MiddleCenter);
    card_.balls[r] = cell(kBalls, "balls", "0", TextAnchor::MiddleCenter);
    card_.four[r] = cell(kFours, "four", "0", TextAnchor::MiddleCenter);
    card_.six[r] = cell(kSixes, "six", "0", TextAnchor::MiddleCenter);
    // Made even though it is hidden at once, so the strikeRate array holds a real label for each
    // row and code that writes to it meets no null pointer.
    card_.strikeRate[r] = cell(kRate, "strikerate", "", TextAnchor::MiddleCenter);
    card_.strikeRate[r]->gameObject()->SetActive(false);
  }
}

// Columns are placed by literal numbers here, so the x and width of each header must be kept equal
// to those of the cells in the row loop. The last column ends at 580, inside the band's 588.
void BuildBowlingCard(Engine& engine, GameObject* summary, BowlingCardLabels& bowling) {
  constexpr float kInset = 16;
  constexpr float kRowHeight = 66;
  constexpr float kStride = 70;
  // The header and one row per bowler: room for the most bowlers a match has; the set-up of the
  // sides fits it to the bowlers of the match.
  auto height = [=](int rows) { return 2 * kInset + kStride * static_cast<float>(rows) + kRowHeight; };
  Image* card = ui::MakeCard(engine, summary, "BowlingCard",
                             At({1, 1}, {-40, -kCardTop}, {620, height(kBowlingRows)}, {1, 1}));
  // This closure is called after the builder has returned, so it copies the rectangle's pointer
  // and the height function instead of referring to locals. It changes only the card's height and
  // leaves the row objects as they are. As the card's pivot is at its top, shrinking it lifts the
  // bottom edge.
  bowling.fitCard = [rect = card->gameObject()->GetComponent<RectTransform>(), height](int rows) {
    if (rect != nullptr) {
      // Out-of-range counts are clamped: zero or less leaves the header alone, 2 * 16 + 66 = 98
      // high, and 5 rows, if that many fit, give 448.
      rect->sizeDelta.y = height(std::clamp(rows, 0, kBowlingRows));
      // A separate portrait layout, where there is one, carries its own size and must get the same
      // height, or the two would disagree.
      if (rect->portrait) {
        rect->portrait->sizeDelta.y = rect->sizeDelta.y;
      }
    }
  };
  GameObject* header = ui::Node(engine, card->gameObject(), "Header", Band(kInset, kRowHeight, kInset));
  Label(engine, header, "BowlerHeader", At(kLeft, {16, 0}, {300, 60}, kLeft), "Bowler", 32,
        TextAnchor::MiddleLeft, palette::kMuted);
  Label(engine, header, "OversHeader", At(kLeft, {330, 0}, {80, 60}, kLeft), "O", 32,
        TextAnchor::MiddleCenter, palette::kMuted);
  Label(engine, header, "WicketsHeader", At(kLeft, {420, 0}, {80, 60}, kLeft), "W", 32,
        TextAnchor::MiddleCenter, palette::kMuted);
  Label(engine, header, "RunsHeader", At(kLeft, {510, 0}, {70, 60}, kLeft), "R", 32, TextAnchor::MiddleCenter,
        palette::kMuted);
  for (int k = 0; k < kBowlingRows; ++k) {
    const auto r = static_cast<std::size_t>(k);
    Image* row = ui::MakeImage(engine, card->gameObject(), Indexed("Row", k),
                               Band(kInset + kStride * static_cast<float>(k + 1), kRowHeight, kInset),
                               k % 2 == 0 ? kRowStripe : Color::Clear());
    GameObject* o = row->gameObject();
    // Keeps the row's object as well as its labels, so that a whole row can be switched at once;
    // fitCard does not do that.
    bowling.rows[r] = o;
    bowling.bowlerName[r] = Label(engine, o, Indexed("bowlers_name", k), At(kLeft, {16, 0}, {300, 60}, kLeft),
                                  "", 36, TextAnchor::MiddleLeft);
    bowling.bowlerName[r]->singleLine = true;
    bowling.bowlerOvers[r] =
        Label(engine, o, Indexed("bowlers_overs", k), At(kLeft, {330, 0}, {80, 60}, kLeft), "0", 36);
    bowling.bowlerWickets[r] =
        Label(engine, o, Indexed("bowlers_wickets", k), At(kLeft, {420, 0}, {80, 60}, kLeft), "0", 36);
    bowling.bowlerRuns[r] =
        Label(engine, o, Indexed("bowlers_runs", k), At(kLeft, {510, 0}, {70, 60}, kLeft), "0", 36);
  }
}

}  // namespace

// The component sits on a holder that stays active, while the text under it is what gets hidden.
// Putting both on one object would deactivate the banner along with its text.
MomentBanner* BuildMomentBanner(Engine& engine, GameObject* parent) {
  // Above the pitch, clear of the scoreboard and the pause button.
  GameObject* holder = ui::Node(engine, parent, "MomentBanner", Layout::Centered({0, 170}, {1100, 240}));
  auto* banner = holder->AddComponent<MomentBanner>();
  Text* text = ui::MakeText(engine, holder, "MomentText", Layout::Fill(), "", 200, TextAnchor::MiddleCenter,
                            palette::kAccent);
  ui::StyleTitle(*text);
  // The outline is fetched, not added, and used without a null check, so the helpers above must
  // already have put one on the text. Keep this after the styling.
  text->gameObject()->GetComponent<Outline>()->effectDistance = 8;
  auto* pop = text->gameObject()->AddComponent<Tween>();
  // Grows from 55 percent to full size; the OutBack ease overshoots full size briefly before
  // settling, which gives the pop.
  pop->SetScale({0.55f, 0.55f, 1}, {1, 1, 1});
  pop->duration = 0.3;
  pop->ease = Ease::OutBack;
  banner->label = text;
  banner->pop = pop;
  text->gameObject()->SetActive(false);
  return banner;
}

// Needs a canvas to build under and mode data that outlives the controller, since only its address
// is kept.
MatchScene BuildMatchScene(Engine& engine, GameObject* canvas, CurrentModeData& modeData) {
  MatchScene scene;
  // Outside every panel: the controller keeps running whichever panel is shown.
  scene.controller = engine.CreateObject("scriptpsl")->AddComponent<GameplayController>();
  GameplayController& psl = *scene.controller;
  psl.currentModeData = &modeData;
  // Register before loading: diceSides is filled once, on the next line, so faces registered later
  // would be missing from it.
  RegisterDiceFaces();
  psl.diceSides = Resources::LoadAll("DiceSides/");
  // Both dice start on the last sprite loaded. The empty check is needed because back() on an
  // empty vector is undefined behaviour; null is passed on instead.
  const Sprite* restingFace = psl.diceSides.empty() ? nullptr : psl.diceSides.back();

  scene.gameplay = ui::Node(engine, canvas, "gameplay", Layout::Fill());
  BuildScoreboard(engine, scene.gameplay, psl.view.board);
  // Must follow BuildScoreboard, whose bar it looks up.
  scene.bowlingSideName = BuildBowlingSideName(engine, scene.gameplay);
  BuildBatsmen(engine, scene.gameplay, psl.view.board);
  BuildThisOver(engine, scene.gameplay, psl.view.board);
  // The button is kept in the scene so that code outside can reach it, for instance to lock it.
  scene.diceButton = BuildDice(engine, scene.gameplay, psl, restingFace);
  BuildMomentBanner(engine, scene.gameplay);

  // A sibling of the gameplay panel under the canvas, not a child, so either can be shown without
  // the other.
  Image* summary = ui::MakeImage(engine, canvas, "summary", Layout::Fill(), palette::kBackground);
  ui::SetBackdrop(*summary, {});
  scene.summary = summary->gameObject();
  Text* title = Label(engine, scene.summary, "Title", At({0.5f, 1}, {0, -20}, {1200, 110}, {0.5f, 1}),
                      "Innings Summary", 64);
  ui::StyleTitle(*title);
  BuildBattingCard(engine, scene.summary, psl);
  BuildBowlingCard(engine, scene.summary, psl.view.bowlingCard);
  // Hidden once its contents are built, while the gameplay panel is left active. The card labels
  // already exist, so the controller holds valid pointers to them even before the summary is first
  // shown.
  scene.summary->SetActive(false);
  return scene;
}

}  // namespace crease
