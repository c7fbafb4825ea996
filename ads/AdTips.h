// The short message box shown when no ad is available: ShowMessage shows the box with the text for
// two seconds; a new message within them replaces the text and restarts the two seconds.
#pragma once

#include <string>

#include "engine/Component.h"
#include "engine/Routine.h"
#include "engine/ui/Graphic.h"

namespace crease {

class AdTips : public Component {
 public:
  static inline AdTips* Instance = nullptr;

  GameObject* tipsNode = nullptr;  // the box, shown while a message is up
  Text* txtMessage = nullptr;

  void Awake() override;
  void OnDestroy() override;

  void ShowMessage(std::string content);

 private:
  Routine ShowFor(std::string content);
};

}  // namespace crease
