#include "app/WindowInput.h"

#include <cmath>
#include <limits>

#include "engine/GameObject.h"
#include "engine/ui/RectTransform.h"
#include "render/Utf8.h"

namespace crease {

namespace {

bool SameName(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) {
    return false;
  }
  for (std::size_t k = 0; k < a.size(); ++k) {
    auto lower = [](char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; };
    if (lower(a[k]) != lower(b[k])) {
      return false;
    }
  }
  return true;
}

}  // namespace

std::vector<WindowInput::Target> WindowInput::Reachable() {
  std::vector<Target> out;
  VisitActive(engine_, [&](GameObject* o) {
    const auto* rt = o->GetComponent<RectTransform>();
    if (rt == nullptr) {
      return;
    }
    Button* button = LiveButton(o);
    InputField* field = button == nullptr ? LiveField(o) : nullptr;
    if ((button == nullptr || !button->interactable) && field == nullptr) {
      return;
    }
    const Vec2 centre = rt->CanvasRect().center();
    if (PressReceiver(engine_, centre) == o) {
      out.push_back({o, button, field, centre});
    }
  });
  return out;
}

void WindowInput::Tap(const Target& target) {
  input_.PostPress(target.centre);
  input_.PostRelease(target.centre);
}

const WindowInput::Target* WindowInput::Focused(const std::vector<Target>& targets) const {
  for (const Target& t : targets) {
    if (t.object == focus_) {
      return &t;
    }
  }
  return nullptr;
}

bool WindowInput::PressNamed(const std::vector<Target>& targets, const std::string_view* names,
                             std::size_t count, bool topmost) {
  const Target* found = nullptr;
  for (const Target& t : targets) {
    if (t.button == nullptr) {
      continue;
    }
    for (std::size_t k = 0; k < count; ++k) {
      if (SameName(t.object->name(), names[k])) {
        found = &t;
        break;
      }
    }
    if (found != nullptr && !topmost) {
      break;
    }
  }
  if (found == nullptr) {
    return false;
  }
  Tap(*found);
  return true;
}

void WindowInput::MoveFocus(const std::vector<Target>& targets, int step) {
  if (targets.empty()) {
    return;
  }
  const Target* current = Focused(targets);
  const auto n = static_cast<std::ptrdiff_t>(targets.size());
  std::ptrdiff_t index = 0;
  if (current != nullptr) {
    index = ((current - targets.data()) + step + n) % n;
  } else if (step < 0) {
    index = n - 1;
  }
  focus_ = targets[static_cast<std::size_t>(index)].object;
}

void WindowInput::MoveFocusToward(const std::vector<Target>& targets, Vec2 direction) {
  const Target* current = Focused(targets);
  if (current == nullptr) {
    MoveFocus(targets, 1);
    return;
  }
  // The nearest element ahead, where straying off the line costs more than going along it.
  const Target* best = nullptr;
  float bestScore = std::numeric_limits<float>::max();
  for (const Target& t : targets) {
    const Vec2 d = t.centre - current->centre;
    const float along = d.x * direction.x + d.y * direction.y;
    const float across = std::abs(d.x * direction.y - d.y * direction.x);
    if (&t == current || along <= 1 || across > along * 3) {
      continue;
    }
    const float score = along + across * 2;
    if (score < bestScore) {
      bestScore = score;
      best = &t;
    }
  }
  if (best != nullptr) {
    focus_ = best->object;
  }
}

void WindowInput::Activate(const Target& target) {
  Tap(target);
}

void WindowInput::PointerDown(Vec2 canvas) {
  focusVisible_ = false;
  pointer_ = canvas;
  hasPointer_ = true;
  input_.PostPress(canvas);
}

void WindowInput::PointerUp(Vec2 canvas) {
  pointer_ = canvas;
  input_.PostRelease(canvas);
}

void WindowInput::PointerMove(Vec2 canvas) {
  pointer_ = canvas;
  hasPointer_ = true;
}

void WindowInput::PointerLeave() {
  hasPointer_ = false;
}

void WindowInput::Character(char32_t cp) {
  input_.ProcessQueued();  // a field the last key focused takes this character
  if (input_.FocusedField() == nullptr || cp < 0x20 || cp == 0x7F) {
    return;
  }
  std::string utf8;
  render::AppendUtf8(utf8, cp);
  input_.PostText(std::move(utf8));
}

void WindowInput::KeyDown(Key key, bool shift) {
  // Keys typed faster than the frames act on the screen as the earlier input has left it: a Tab
  // out of a field, then Enter, presses the button the Tab reached instead of ending the edit again.
  input_.ProcessQueued();
  const bool editing = input_.FocusedField() != nullptr;
  if (key == Key::Backspace) {
    if (editing) {
      input_.PostBackspace();
    }
    return;
  }
  if (key == Key::Space && editing) {
    return;  // the space arrives as a typed character
  }

  std::vector<Target> targets = Reachable();
  if (InputField* field = input_.FocusedField()) {
    focus_ = field->gameObject();  // a field the pointer opened holds the focus too
    focusVisible_ = true;
  }
  const Target* focused = focusVisible_ ? Focused(targets) : nullptr;
  switch (key) {
    case Key::Tab:
    case Key::Left:
    case Key::Right:
    case Key::Up:
    case Key::Down: {
      if (editing) {
        input_.PostSubmit();  // a field holds one line and no caret moves: keys move on
      }
      if (!focusVisible_) {
        // The first key shows the focus where it is (or on the first element) without moving it.
        focusVisible_ = true;
        if (Focused(targets) == nullptr) {
          MoveFocus(targets, shift ? -1 : 1);
        }
      } else if (key == Key::Tab) {
        MoveFocus(targets, shift ? -1 : 1);
      } else {
        const Vec2 dir = key == Key::Left    ? Vec2{-1, 0}
                         : key == Key::Right ? Vec2{1, 0}
                         : key == Key::Up    ? Vec2{0, 1}
                                             : Vec2{0, -1};
        MoveFocusToward(targets, dir);
      }
      if (const Target* now = Focused(targets); now != nullptr && now->field != nullptr && now != focused) {
        Activate(*now);  // focusing a field starts its edit, as tapping it would
      }
      break;
    }
    case Key::Enter:
      if (editing) {
        input_.PostSubmit();
        MoveFocus(targets, 1);  // on to what follows the field (its confirm button, usually)
        focusVisible_ = true;
      } else if (focused != nullptr) {
        Activate(*focused);
      } else {
        PressNamed(targets, kDieButtons, std::size(kDieButtons), false);
      }
      break;
    case Key::Space:
      if (!PressNamed(targets, kDieButtons, std::size(kDieButtons), false) && focused != nullptr) {
        Activate(*focused);
      }
      break;
    case Key::Escape:
      if (editing) {
        input_.PostSubmit();
      } else if (!PressNamed(targets, kBackButtons, std::size(kBackButtons), true)) {
        PressNamed(targets, kQuitButtons, std::size(kQuitButtons), true);
      }
      break;
    case Key::Backspace:
      break;
  }
}

render::UiOverlay WindowInput::Overlay() {
  render::UiOverlay overlay;
  if (focusVisible_ && focus_ != nullptr) {
    // The focus stays only while its element is still shown; a closed panel takes it along.
    bool live = false;
    VisitActive(engine_, [&](GameObject* o) {
      if (o == focus_) {
        const Button* b = LiveButton(o);
        live = (b != nullptr && b->interactable) || LiveField(o) != nullptr;
      }
    });
    if (live) {
      overlay.focused = focus_;
    } else {
      focus_ = nullptr;
    }
  }
  if (hasPointer_) {
    if (const GameObject* r = PressReceiver(engine_, pointer_)) {
      overlay.hovered = LiveButton(r);
    }
  }
  return overlay;
}

}  // namespace crease
