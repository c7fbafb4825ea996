/*
 * Turns pointer and keyboard events into flags and callbacks on the scene's buttons and input
 * fields. Posted events wait in a queue that ProcessQueued drains through Handle into the same
 * methods that can be called directly. Press and Release both look up their receiver with HitTest
 * and ReceiverOf, and the pressed_ and focused flags on the components carry state from one event
 * to the next. Text, backspace and submit go to the field FocusedField finds at that moment.
 */
#include "engine/ui/UiInput.h"

#include <exception>

#include "engine/Engine.h"
#include "engine/Log.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"

namespace crease {
namespace {

// Listeners run from the driver as well as from the frame, so guard them here too.
template <class F>
void Guarded(const char* what, const GameObject* where, F&& f) {
  // A listener's exception is logged with the object's path and goes no further, so the events
  // queued after it are still handled.
  try {
    f();
  } catch (const std::exception& e) {
    LogCaughtException(std::string(what) + " of " + where->Path(), e.what());
  } catch (...) {
    LogCaughtException(std::string(what) + " of " + where->Path());
  }
}

// Visits the objects active in hierarchy, depth first, parents before children.
template <class F>
void ForEachActive(GameObject* object, F& visit) {
  // Returning before the children are reached hides the whole subtree of an inactive or destroyed
  // object.
  if (!object->activeSelf() || object->destroyed()) {
    return;
  }
  visit(object);
  for (std::size_t i = 0; i < object->childCount(); ++i) {
    ForEachActive(object->GetChild(i), visit);
  }
}

template <class F>
void ForEachActive(Engine& engine, F visit) {
  for (std::size_t i = 0; i < engine.rootCount(); ++i) {
    ForEachActive(engine.GetRoot(i), visit);
  }
}

// Every component of type T in the scene, shown or hidden.
template <class T>
std::vector<T*> AllInScene(Engine& engine) {
  std::vector<T*> out;
  for (std::size_t i = 0; i < engine.rootCount(); ++i) {
    auto some = engine.GetRoot(i)->GetComponentsInChildren<T>(true);
    out.insert(out.end(), some.begin(), some.end());
  }
  return out;
}

// Looks past disabled components of the type, so an enabled second one is found behind a disabled
// first.
template <class T>
T* FirstLive(const GameObject* object) {
  for (const auto& c : object->components()) {
    if (auto* t = dynamic_cast<T*>(c.get()); t && t->isActiveAndEnabled()) {
      return t;
    }
  }
  return nullptr;
}

bool TakesHit(const GameObject* object, Vec2 point) {
  const auto* rect = object->GetComponent<RectTransform>();
  if (rect == nullptr) {
    return false;
  }
  // A live input field makes the object a target without any graphic. Otherwise one enabled
  // graphic with raycastTarget is enough, and the loop stops there.
  bool target = FirstLive<InputField>(object) != nullptr;
  for (const auto& c : object->components()) {
    if (target) {
      break;
    }
    if (auto* g = dynamic_cast<Graphic*>(c.get())) {
      target = g->raycastTarget && g->isActiveAndEnabled();
    }
  }
  return target && rect->HitRect().Contains(point);
}

// What a press on `hit` reaches: the nearest enabled button or input field on it or above it.
struct Receiver {
  Button* button = nullptr;
  InputField* field = nullptr;
};

Receiver ReceiverOf(GameObject* hit) {
  // Climbs from the hit object, so a press on a label inside a button reaches the button. On one
  // object a button wins over a field. A disabled button is passed by, while a non-interactable
  // one is still returned and so ends the search.
  for (GameObject* o = hit; o != nullptr; o = o->parent()) {
    if (Button* b = FirstLive<Button>(o)) {
      return {b, nullptr};
    }
    if (InputField* f = FirstLive<InputField>(o)) {
      return {nullptr, f};
    }
  }
  return {};
}

}  // namespace

std::vector<Graphic*> DrawOrder(Engine& engine) {
  std::vector<Graphic*> out;
  ForEachActive(engine, [&out](GameObject* o) {
    for (const auto& c : o->components()) {
      if (auto* g = dynamic_cast<Graphic*>(c.get()); g && g->isActiveAndEnabled()) {
        out.push_back(g);
      }
    }
  });
  return out;
}

GameObject* HitTest(Engine& engine, Vec2 canvasPoint) {
  GameObject* top = nullptr;
  ForEachActive(engine, [&](GameObject* o) {
    if (TakesHit(o, canvasPoint)) {
      top = o;  // later in tree order is drawn over what came before
    }
  });
  return top;
}

// Makes the same lookup as Press but changes no flag.
GameObject* PressReceiver(Engine& engine, Vec2 canvasPoint) {
  const Receiver r = ReceiverOf(HitTest(engine, canvasPoint));
  return r.button != nullptr ? r.button->gameObject() : r.field != nullptr ? r.field->gameObject() : nullptr;
}

Button* LiveButton(const GameObject* object) {
  return FirstLive<Button>(object);
}

InputField* LiveField(const GameObject* object) {
  return FirstLive<InputField>(object);
}

void VisitActive(Engine& engine, const std::function<void(GameObject*)>& visit) {
  ForEachActive(engine, visit);
}

UiInput::UiInput(Engine& engine) : engine_(engine), queue_(std::make_shared<Queue>()) {}

UiInput::~UiInput() = default;

std::function<void()> UiInput::Phase() {
  // The phase may outlive this object inside the engine; the weak queue tells it so.
  return [weak = std::weak_ptr<Queue>(queue_), self = this] {
    // The raw self pointer is used only after the lock succeeds, since it says nothing itself
    // about whether the object still exists.
    if (auto queue = weak.lock()) {
      self->ProcessQueued();
    }
  };
}

void UiInput::PostPress(Vec2 canvasPoint) {
  queue_->events.push_back({Queued::Kind::Press, canvasPoint, {}});
}
void UiInput::PostRelease(Vec2 canvasPoint) {
  queue_->events.push_back({Queued::Kind::Release, canvasPoint, {}});
}
void UiInput::PostText(std::string text) {
  queue_->events.push_back({Queued::Kind::Text, {}, std::move(text)});
}
void UiInput::PostBackspace() {
  queue_->events.push_back({Queued::Kind::Backspace, {}, {}});
}
void UiInput::PostSubmit() {
  queue_->events.push_back({Queued::Kind::Submit, {}, {}});
}

void UiInput::ProcessQueued() {
  // The events move to a local deque because a listener may post more while the loop runs, and
  // adding to a deque invalidates its iterators. The clear() puts the moved-from member into a
  // known empty state.
  std::deque<Queued> events = std::move(queue_->events);
  queue_->events.clear();
  for (const Queued& e : events) {
    Handle(e);
  }
}

void UiInput::Handle(const Queued& event) {
  switch (event.kind) {
    case Queued::Kind::Press:
      Press(event.point);
      break;
    case Queued::Kind::Release:
      Release(event.point);
      break;
    case Queued::Kind::Text:
      TypeText(event.text);
      break;
    case Queued::Kind::Backspace:
      Backspace();
      break;
    case Queued::Kind::Submit:
      Submit();
      break;
  }
}

void UiInput::Press(Vec2 canvasPoint) {
  // The receiver is settled before any listener runs, so the press belongs to what lay under the
  // point when it arrived.
  const Receiver receiver = ReceiverOf(HitTest(engine_, canvasPoint));
  for (Button* b : AllInScene<Button>(engine_)) {
    b->pressed_ = false;  // a press whose release was lost does not stay held
  }
  InputField* focused = FocusedField();
  // A press on the field that already has focus keeps its edit open and raises no onEndEdit.
  if (focused != nullptr && focused != receiver.field) {
    // Focus goes before the listener runs, so FocusedField no longer finds this field if the
    // listener asks.
    focused->focused = false;
    Guarded("onEndEdit", focused->gameObject(), [focused] { focused->onEndEdit.Invoke(focused->text()); });
  }
  if (receiver.field != nullptr) {
    // The onEndEdit listener above may have disabled or hidden this field, so its state is asked
    // again.
    receiver.field->focused = receiver.field->isActiveAndEnabled();
    return;
  }
  // The end of an edit may have hidden the button; only a button still shown is held.
  Button* b = receiver.button;
  if (b != nullptr && b->interactable && b->isActiveAndEnabled()) {
    b->pressed_ = true;
  }
}

Button* UiInput::Release(Vec2 canvasPoint) {
  const Receiver receiver = ReceiverOf(HitTest(engine_, canvasPoint));
  Button* b = receiver.button;
  // The click is decided before the flags are cleared. Press on A and release over B: B was never
  // pressed, so nothing clicks, and the loop below lets A go.
  Button* clicked = b != nullptr && b->pressed_ && b->interactable ? b : nullptr;
  for (Button* each : AllInScene<Button>(engine_)) {
    each->pressed_ = false;
  }
  if (clicked != nullptr) {
    Guarded("onClick", clicked->gameObject(), [clicked] { clicked->onClick.Invoke(); });
  }
  return clicked;
}

InputField* UiInput::FocusedField() const {
  for (InputField* f : AllInScene<InputField>(engine_)) {
    // A field can be hidden with its focused flag still set; the second test keeps typed text from
    // reaching it.
    if (f->focused && f->isActiveAndEnabled()) {
      return f;
    }
  }
  return nullptr;
}

bool UiInput::TypeText(const std::string& text) {
  InputField* f = FocusedField();
  if (f == nullptr) {
    return false;
  }
  // The result tells that a field had focus, not that its listeners succeeded: Guarded swallows
  // what they throw.
  Guarded("onValueChanged", f->gameObject(), [f, &text] { f->SetText(f->text() + text); });
  return true;
}

bool UiInput::Backspace() {
  InputField* f = FocusedField();
  if (f == nullptr) {
    return false;
  }
  std::string value = f->text();
  // "aé" is the bytes 61 C3 A9: the loop drops A9, the step after it drops C3, and "a" is left. A
  // plain ASCII character skips the loop, and an empty text stays empty.
  while (!value.empty() && (static_cast<unsigned char>(value.back()) & 0xC0) == 0x80) {
    value.pop_back();  // continuation bytes of the last code point
  }
  if (!value.empty()) {
    value.pop_back();
  }
  Guarded("onValueChanged", f->gameObject(), [f, &value] { f->SetText(std::move(value)); });
  return true;
}

bool UiInput::Submit() {
  InputField* f = FocusedField();
  if (f == nullptr) {
    return false;
  }
  // As in Press, focus is dropped first, so a Submit made from the listener cannot end this edit a
  // second time.
  f->focused = false;
  Guarded("onEndEdit", f->gameObject(), [f] { f->onEndEdit.Invoke(f->text()); });
  return true;
}

bool UiInput::Click(Button& button) {
  // A user cannot aim at a hidden button; tapping its place would only reach what lies there.
  const auto* rect = button.gameObject()->GetComponent<RectTransform>();
  if (rect == nullptr || !button.isActiveAndEnabled()) {
    return false;
  }
  const Vec2 centre = rect->CanvasRect().center();
  // This is a full press, so it also ends another field's edit and lets go of any held button.
  // Those listeners may change the scene, which is why the release looks up its receiver again.
  Press(centre);
  return Release(centre) == &button;
}

}  // namespace crease
