// Scene 2, the menu: every panel of MenuPanels under one canvas, the menu controller wired to
// them, the wallet display, the toss panel and the loading panel that leads to the gameplay scene.
//
// Objects a driver script uses (each panel's root is named after its kind, "*/Setting"):
//   Menu:       pslmode, Iplmode, quick_play, CareerStatButton, TrophiesButton, MissionsButton,
//               SpinButton, RewardChestButton, InAppShopButton, SettingButton, Exit, Wallet
//               (Coinstext, Gemtext), TrophyBadge, RecordBadge
//   playername: playername (the input field), nameWarning, Playername_text, Back
//   TeamSelectionPsl / Ipl / Quick: Pslbuttons_i / Iplbuttons_i / quickbuttons_i (each with Check,
//               Flag, TeamName), SelectedFlag, Confirm_GameEdition, Back
//   TossSelection, Loading (loadingbar, loading_text, MyTeam, VsTeam, MyTeamName, VsTeamName)
//   Setting:    Sound_Toggle (soundtext), PrivacyPolicy, MoreGames, ConnectionButton, Back
//   quit:       QuitGame, Back;   NoInternet: RetryConnection, Exit;
//   nointernet: connectionstatus, RetryConnection, Back
#pragma once

#include "engine/Engine.h"

namespace crease {

class menucontroller;

// Builds the scene; registered as build index 2.
void BuildMenuScene(Engine& engine);

// The addresses behind the settings panel's link buttons.
inline constexpr const char* kPrivacyPolicyLink = "https://crease.example/privacy";
inline constexpr const char* kMoreGamesLink = "https://crease.example/games";

}  // namespace crease
