// Scene 1, the tutorial: the stage with its players, the guide line, both dice and the die button,
// and the component that plays the three scripted balls.
//
// Objects a driver script uses: dicebutton (its label "Text" reads ROLL, then CONTINUE once the
// way on is offered), GuideText, Diceimagesprite, AIDiceSprite, Tutorial_Game_Manager.
#pragma once

#include "engine/Engine.h"

namespace crease {

class TutorialController;
struct TutorialSteps;

// Builds the scene; registered as build index 1. A script that cannot be used is logged and the
// scene moves straight on to the menu.
void BuildTutorialScene(Engine& engine);

// The same with a given script (tests); returns the scene's component.
TutorialController* BuildTutorialScene(Engine& engine, const TutorialSteps& script);

}  // namespace crease
