/*
 * Checks how GamePlayUI answers panel requests. A hand-built canvas holds four panels, two of them
 * of one kind, and the tests raise requests on the shared EventSystem and look at what became
 * visible. The fixture also listens to both save events, so it can count how often showing a panel
 * raises one.
 */
#include "game/frontend/GamePlayUI.h"

#include <gtest/gtest.h>

#include "common/EngineFixture.h"
#include "common/Lookup.h"
#include "engine/audio/Audio.h"
#include "engine/audio/AudioClip.h"
#include "game/hub/EventSystem.h"

namespace crease {
namespace {

class GamePlayUITest : public testing::EngineTest {
 protected:
  GamePlayUITest() {
    GameObject* canvas = engine->CreateObject("Canvas");
    ui = canvas->AddComponent<GamePlayUI>();
    // "summary" and "summary2" share a kind, so one request matches entries 0 and 2. The list is
    // filled before a request is raised because currentMenu points into it, and a later push could
    // move the entries.
    for (auto [name, kind] :
         {std::pair{"summary", Panels::summary}, std::pair{"gameplay", Panels::gameplay},
          std::pair{"summary2", Panels::summary}, std::pair{"Pointtable", Panels::Pointtable}}) {
      GameObject* panel = engine->CreateObject(name, canvas);
      ui->menuSelection.push_back({panel, kind});
    }
    EventSystem::SaveSummaryBatsmenData.Subscribe(this, &GamePlayUITest::OnSummary);
    EventSystem::SaveMatchesData.Subscribe(this, &GamePlayUITest::OnTable);
  }
  // The events outlive the fixture, so a handler left subscribed would be called on a destroyed
  // object.
  ~GamePlayUITest() override {
    EventSystem::SaveSummaryBatsmenData.Unsubscribe(this, &GamePlayUITest::OnSummary);
    EventSystem::SaveMatchesData.Unsubscribe(this, &GamePlayUITest::OnTable);
  }
  void OnSummary(const InningsSummary&) {
    ++summaries;
    // Read inside the handler, to show that the panel is already up when its data is saved.
    summaryVisibleWhenSaved = testing::MustFind(*engine, "Canvas/summary").activeSelf();
  }
  void OnTable() { ++tables; }
  bool Shown(const char* name) {
    GameObject* o = testing::FindOrFail(*engine, std::string("Canvas/") + name);
    return o != nullptr && o->activeSelf();
  }

  GamePlayUI* ui = nullptr;
  int summaries = 0, tables = 0;
  bool summaryVisibleWhenSaved = false;
};

TEST_F(GamePlayUITest, ShowsEveryPanelOfTheKindAndRaisesItsSaverEachTime) {
  EventSystem::PanelRequests.Raise(Panels::summary);
  EXPECT_TRUE(Shown("summary"));
  EXPECT_TRUE(Shown("summary2"));
  EXPECT_FALSE(Shown("gameplay"));
  // With two matches the later entry, index 2, ends up as the current one.
  EXPECT_EQ(ui->currentMenu, &ui->menuSelection[2]);
  EXPECT_EQ(summaries, 2);
  EXPECT_TRUE(summaryVisibleWhenSaved);
  EventSystem::PanelRequests.Raise(Panels::Pointtable);
  EXPECT_EQ(tables, 1);
  EXPECT_FALSE(Shown("summary"));
}

TEST_F(GamePlayUITest, AKindWithNoPanelHidesAllAndKeepsTheCurrentOne) {
  EventSystem::PanelRequests.Raise(Panels::gameplay);
  const PanelEntry<Panels>* before = ui->currentMenu;
  EventSystem::PanelRequests.Raise(Panels::pause);
  for (const char* name : {"summary", "gameplay", "summary2", "Pointtable"}) {
    EXPECT_FALSE(Shown(name)) << name;
  }
  EXPECT_EQ(ui->currentMenu, before);
  EXPECT_EQ(summaries + tables, 0);
}

TEST_F(GamePlayUITest, ListensOnlyWhileEnabled) {
  ui->SetEnabled(false);
  // Empty here means the UI was the sole listener; enabling it again must add exactly one
  // subscription.
  EXPECT_TRUE(EventSystem::PanelRequests.empty());
  ui->SetEnabled(true);
  EXPECT_EQ(EventSystem::PanelRequests.size(), 1u);
}

}  // namespace
}  // namespace crease

namespace crease {
namespace {

TEST_F(GamePlayUITest, EveryPanelItShowsClicks) {
  auto backend = std::make_unique<NullAudioBackend>();
  // Taken before the move empties `backend`, and last read before SetBackend(nullptr) replaces the
  // backend.
  NullAudioBackend* sounds = backend.get();
  Audio::SetBackend(std::move(backend));
  EventSystem::PanelRequests.Raise(Panels::summary);  // two summary panels: two clicks
  EventSystem::PanelRequests.Raise(Panels::pause);    // no panel of that kind: silence
  ASSERT_EQ(sounds->played.size(), 2u);
  EXPECT_EQ(sounds->played[0].clip->name, "click");
  Audio::SetBackend(nullptr);
}

}  // namespace
}  // namespace crease
