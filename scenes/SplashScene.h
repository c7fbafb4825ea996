#pragma once

#include "engine/Engine.h"

namespace crease {

// Scene 0: the title over a filling bar; after three seconds the first-run routing.
void BuildSplashScene(Engine& engine);

}  // namespace crease
