// The parts the menu's and the gameplay scene's toss panels share: the coin in the air, the fallen
// coin's faces and the buttons that call the coin or choose to bat or bowl. Each panel places them
// on its own card and in its own order; the object names are the ones driver scripts use.
#pragma once

#include "engine/Engine.h"
#include "engine/ui/Graphic.h"
#include "game/season/TossController.h"
#include "game/season/TossData.h"
#include "scenes/common/UiBuilder.h"

namespace crease::ui {

// The coin in the air ("CoinAnim"): its animator plays one clip of `state`, whose end raises the
// "Toss_Event" that the TossHandler on the coin turns into the toss. Hidden until the coin is
// tossed; set as the toss's CoinAnim and coinAnimator.
Image* TossCoin(Engine& engine, GameObject* panel, const Layout& layout, const char* state, float seconds,
                TossController& toss, TossData& data);
// A fallen coin ("HeadPng", "TailPng"): the coin with its side's word on it, hidden until the
// result shows.
GameObject* CoinFace(Engine& engine, GameObject* panel, const char* name, const char* face,
                     const Layout& layout);
// A button that calls the coin (`call` set) or chooses to bat or bowl (`elect` set).
Button* TossButton(Engine& engine, GameObject* parent, const char* name, const char* label,
                   const Layout& layout, TossType call, UserElect elect, TossData& data);

}  // namespace crease::ui
