// Base of the components that own animated score labels: a start hook and a text-effect hook.
// Both do nothing here; a subclass may give a label an effect.
#pragma once

#include "engine/Component.h"
#include "engine/ui/Graphic.h"

namespace crease {

class TextAnim : public Component {
 public:
  void Start() override {}
  virtual void PlayTextAnim(Text* label);
};

}  // namespace crease
