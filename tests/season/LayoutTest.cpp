// The gameplay scene's screens as laid out for each mode: everything inside the canvas, and no
// drawn element covering a drawn neighbour that shows with it.
#include "common/LayoutCheck.h"
#include "common/SeasonFixture.h"
#include "common/UprightCheck.h"

namespace crease {
namespace {

using testing::SeasonTest;
using LayoutTest = SeasonTest;

bool Drawn(const GameObject* o) {
  return o->activeSelf() && o->GetComponent<Graphic>() != nullptr;
}

TEST_F(LayoutTest, EveryPanelFitsTheCanvasAndItsShownElementsKeepClearOfEachOther) {
  for (int mode = 1; mode <= 3; ++mode) {
    SCOPED_TRACE(mode);
    Restart();
    NewSeasonScene(mode);
    GameObject* canvas = engine->Find("Canvas");
    ASSERT_NE(canvas, nullptr);
    // Only drawn elements that show together must keep clear of each other.
    EXPECT_GT(testing::ExpectLaidOutInsideTheCanvas(canvas, Drawn), 300);
  }
}

// Upright on a phone and in a tall window: the board is arranged anew and every other panel is
// fitted, so the same holds.
TEST_F(LayoutTest, UprightEveryPanelStillFitsTheCanvasAndKeepsClear) {
  for (const Vec2 canvasSize : {Vec2{1080, 1920}, Vec2{1080, 2337}}) {
    SCOPED_TRACE(canvasSize.y);
    Restart();
    NewSeasonScene(3);
    engine->SetCanvasSize(canvasSize);
    GameObject* canvas = engine->Find("Canvas");
    ASSERT_NE(canvas, nullptr);
    EXPECT_GT(testing::ExpectLaidOutInsideTheCanvas(canvas, Drawn), 300);
  }
}

// Upright, the innings summary is arranged anew: the cards stacked at full width, readable
// without a fit, the bowling card still fitted to the match's bowlers, and a CONTINUE big
// enough for a thumb that answers where it is drawn.
TEST_F(LayoutTest, UprightTheInningsSummaryStacksItsCardsAndContinuesFromItsWideButton) {
  for (const Vec2 canvasSize : {Vec2{1080, 1920}, Vec2{1080, 2337}}) {
    SCOPED_TRACE(canvasSize.y);
    Restart();
    NewSeasonScene(1);
    engine->SetCanvasSize(canvasSize);
    Click("Canvas/Pointtable/PlayButton");
    AllOut(4);
    ASSERT_EQ(Panel(), "summary");
    GameObject* canvas = engine->Find("Canvas");
    EXPECT_GT(testing::ExpectLaidOutInsideTheCanvas(canvas, Drawn), 300);

    auto rectOf = [&](const char* path) {
      GameObject* o = engine->Find(path);
      EXPECT_NE(o, nullptr) << path;
      return o != nullptr ? o->GetComponent<RectTransform>()->CanvasRect() : Rect{};
    };
    const Rect batting = rectOf("Canvas/summary/BattingCard");
    const Rect bowling = rectOf("Canvas/summary/BowlingCard");
    const Rect name = rectOf("Canvas/summary/BattingCard/Row_0/batsmenname_0");
    const Rect button = rectOf("Canvas/summary/ContinueButton");
    EXPECT_GE(batting.width, 1000);
    EXPECT_GE(bowling.width, 1000);
    EXPECT_GE(name.height, 60) << "the rows are drawn at full size";
    EXPECT_LE(bowling.y + bowling.height, batting.y) << "stacked, not side by side (y runs up)";
    int bowlers = 0;
    for (const GameObject* row : psl->view.bowlingCard.rows) {
      bowlers += row != nullptr && row->activeSelf() ? 1 : 0;
    }
    EXPECT_GT(bowlers, 0);
    EXPECT_NEAR(bowling.height, 2 * 16 + 70 * bowlers + 66, 0.5f) << "fitted to the bowlers";
    EXPECT_GE(button.height, 120);
    EXPECT_GE(button.width, 900);
    EXPECT_LT(button.y, canvasSize.y * 0.1f) << "at the bottom, within a thumb's reach";
    Click("Canvas/summary/ContinueButton");
    EXPECT_EQ(Panel(), "gameplay");
  }
}

// Upright, the squad screen lists the squad in one column across the width under the flag, with
// the way back beneath it; every slot takes the driver's click where it is drawn, and two taps
// still swap two players.
TEST_F(LayoutTest, UprightTheSquadScreenListsTheSquadInOneColumnAndSwapsFromTaps) {
  for (const Vec2 canvasSize : {Vec2{1080, 1920}, Vec2{1080, 2337}}) {
    SCOPED_TRACE(canvasSize.y);
    Restart();
    NewSeasonScene(1);
    engine->SetCanvasSize(canvasSize);
    Click("Canvas/Pointtable/SquadButton");
    ASSERT_EQ(Panel(), "ManagedPlayers");
    testing::ExpectUprightScreen(engine->Find("Canvas/ManagedPlayers"));
    for (int k = 0; k < kSquadSize; ++k) {
      const std::string slot = "Canvas/ManagedPlayers/ManagedPlayers/" + ui::Indexed("swaptab", k);
      EXPECT_EQ(Do("wait-clickable " + slot + " 0"), "ok") << slot;
    }
    const std::string second = Text("*/playernamestext_2");
    const std::string seventh = Text("*/playernamestext_7");
    Click("*/swaptab_2");
    Click("*/swaptab_7");
    EXPECT_EQ(Text("*/playernamestext_2"), seventh);
    EXPECT_EQ(Text("*/playernamestext_7"), second);
    Click("Canvas/ManagedPlayers/BackButton");
    EXPECT_EQ(Panel(), "Pointtable");
  }
}

}  // namespace
}  // namespace crease
