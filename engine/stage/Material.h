// A surface as the stage's renderer draws it: a main texture over a colour. Materials are shared:
// every Visual that points at one changes when it changes (a team kit is put on by setting the
// main texture of the batsman's or the bowler's material). Holds no GPU state; the renderer
// turns the texture's pixels into a texture of its own and may cache it by the sprite's address.
#pragma once

#include <string>

#include "engine/ui/Color.h"
#include "engine/ui/Sprite.h"

namespace crease {

struct Material {
  std::string name;                     // for logs and tools
  const Sprite* mainTexture = nullptr;  // null: the colour alone
  Color color = Color::White();         // multiplies the texture (and the Visual's own colour)
};

}  // namespace crease
