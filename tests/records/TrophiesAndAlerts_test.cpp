// The alert flags, the trophies screen and the team lists with trophy counts, on a headless engine.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "common/ContentFixture.h"
#include "common/EngineFixture.h"
#include "engine/Engine.h"
#include "engine/Facades.h"
#include "engine/json/Record.h"
#include "game/GameAssets.h"
#include "game/records/AlertFlags.h"
#include "game/records/Trophies.h"
#include "game/records/UpdateTrophiesRecord.h"
#include "scenes/common/UiBuilder.h"

namespace crease {
namespace {

class RecordsScreenTest : public testing::EngineTest {
 protected:
  RecordsScreenTest() : assets(&testing::FreshAssets()) {}
  // The default text "-" is not a count, so a label that still shows it was not written by the
  // code under test.
  Text* Label(const std::string& name, const std::string& text = "-") {
    return ui::MakeText(*engine, nullptr, name, ui::Layout::Fill(), text);
  }
  GameAssets* assets;
};

// A menu scene's alerts component, with a listener on each event.
struct AlertsScene {
  AlertFlags* alerts = nullptr;
  int trophyEvents = 0;
  int recordEvents = 0;
};

// Stands in for a run of menu scenes: each Load adds another alerts component to the same engine,
// and PlayerPrefs carries the saved alerts from one to the next. Earlier components stay alive
// until a test destroys them.
class AlertsTest : public RecordsScreenTest {
 protected:
  AlertsScene& Load() {
    // The scene is held by pointer so that its address stays put when the vector grows: the
    // listeners below keep that address, and tests keep the returned reference across later calls
    // of Load.
    auto& s = scenes.emplace_back(std::make_unique<AlertsScene>());
    s->alerts = engine->CreateObject("Alarts_Notification")->AddComponent<AlertFlags>();
    s->alerts->trophyText = Label("trophytext");
    s->alerts->recordText = Label("recordtext");
    s->alerts->TrophyEvent.AddListener([p = s.get()] { ++p->trophyEvents; });
    s->alerts->RecordEvent.AddListener([p = s.get()] { ++p->recordEvents; });
    // The component starts in this frame and raises its events then, so labels and listeners have
    // to be in place before it.
    engine->RunFrames(1);
    return *s;
  }
  std::vector<std::unique_ptr<AlertsScene>> scenes;
};

TEST_F(AlertsTest, AWonFinalLeavesATrophyAlertForTheNextMenu) {
  AlertsScene& first = Load();
  EXPECT_EQ(first.trophyEvents + first.recordEvents, 0) << "first start: no alert waits";
  EXPECT_EQ(AlertFlags::Instance, first.alerts);

  // What the final's win does with the scene's component.
  ++AlertFlags::Instance->TrophyAlert;
  // Saving does two things: it writes the count to the store, for the next scene, and to this
  // scene's label.
  AlertFlags::Instance->SaveDataTrophy();
  EXPECT_EQ(PlayerPrefs::GetInt("TrophyAlert"), 1);
  EXPECT_EQ(first.alerts->trophyText->text, "1");
  engine->RunFrames(5);
  EXPECT_EQ(first.trophyEvents, 0) << "the events are raised only when a scene starts";

  AlertsScene& next = Load();
  EXPECT_EQ(AlertFlags::Instance, next.alerts) << "the last one created";
  EXPECT_EQ(next.trophyEvents, 1);
  EXPECT_EQ(next.recordEvents, 0);
  // The stored 1 raises the event but is not loaded into the field, so a new win here would count
  // from 0.
  EXPECT_EQ(next.alerts->TrophyAlert, 0) << "the count starts again in every scene";
}

TEST_F(AlertsTest, RecordAlertIsSavedShownAndRemovedOnce) {
  AlertsScene& first = Load();
  first.alerts->RecordAlert = 3;
  first.alerts->SaveDataRecord();
  EXPECT_EQ(first.alerts->recordText->text, "3");
  AlertsScene& next = Load();
  EXPECT_EQ(next.recordEvents, 1);
  // Removing the key is what ends the alert: the scene loaded at the end of this test finds
  // nothing stored and raises no event.
  next.alerts->DeleteData("RecordAlert");
  EXPECT_FALSE(PlayerPrefs::HasKey("RecordAlert"));
  next.alerts->DeleteData("RecordAlert");  // a second removal does nothing
  EXPECT_FALSE(PlayerPrefs::HasKey("RecordAlert"));
  EXPECT_EQ(Load().recordEvents, 0);
}

TEST_F(AlertsTest, TheInstanceGoesWithItsComponent) {
  AlertsScene& first = Load();
  AlertsScene& second = Load();
  // The second component is the current instance. Once it is gone the pointer must be null, and it
  // does not fall back to the first one, which is still alive.
  engine->Destroy(second.alerts->gameObject());
  engine->RunFrames(1);
  EXPECT_EQ(AlertFlags::Instance, nullptr) << "no pointer to a destroyed component";
  engine->Destroy(first.alerts->gameObject());
  engine->RunFrames(1);
  EXPECT_EQ(AlertFlags::Instance, nullptr);
}

TEST_F(RecordsScreenTest, TheTrophiesScreenShowsEachModesStoredCount) {
  // Three different counts, so that a label showing another mode's figure is caught; the 0 checks
  // that a mode without trophies shows a number and not the "-" it began with.
  const int counts[] = {2, 0, 5};
  for (int mode = 1; mode <= 3; ++mode) {
    GameData record = assets->content->Mode(mode);
    record.Trophies = counts[mode - 1];
    PlayerPrefs::SetString("GameData" + std::to_string(mode), ToJson(record));
  }
  auto* screen = engine->CreateObject("Trophies")->AddComponent<Trophies>();
  screen->Psl = Label("Psl");
  screen->Ipl = Label("Ipl");
  screen->Quick = Label("Quick");
  screen->currentModeData = &assets->currentModeData;
  // The records are stored and the labels connected before this frame, in which the screen starts
  // and fills them in.
  engine->RunFrames(1);
  EXPECT_EQ(screen->Psl->text, "2");
  EXPECT_EQ(screen->Ipl->text, "0");
  EXPECT_EQ(screen->Quick->text, "5");
}

TEST_F(RecordsScreenTest, TheSelectedTabIsWhiteAndTheOthersCyan) {
  // No frame is run in this test: HighlightTab is called directly and needs only tabLabels, so the
  // count labels stay unset.
  auto* screen = engine->CreateObject("Trophies")->AddComponent<Trophies>();
  for (int i = 0; i < 4; ++i) {
    screen->tabLabels.push_back(Label("TextTap_" + std::to_string(i)));
  }
  const Color cyan{0, 1, 1, 1};
  struct Case {
    int value;
    std::vector<Color> expected;
  };
  // The cases run on one screen in this order, so each also checks that the white of the case
  // before is taken back: after 2, choosing 0 must turn tab 2 cyan. The values 7 and -1 match no
  // tab and leave all four cyan.
  for (const Case& c :
       {Case{2, {cyan, cyan, Color::White(), cyan}}, Case{0, {Color::White(), cyan, cyan, cyan}},
        Case{7, {cyan, cyan, cyan, cyan}}, Case{-1, {cyan, cyan, cyan, cyan}}}) {
    screen->HighlightTab(c.value);
    for (std::size_t i = 0; i < 4; ++i) {
      EXPECT_EQ(screen->tabLabels[i]->color, c.expected[i]) << "tab " << i << " after " << c.value;
    }
  }
}

TEST_F(RecordsScreenTest, TeamRowsShowTheStoredCounts) {
  TeamsTrophies stored = assets->content->trophies;
  // Stops the test before the entries are indexed if the authored list is too short.
  ASSERT_GE(stored.trophiesdetails.size(), 3u);
  const std::string winner = stored.trophiesdetails[0].TeamName;
  const std::string loser = stored.trophiesdetails[1].TeamName;
  stored.trophiesdetails[0].Trophies = 3;
  stored.trophiesdetails[1].Trophies = 0;
  PlayerPrefs::SetString(TrophyRecords::kKey, ToJson(stored));

  auto* list = engine->CreateObject("UpdateTrophiesRecord")->AddComponent<UpdateTrophiesRecord>();
  list->trophyRecords = &assets->trophyRecords;
  // Rows are matched to the record by team name; the third name is in no entry, to show what
  // happens to a row without a match.
  list->trophiesTextData = {
      {Label("TeamText_0"), winner}, {Label("TeamText_1"), loser}, {Label("TeamText_2"), "Not A Team"}};
  engine->RunFrames(1);
  EXPECT_EQ(list->trophiesTextData[0].TeamText->text, "3");
  EXPECT_EQ(list->trophiesTextData[1].TeamText->text, "0") << "the start shows 0 too";
  EXPECT_EQ(list->trophiesTextData[2].TeamText->text, "-") << "a row without an entry is left alone";

  // ShowTeamsTrophies works from memory and writes winners only.
  list->trophiesTextData[1].TeamText->text = "kept";
  // Memory and store are made to disagree: 4 in memory, the authored list in the store. The label
  // can follow the 4 only if the call doesn't fetch again.
  assets->trophyRecords.teamsTrophies->trophiesdetails.front().Trophies = 4;
  PlayerPrefs::SetString(TrophyRecords::kKey, ToJson(assets->content->trophies));
  list->ShowTeamsTrophies("Psl");
  EXPECT_EQ(list->trophiesTextData[0].TeamText->text, "4");
  // This team has 0 trophies, so its row is skipped and keeps its text, whereas the start wrote
  // the 0.
  EXPECT_EQ(list->trophiesTextData[1].TeamText->text, "kept");
}

TEST_F(RecordsScreenTest, ATeamListWithNoStoredRecordShowsNothing) {
  auto* list = engine->CreateObject("UpdateTrophiesRecord")->AddComponent<UpdateTrophiesRecord>();
  list->trophyRecords = &assets->trophyRecords;
  // The team is a real one, so the row stays at "-" because no record is stored, not because the
  // name fails to match.
  list->trophiesTextData = {{Label("TeamText_0"), assets->content->trophies.trophiesdetails[0].TeamName}};
  engine->RunFrames(1);
  // Called with no list in memory, which both the start and this method have to accept without
  // writing to the row.
  list->ShowTeamsTrophies("Psl");
  EXPECT_EQ(list->trophiesTextData[0].TeamText->text, "-");
}

}  // namespace
}  // namespace crease
