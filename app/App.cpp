#include "app/App.h"

namespace crease {

int RunApp(int, char**) {
  return 0;
}

}  // namespace crease
