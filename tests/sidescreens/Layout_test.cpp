// Each screen inside the host panel its scene gives it: every button of the screen takes a tap at
// its centre, and the host's own back button still does, so no screen covers another's controls.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "SideScreensFixture.h"
#include "game/gameplay/GameplayController.h"
#include "scenes/gameplay/SquadManagerPanel.h"
#include "scenes/menu/CareerStatPanel.h"
#include "scenes/menu/MissionsPanel.h"
#include "scenes/menu/RewardChestPanel.h"
#include "scenes/menu/ShopPanel.h"
#include "scenes/menu/SpinPanel.h"

namespace crease {
namespace {

using ui::Layout;

class LayoutTest : public testing::SideScreenTest {
 protected:
  // The host as the menu makes it: title along the top, back button in the top-left corner.
  GameObject* MenuHost(const char* kind) {
    GameObject* host = Host(kind);
    ui::MakeText(*engine, host, "Title", {{0.5f, 1}, {0.5f, 1}, {0, -60}, {1400, 110}, {0.5f, 1}}, kind, 76);
    ui::MakeButton(*engine, host, "BackButton", {{0, 1}, {0, 1}, {190, -60}, {300, 96}, {0, 1}}, "BACK");
    return host;
  }
  // The gameplay scene's host: title along the top, back button low in the middle.
  GameObject* GameplayHost(const char* kind) {
    GameObject* host = Host(kind);
    ui::MakeText(*engine, host, "Title", {{0.5f, 1}, {0.5f, 1}, {0, -40}, {1000, 110}, {0.5f, 1}}, kind, 84);
    ui::MakeButton(*engine, host, "BackButton", Layout::Centered({0, -400}, {460, 120}), "BACK");
    return host;
  }

  // The button a tap at `button`'s centre reaches.
  Button* Reached(const Button* button) {
    const Vec2 centre = button->gameObject()->GetComponent<RectTransform>()->CanvasRect().center();
    for (GameObject* o = HitTest(*engine, centre); o != nullptr; o = o->parent()) {
      if (auto* b = o->GetComponent<Button>(); b != nullptr && b->isActiveAndEnabled()) {
        return b;
      }
    }
    return nullptr;
  }

  void ExpectEveryButtonReachable(const char* kind) {
    SCOPED_TRACE(kind);
    GameObject* host = engine->Find(std::string("Canvas/") + kind);
    for (Button* b : host->GetComponentsInChildren<Button>()) {
      EXPECT_EQ(Reached(b), b) << b->gameObject()->Path();
    }
    EXPECT_GT(host->GetComponentsInChildren<Button>().size(), 1u) << "the screen has buttons of its own";
  }
};

TEST_F(LayoutTest, MenuScreensKeepClearOfTheHostsTitleAndBackButton) {
  const std::pair<const char*, std::function<void(GameObject*)>> screens[] = {
      {"CareerStat", [this](GameObject* h) { BuildCareerStatPanel(*engine, h); }},
      {"Missions", [this](GameObject* h) { BuildMissionsPanel(*engine, h); }},
      {"Spin", [this](GameObject* h) { BuildSpinPanel(*engine, h); }},
      {"RewardChest", [this](GameObject* h) { BuildRewardChestPanel(*engine, h); }},
      {"Store", [this](GameObject* h) { BuildShopPanel(*engine, h); }},
  };
  for (const auto& [kind, build] : screens) {
    build(MenuHost(kind));
  }
  for (const auto& [kind, build] : screens) {
    Show(kind);
    if (std::string(kind) == "Spin") {
      engine->Find("*/Spin/Spin/Claimbutton")->SetActive(true);  // shown once a prize waits
    }
    ExpectEveryButtonReachable(kind);
    Show(kind, false);
  }
}

TEST_F(LayoutTest, TheSquadManagerKeepsClearOfTheGameplayHost) {
  GameObject* holder = engine->CreateObject("scriptpsl");
  holder->SetActive(false);
  holder->AddComponent<GameplayController>();
  BuildSquadManagerPanel(*engine, GameplayHost("ManagedPlayers"));
  Show("ManagedPlayers");
  ExpectEveryButtonReachable("ManagedPlayers");
}

}  // namespace
}  // namespace crease
