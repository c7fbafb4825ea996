// The gameplay scene's panel switcher: answers the hub's PanelRequests slot by showing every panel
// of the asked kind and hiding all others, and asks for the records to be saved when the innings
// summary or the points table comes up.
#pragma once

#include <vector>

#include "engine/Component.h"
#include "engine/GameObject.h"
#include "game/hub/Panels.h"

namespace crease {

class GamePlayUI : public Component {
 public:
  static inline GamePlayUI* Instance = nullptr;

  std::vector<PanelEntry<Panels>> menuSelection;    // visited in this order
  const PanelEntry<Panels>* currentMenu = nullptr;  // the entry shown last; none before the first switch

  GamePlayUI() { Instance = this; }
  ~GamePlayUI() override;
  void OnEnable() override;
  void OnDisable() override;

  void LoadPanels(Panels type);

  // While a ball is being acted out the panels its resolution asks for (the innings summary and
  // the result panels) wait, and are shown in order once it has ended: the match is decided at
  // once, the screen moves on only after the player has seen the ball. What the player opens
  // (the points table from the pause screen) is not held.
  void HoldPanels() { holding_ = true; }
  void ReleasePanels();
  bool holding() const { return holding_; }

 private:
  bool holding_ = false;
  std::vector<Panels> held_;
};

}  // namespace crease
