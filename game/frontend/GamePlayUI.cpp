#include "game/frontend/GamePlayUI.h"

#include "engine/Engine.h"
#include "engine/audio/Audio.h"
#include "game/gameplay/GameplayController.h"
#include "game/hub/EventSystem.h"

namespace crease {

GamePlayUI::~GamePlayUI() {
  if (Instance == this) {
    Instance = nullptr;
  }
}

void GamePlayUI::OnEnable() {
  EventSystem::PanelRequests.Subscribe(this, &GamePlayUI::LoadPanels);
}

void GamePlayUI::OnDisable() {
  EventSystem::PanelRequests.Unsubscribe(this, &GamePlayUI::LoadPanels);
}

void GamePlayUI::ReleasePanels() {
  holding_ = false;
  std::vector<Panels> held;
  held.swap(held_);
  for (const Panels type : held) {
    LoadPanels(type);
  }
}

void GamePlayUI::LoadPanels(Panels type) {
  if (holding_ && (type == Panels::summary || type == Panels::Won || type == Panels::Loss)) {
    held_.push_back(type);
    return;
  }
  // Every entry is visited: two entries of one kind are both shown and both raise their slot.
  for (const PanelEntry<Panels>& entry : menuSelection) {
    if (entry.root == nullptr) {
      continue;
    }
    if (entry.kind != type) {
      entry.root->SetActive(false);
      continue;
    }
    currentMenu = &entry;
    entry.root->SetActive(true);  // shown before the savers run
    PlayGeneratedSound("click");  // as the menu does on every panel it opens
    if (type == Panels::summary && !EventSystem::SaveSummaryBatsmenData.empty()) {
      const GameplayController* controller = GameplayController::Instance;
      EventSystem::SaveSummaryBatsmenData.Raise(controller != nullptr ? controller->Summary()
                                                                      : InningsSummary{});
    }
    if (type == Panels::Pointtable && !EventSystem::SaveMatchesData.empty()) {
      EventSystem::SaveMatchesData.Raise();
    }
  }
  // A panel switch is a quiet moment: no ball is in play while a panel changes.
  engine().prefs().Checkpoint();
}

}  // namespace crease
