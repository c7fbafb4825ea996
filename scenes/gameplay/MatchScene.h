// The match part of the gameplay scene: the scoreboard panel with both dice and the die button,
// the innings summary panel with both scorecards, and the scene's controller wired to all of it.
// The gameplay scene builder calls this first and then adds the season's panels and wiring.
#pragma once

#include "engine/Engine.h"
#include "engine/ui/Graphic.h"
#include "game/gameplay/GameplayController.h"
#include "game/presentation/MomentBanner.h"
#include "game/records/CurrentModeData.h"

namespace crease {

struct MatchScene {
  GameplayController* controller = nullptr;  // on the root object "scriptpsl", outside every panel
  GameObject* gameplay = nullptr;            // panel root, shown
  GameObject* summary = nullptr;             // panel root, hidden until the panel switcher shows it
  Button* diceButton = nullptr;              // the die button; its tap reaches OnDicePressed
  Text* bowlingSideName = nullptr;           // "TeamBowlingName" under the bowling flag
};

// The "FOUR!" / "SIX!" / "OUT!" banner over the middle of `parent`, shown as each big shot is played.
MomentBanner* BuildMomentBanner(Engine& engine, GameObject* parent);

// Builds under `canvas` (a root filling the 1920x1080 canvas). `modeData` is the shared season
// asset; it must outlive the scene. Registers the die faces and hands them to the controller.
MatchScene BuildMatchScene(Engine& engine, GameObject* canvas, CurrentModeData& modeData);

}  // namespace crease
