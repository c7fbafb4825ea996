// The notice toast's layer: one object for the whole run, above every scene, empty but for the
// toast while a notice is up ("*/NoticeBox", its text "*/Notice"; a tap on the box dismisses it).
#pragma once

#include "engine/Engine.h"

namespace crease {

// Builds the layer unless it is already there.
void EnsureNoticeLayer(Engine& engine);

}  // namespace crease
