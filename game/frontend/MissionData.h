// Kept for the scene's data: a component without behaviour.
#pragma once

#include "engine/Component.h"

namespace crease {

class MissionData : public Component {};

}  // namespace crease
