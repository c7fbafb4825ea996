// Team flags, drawn from the team's kit: the field in the primary colour, the kit's pattern in the
// secondary, a round badge in the middle and a dark frame. Flags are found by the sprite's name,
// which is exactly the team's name, in the folder "Flags/".
#pragma once

#include <string_view>

#include "content/Content.h"
#include "engine/ui/Sprite.h"

namespace crease {

inline constexpr int kFlagWidth = 96;
inline constexpr int kFlagHeight = 64;
inline constexpr std::string_view kFlagsFolder = "Flags/";

// The team's flag, named after the team, in kFlagsFolder; not registered.
Sprite MakeFlag(const TeamContent& team);
// Draws the flag and registers it (in place, when already there).
const Sprite* RegisterFlag(const TeamContent& team);

}  // namespace crease
