// Authored camera settings for the struck ball. Nothing reads them; they carry no behaviour.
#pragma once

#include "engine/GameObject.h"

namespace crease {

enum class CameraSide : int { left = 0, right = 1, topDown = 2, none = 3 };

struct ProjectileData {
  struct CameraSetting {
    GameObject* Endpoint = nullptr;
    float speed = 0;
    CameraSide side = CameraSide::none;
  };
};

}  // namespace crease
