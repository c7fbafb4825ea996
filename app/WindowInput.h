// What a person does at the window, turned into the UI's input: pointer presses and releases go to
// UiInput in canvas coordinates; keys move a visible focus and press buttons the way a tap would
// (a press and release posted at the button's centre), so a key reaches only what a finger could.
//
// The keyboard, as a table of names the scenes give their buttons (compared without case):
//   Space, Enter         the die: the first reachable button named in kDieButtons (Enter presses
//                        the focused element instead when there is one; Space types in a field)
//   Tab / Shift+Tab      the next / previous reachable button or input field, in drawing order
//   arrow keys           the nearest reachable element in that direction
//   Enter                presses the focused button, or ends the edit of the focused field
//   Escape               the topmost reachable button named in kBackButtons; with none, the
//                        topmost named in kQuitButtons (the quit or pause panel's opener)
//   Backspace, typing    edit the focused input field
// "Reachable": active, enabled, interactable, and on top at its own centre (not under a panel).
//
// Events arrive between frames and are posted to UiInput, which handles them in the next frame's
// input phase. Nothing here keeps a pointer into the scene that it dereferences later without
// finding it again among the live elements.
#pragma once

#include <string_view>
#include <vector>

#include "engine/Engine.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/UiInput.h"
#include "render/UiDrawList.h"

namespace crease {

inline constexpr std::string_view kDieButtons[] = {"dicebutton", "dice"};
// In a match, Escape opens the pause screen and closes it again.
inline constexpr std::string_view kBackButtons[] = {"back",    "close",       "backbutton",  "closebutton",
                                                    "adclose", "pausebutton", "resumebutton"};
inline constexpr std::string_view kQuitButtons[] = {"quit", "exit", "pause"};

enum class Key { Space, Enter, Tab, Left, Right, Up, Down, Escape, Backspace };

class WindowInput {
 public:
  WindowInput(Engine& engine, UiInput& input) : engine_(engine), input_(input) {}

  void PointerDown(Vec2 canvas);
  void PointerUp(Vec2 canvas);
  void PointerMove(Vec2 canvas);
  void PointerLeave();
  // A key press or its auto-repeat.
  void KeyDown(Key key, bool shift);
  void Character(char32_t cp);

  // What the renderer shows of the input: the focus ring and the button under the mouse.
  render::UiOverlay Overlay();

  // Elements a key can reach, in drawing order (public for tests).
  struct Target {
    GameObject* object;
    Button* button;     // set for a button
    InputField* field;  // set for an input field
    Vec2 centre;
  };
  std::vector<Target> Reachable();

 private:
  void Tap(const Target& target);
  bool PressNamed(const std::vector<Target>& targets, const std::string_view* names, std::size_t count,
                  bool topmost);
  const Target* Focused(const std::vector<Target>& targets) const;
  void MoveFocus(const std::vector<Target>& targets, int step);
  void MoveFocusToward(const std::vector<Target>& targets, Vec2 direction);
  void Activate(const Target& target);

  Engine& engine_;
  UiInput& input_;
  const GameObject* focus_ = nullptr;  // only compared with live elements, never dereferenced
  bool focusVisible_ = false;          // shown once the keyboard is used, hidden by the pointer
  bool hasPointer_ = false;
  Vec2 pointer_{};
};

}  // namespace crease
