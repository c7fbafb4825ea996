// The scenes by build index: 0 splash, 1 tutorial, 2 menu, 3 and up the modes' gameplay scenes.
#pragma once

#include "engine/Engine.h"

namespace crease {

void RegisterScenes(Engine& engine);

}  // namespace crease
