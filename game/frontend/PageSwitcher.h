// A two-page switcher: child 0 of its object is the first page, child 1 the second.
#pragma once

#include "engine/Component.h"

namespace crease {

class PageSwitcher : public Component {
 public:
  void next();
  void prev();
};

}  // namespace crease
