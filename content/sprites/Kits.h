// Team kits as textures: the kit's pattern in its secondary colour over the primary, with a trim
// at the collar. The renderer puts a team's texture on the batsman's or the bowler's material.
#pragma once

#include <string_view>

#include "content/Content.h"
#include "engine/ui/Sprite.h"

namespace crease {

inline constexpr int kKitTextureSize = 64;
inline constexpr std::string_view kKitsFolder = "Kits/";

// Whether the point (u, v) of the unit square, v downwards, takes the secondary colour of a kit
// with this pattern. Flags and kits share it, so a team's flag echoes its shirt.
bool KitPatternAt(std::string_view pattern, double u, double v);

// The texture of a kit, unnamed and in no folder.
Sprite MakeKitTexture(const KitContent& kit);
// The team's kit, registered as "Kits/<team name>".
const Sprite* RegisterKit(const TeamContent& team);

}  // namespace crease
