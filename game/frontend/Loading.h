// The menu's loading panel: a bar and a percentage that count up to 100 while the panel is shown,
// then the gameplay scene the menu chose (EventSystem::ModeSceneIndex) is loaded.
#pragma once

#include "engine/Component.h"
#include "engine/GameObject.h"
#include "engine/ui/Graphic.h"

namespace crease {

class Loading : public Component {
 public:
  GameObject* loadingBar = nullptr;  // carries the bar image
  Text* loadingText = nullptr;       // the percentage
  float shownPercent = 0;            // percent; kept when the panel is shown again
  float speed = 0;                   // percent per second; set by the scene

  void Update() override;

 private:
  bool reportedMissingScene_ = false;
};

}  // namespace crease
