// Registers a builder for every scene of the hub's table (game/hub/Scenes.h).
#pragma once

#include "engine/Engine.h"

namespace crease {

void RegisterScenes(Engine& engine);

}  // namespace crease
