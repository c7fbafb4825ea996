// The toss panel: the user calls head or tail, the coin spins, the result is drawn, and the winner
// chooses to bat or bowl first. The choice is stored under "elect" (1 the user's team bats first, 2
// it bowls first). The same panel serves the menu, which then opens its loading panel, and the
// gameplay scene, which then shows the points table with the sides of the new match.
//
// Timing from the end of the coin animation: the result shows after 3 s; a won toss waits for the
// user's choice, a lost one shows the computer's choice 3 s later and moves on 4 s after that.
#pragma once

#include "content/records/GameData.h"
#include "engine/Component.h"
#include "engine/GameObject.h"
#include "engine/Slot.h"
#include "engine/anim/Animator.h"
#include "engine/ui/Graphic.h"
#include "game/season/TossData.h"

namespace crease {

class TossController : public Component {
 public:
  // The toss panel's controller from the moment it is created.
  static inline TossController* Instance = nullptr;

  TossType TossResult = TossType::none;  // the side the coin fell on
  TossType userCall = TossType::none;    // the side the user called
  GameObject* HeadPng = nullptr;         // the fallen coin, head up
  GameObject* TailPng = nullptr;         // the fallen coin, tail up
  GameObject* HeadTail = nullptr;        // the buttons to call head or tail
  GameObject* TossWon = nullptr;         // the buttons to choose bat or bowl
  GameObject* CoinAnim = nullptr;        // the spinning coin
  Text* statusText = nullptr;            // the panel's message line
  // Plays CoinAnim; its clip ends with the event "Toss_Event", which lands the coin.
  Animator* coinAnimator = nullptr;
  TossData* tossData = nullptr;
  const GameData* season = nullptr;  // the current season: its next opponent is named in the messages
  // Raised once the toss has been decided and stored: the menu opens its loading panel on it, the
  // gameplay scene sets the sides up.
  Event<> Decided;

  TossController() { Instance = this; }
  ~TossController() override;

  // Every showing of the panel starts a fresh toss.
  void OnEnable() override;

  void ShowTossAnimation();
  void CoinLanded();
  void TossedWait();
  void HideTossAnimation();
  void ShowTossResult();
  void DecideBatOrBowl();
  void ComputerDecidesBatOrBowl();
  void Condition();
};

}  // namespace crease
