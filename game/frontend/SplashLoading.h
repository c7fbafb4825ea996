// The splash screen of scene 0: a bar that fills while a fixed three-second timer runs, then the
// first-run routing to the tutorial (build index 1) or to the menu (build index 2).
#pragma once

#include "engine/Component.h"
#include "engine/ui/Graphic.h"

namespace crease {

class SplashLoading : public Component {
 public:
  Image* barFill = nullptr;
  float shownPercent = 0;  // percent shown
  float speed = 0;         // percent added per second; set by the scene

  void Start() override;
  void Update() override;
  void LeaveSplash();
};

}  // namespace crease
