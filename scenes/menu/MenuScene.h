// Scene 2, the menu: every panel of MenuPanels under one canvas, the menu controller wired to
// them, the wallet display, the toss panel and the loading panel that leads to the gameplay scene.
//
// Objects a driver script uses. Each panel's root is "Canvas/<kind>" ("Canvas/Setting"); every
// panel opened from the menu has a BackButton in its top-left corner.
//   Menu:        pslmode, Iplmode, quick_play (each stores its gameplay scene, then opens the name
//                or, with a season in progress, the toss), CareerStatButton, TrophiesButton,
//                MissionsButton, SpinButton, RewardChestButton, InAppShopButton, SettingButton,
//                Exit (opens quit), Wallet (Coinstext, Gemtext; opens shopcurrency),
//                TrophyBadge, RecordBadge
//   playername:  playername (the input field: "*/playername/playername"), nameWarning,
//                Playername_text (NEXT)
//   TeamSelectionPsl / TeamSelectionIpl / TeamSelectionQuick: Pslbuttons_i / Iplbuttons_i /
//                quickbuttons_i in authored team order (children Check, Flag, TeamName),
//                SelectedFlag, Confirm_GameEdition (usable once a team is chosen; opens the toss)
//   TossSelection: statustext, HeadTail/HeadButton, HeadTail/TailButton, HeadTail/BackButton,
//                CoinAnim, HeadPng, TailPng, Tosswon/BatButton, Tosswon/BowlButton
//   Loading:     loadingbar, loading_text, MyTeam, VsTeam (flags), MyTeamName, VsTeamName
//   Trophies:    PslBox/Psl, IplBox/Ipl, QuickBox/Quick, Canvas/Trophies/PslTab and IplTab
//                (TextTap_0, TextTap_1; the career screen has tabs of the same names),
//                PslTeams / IplTeams with trophiestextdata_i (Flag, TeamName, TeamText)
//   Setting:     Sound_Toggle (soundtext), PrivacyPolicy, MoreGames, ConnectionButton
//   quit:        QuitGame, BackButton (stay)
//   NoInternet:  RetryConnection, Exit;   nointernet: connectionstatus, RetryConnection
//   InAppShop:   StoreButton, shopcurrencyButton;   shopcurrency: SpinButton, RewardChestButton,
//                StoreButton
//   CareerStat, Missions, Spin, RewardChest, Store: the side screens, each under a content root
//                of the same name ("Canvas/Store/Store")
#pragma once

#include "engine/Engine.h"

namespace crease {

class MenuController;

// Builds the scene; registered as build index 2.
void BuildMenuScene(Engine& engine);

// The addresses behind the settings panel's link buttons.
inline constexpr const char* kPrivacyPolicyLink = "https://crease.example/privacy";
inline constexpr const char* kMoreGamesLink = "https://crease.example/games";

}  // namespace crease
