/*
 * Converts between local and world placement by recursing through the owner's parents on each
 * call. Nothing is cached, so a change to an ancestor shows in the next read. The setters store
 * local values by undoing the parent's part of what the getters compose.
 */
#include "engine/Transform.h"

#include "engine/GameObject.h"

namespace crease {

Vec3 Transform::position() const {
  const GameObject* parent = owner_.parent();
  if (parent == nullptr) {
    return localPosition;
  }
  const Transform& p = parent->transform();
  const Vec3 scaled{localPosition.x * p.localScale.x, localPosition.y * p.localScale.y,
                    localPosition.z * p.localScale.z};
  return p.position() + p.rotation() * scaled;
}

Quat Transform::rotation() const {
  const GameObject* parent = owner_.parent();
  return parent == nullptr ? localRotation : parent->transform().rotation() * localRotation;
}

void Transform::SetPosition(Vec3 world) {
  const GameObject* parent = owner_.parent();
  if (parent == nullptr) {
    localPosition = world;
    return;
  }
  const Transform& p = parent->transform();
  const Quat r = p.rotation();
  // The conjugate equals the inverse only for a unit quaternion, so parent rotations must be
  // normalized.
  const Quat inv{-r.x, -r.y, -r.z, r.w};
  Vec3 local = inv * (world - p.position());
  // An axis with zero scale is divided by 1, which keeps infinities and NaN out of localPosition.
  auto safe = [](float v) { return v == 0 ? 1.0f : v; };
  localPosition = {local.x / safe(p.localScale.x), local.y / safe(p.localScale.y),
                   local.z / safe(p.localScale.z)};
}

void Transform::SetRotation(Quat world) {
  const GameObject* parent = owner_.parent();
  if (parent == nullptr) {
    localRotation = world;
    return;
  }
  const Quat r = parent->transform().rotation();
  localRotation = Quat{-r.x, -r.y, -r.z, r.w} * world;
}

}  // namespace crease
