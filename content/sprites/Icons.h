// Small generated icons: one per player role, indexed like the roles so that entry k of the
// folder "Roles/" is the icon of role k, and the wallet's coin and gem in "Icons/".
#pragma once

#include <string_view>

#include "engine/ui/Sprite.h"

namespace crease {

inline constexpr int kIconSize = 48;
inline constexpr std::string_view kRolesFolder = "Roles/";
inline constexpr std::string_view kIconsFolder = "Icons/";
inline constexpr std::string_view kCoinIcon = "Coin";
inline constexpr std::string_view kGemIcon = "Gem";

// Named after the role ("Batsmen", "Bowler", "Allrounder", "Keeper"), in kRolesFolder; a role
// outside 0..3 gives an empty sprite.
Sprite MakeRoleIcon(int role);
Sprite MakeCoinIcon();
Sprite MakeGemIcon();

}  // namespace crease
