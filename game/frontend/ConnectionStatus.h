// The connection panel's status line: whether the network is reachable, asked each time the
// panel is shown.
#pragma once

#include "engine/Component.h"
#include "engine/ui/Graphic.h"

namespace crease {

class ConnectionStatus : public Component {
 public:
  Text* statusText = nullptr;

  void OnEnable() override;
};

}  // namespace crease
