// A marker component for animated objects that take no animation events of their own.
#pragma once

#include "engine/Component.h"

namespace crease {

class AnimationEventListener : public Component {};

}  // namespace crease
