// Authored camera settings for the struck ball. Nothing reads them; they carry no behaviour.
#pragma once

#include "engine/GameObject.h"

namespace crease {

enum class CameraSide : int { left = 0, right = 1, topdown = 2, nones = 3 };

struct ProjectileData {
  struct Projectiledata {
    GameObject* Endpoint = nullptr;
    float speed = 0;
    CameraSide cameraenum = CameraSide::nones;
  };
};

}  // namespace crease
