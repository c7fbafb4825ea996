// The six die faces, drawn at start and kept in the sprite registry under "DiceSides/": entry k
// of the folder shows k + 1 pips, and the names ("face1" .. "face6") sort in face order.
#pragma once

#include <vector>

#include "engine/ui/Sprite.h"

namespace crease {

constexpr int kDiceFaceSize = 64;

// Draws the faces (again, in place, when already registered) and returns them in face order.
std::vector<const Sprite*> RegisterDiceFaces();

}  // namespace crease
