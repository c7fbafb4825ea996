#include "game/frontend/PageSwitcher.h"

#include "engine/GameObject.h"

namespace crease {

namespace {
// An object with fewer than two pages has nothing to switch.
bool HasPages(const GameObject* o) {
  return o->childCount() >= 2;
}
}  // namespace

void PageSwitcher::next() {
  if (HasPages(gameObject())) {
    gameObject()->GetChild(0)->SetActive(false);
    gameObject()->GetChild(1)->SetActive(true);
  }
}

void PageSwitcher::prev() {
  if (HasPages(gameObject())) {
    gameObject()->GetChild(1)->SetActive(false);
    gameObject()->GetChild(0)->SetActive(true);
  }
}

}  // namespace crease
