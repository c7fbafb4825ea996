// Copies the flag one image shows onto another when enabled.
#pragma once

#include "engine/Component.h"
#include "engine/ui/Graphic.h"

namespace crease {

class FetchTeamFlag : public Component {
 public:
  Image* TargetTeamFlag = nullptr;   // copied from
  Image* CurrentTeamFlag = nullptr;  // copied to

  void OnEnable() override {
    if (TargetTeamFlag != nullptr && CurrentTeamFlag != nullptr) {
      CurrentTeamFlag->sprite = TargetTeamFlag->sprite;
    }
  }
};

}  // namespace crease
