// Every sprite the authored content implies, drawn at start so the game ships no images.
#pragma once

#include "content/Content.h"

namespace crease {

// Registers a flag ("Flags/<team>") and a kit ("Kits/<team>") per team in content order, the
// four role icons ("Roles/<role name>") in role order, and the coin and gem ("Icons/Coin",
// "Icons/Gem"). Calling it again redraws them in place: no duplicates, pointers stay valid.
void GenerateContentSprites(const GameContent& content);

}  // namespace crease
