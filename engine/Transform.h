// Position, rotation and scale of an object relative to its parent.
#pragma once

#include "engine/Math.h"

namespace crease {

class GameObject;

class Transform {
 public:
  explicit Transform(GameObject& owner) : owner_(owner) {}

  Vec3 localPosition{};
  Quat localRotation{};
  Vec3 localScale{1, 1, 1};

  Vec3 position() const;  // world position through the parent chain
  Quat rotation() const;
  void SetPosition(Vec3 world);
  void SetRotation(Quat world);

  GameObject& gameObject() const { return owner_; }

 private:
  GameObject& owner_;
};

}  // namespace crease
