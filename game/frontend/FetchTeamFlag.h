// Copies the flag one image shows onto another when enabled.
#pragma once

#include "engine/Component.h"
#include "engine/ui/Graphic.h"

namespace crease {

class FetchTeamFlag : public Component {
 public:
  Image* TargetTeamflag = nullptr;   // copied from
  Image* CurrentTeamFlag = nullptr;  // copied to

  void OnEnable() override {
    if (TargetTeamflag != nullptr && CurrentTeamFlag != nullptr) {
      CurrentTeamFlag->sprite = TargetTeamflag->sprite;
    }
  }
};

}  // namespace crease
