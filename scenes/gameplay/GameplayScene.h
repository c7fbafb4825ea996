// The gameplay scene of a mode (build index 3 Psl, 4 Ipl, 5 quick play): the stage, the match
// board and its summary, and every panel the season shows, with the controllers wired to them.
//
// Object paths (the driver's contract). Panel roots sit under "Canvas" and are named after their
// panel kind; buttons are named after what they do:
//   Canvas/Pointtable      PlayButton (play the next match), SquadButton (opens ManagedPlayers),
//                          editiontext, Myteamtext, statusmatch, and per row r: highlightedrow_r
//                          holding Flag_r, teamtext_r, matchtext_r, wontext_r, losstext_r, pointtext_r
//   Canvas/TossSelection   HeadTail/HeadButton, HeadTail/TailButton, Tosswon/BatButton,
//                          Tosswon/BowlButton, CoinAnim, HeadPng, TailPng, statustext
//   Canvas/gameplay        dicebutton, PauseButton, and the scoreboard's labels (see MatchScene.h)
//   Canvas/summary         ContinueButton, and both scorecards
//   Canvas/Won             ClaimButton, rewardCoinBtn, rewardCoinText, winPanelTotalCoinText,
//                          winPanelTotalGemText, adTipText
//   Canvas/Loss            ContinueButton
//   Canvas/seasonwon       ContinueButton (pays the season's gems, back to the menu)
//   Canvas/seasonloss      ContinueButton (back to the menu)
//   Canvas/ManagedPlayers  BackButton, and the squad manager's ManagedPlayers/swaptab_k (slot k)
//   Canvas/pause           ResumeButton, TableButton (the points table; its PlayButton resumes)
// The die button is locked from the tap until the struck ball has been removed.
#pragma once

#include "engine/Engine.h"
#include "game/frontend/GamePlayUI.h"
#include "game/hub/CurrentPlay.h"
#include "game/season/TossController.h"
#include "scenes/gameplay/MatchScene.h"
#include "scenes/gameplay/Stage.h"

namespace crease {

struct GameplayScene {
  MatchScene match;  // the controller, the gameplay and summary panels, the die button
  Stage stage;
  GameObject* canvas = nullptr;
  GamePlayUI* panels = nullptr;
  TossController* toss = nullptr;
};

// Builds the scene of `mode` (1 Psl, 2 Ipl, 3 quick play) from the process's data assets, which
// must have been made from the content. The scene's mode is the one played: a different
// CurrentPlay::mode is set to it, since the table and the record must be of one mode.
GameplayScene BuildGameplayScene(Engine& engine, int mode);

void BuildPslScene(Engine& engine);
void BuildIplScene(Engine& engine);
void BuildQuickPlayScene(Engine& engine);

}  // namespace crease
