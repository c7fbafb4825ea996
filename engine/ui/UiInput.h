// Pointer and keyboard input for the UI tree: hit testing, button presses and clicks, the focused
// input field.
//
// Points are on the 1920x1080 reference canvas (origin bottom-left, y up); the window backend
// converts window pixels before posting. One UiInput serves one engine:
//
//   UiInput input(engine);
//   engine.SetInputPhase(input.Phase());   // queued events are handled first in every frame
//   input.PostPress(p); input.PostRelease(p);
//
// Hit test: among active, enabled graphics with raycastTarget (and active, enabled input fields,
// which take hits over their rectangle even without a picture) whose canvas rectangle holds the
// point, the topmost wins. Topmost is drawn last: later in depth-first tree order (roots in
// order, parents before children, children in order). From the hit object the press goes up to
// the nearest enabled Button or InputField on it or an ancestor. A non-interactable button
// swallows the press: nothing under it gets it.
//
// A click is a press and a release on the same interactable button. A press on an input field
// focuses it; a press anywhere else ends the edit of the focused field (onEndEdit).
//
// UiInput keeps no pointers into the scene between events: the pressed button and the focused
// field are flags on those components, so a destroyed or hidden element cannot be reached later.
#pragma once

#include <deque>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/Math.h"

namespace crease {

class Button;
class Engine;
class GameObject;
class Graphic;
class InputField;

// The active, enabled graphics in drawing order: depth-first, parents before children, each
// object's graphics in the order they were added. The renderer draws them in this order, so the
// last one is on top.
std::vector<Graphic*> DrawOrder(Engine& engine);

// The object that takes a pointer at `canvasPoint`, or nullptr.
GameObject* HitTest(Engine& engine, Vec2 canvasPoint);
// The object of the button or input field that a press at `canvasPoint` reaches, or nullptr.
GameObject* PressReceiver(Engine& engine, Vec2 canvasPoint);

// The active, enabled button (input field) on the object itself, or nullptr.
Button* LiveButton(const GameObject* object);
InputField* LiveField(const GameObject* object);
// Visits the objects active in hierarchy in drawing order: depth first, parents before children.
void VisitActive(Engine& engine, const std::function<void(GameObject*)>& visit);

class UiInput {
 public:
  explicit UiInput(Engine& engine);
  UiInput(const UiInput&) = delete;
  UiInput& operator=(const UiInput&) = delete;
  ~UiInput();

  // The engine's input phase: handles the events posted since the last frame. It holds the
  // queue weakly, so it does nothing once this UiInput is gone.
  std::function<void()> Phase();

  // Queued for the next input phase, in the order posted (the window backend's events).
  void PostPress(Vec2 canvasPoint);
  void PostRelease(Vec2 canvasPoint);
  void PostText(std::string text);
  void PostBackspace();
  void PostSubmit();
  // Handles the queued events now; events posted meanwhile wait for the next call.
  void ProcessQueued();

  // At once, outside the frame (the driver and tests act before the next frame).
  void Press(Vec2 canvasPoint);
  // Returns the button that clicked, or nullptr.
  Button* Release(Vec2 canvasPoint);
  // Appends to the focused field's text, cut at its character limit. False with no field focused.
  bool TypeText(const std::string& text);
  bool Backspace();  // removes the last character (UTF-8 code point)
  // Ends the focused field's edit: it loses focus and onEndEdit gets its text.
  bool Submit();

  // A user's tap on the button: press and release at its rectangle's centre. Whatever is on top
  // there takes the tap, as it would for a user; true only when this button clicked.
  bool Click(Button& button);

  InputField* FocusedField() const;

 private:
  struct Queued {
    enum class Kind { Press, Release, Text, Backspace, Submit } kind;
    Vec2 point{};
    std::string text;
  };
  struct Queue {
    std::deque<Queued> events;
  };

  void Handle(const Queued& event);

  Engine& engine_;
  std::shared_ptr<Queue> queue_;
};

}  // namespace crease
