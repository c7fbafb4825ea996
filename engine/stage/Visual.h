// What the stage's renderer draws for an object: one primitive shape with a colour and an
// optional shared material. The game never reads it back; it only builds and (rarely) recolours.
//
// Drawing contract:
//   - The shape sits at the object's world position and rotation (Transform::position(),
//     rotation()), its centre moved by `center` in the object's local axes. The stage leaves
//     localScale at 1; `size` is in metres.
//   - Box: `size` is the full extent along local x, y, z. Sphere: the diameters (an ellipsoid
//     when they differ). Cylinder and Capsule: the long axis is local y; size.y is the full
//     height (a capsule's includes its two caps), size.x and size.z the diameters.
//   - Colour: color × material->color × material->mainTexture (when present). A texture is
//     wrapped once around the shape (u around, v from top to bottom), so a kit's collar sits at
//     the top of a torso.
//   - Only objects active in hierarchy with an enabled Visual are drawn. castShadows says
//     whether the shape darkens the ground under it.
#pragma once

#include "engine/Component.h"
#include "engine/Math.h"
#include "engine/stage/Material.h"
#include "engine/ui/Color.h"

namespace crease {

enum class PrimitiveShape { Box, Sphere, Cylinder, Capsule };

class Visual : public Component {
 public:
  PrimitiveShape shape = PrimitiveShape::Box;
  Vec3 size{1, 1, 1};
  Vec3 center{};
  Color color = Color::White();
  Material* material = nullptr;  // shared, not owned; must outlive the Visual
  bool castShadows = true;
};

}  // namespace crease
