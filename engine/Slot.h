// Callback slots and editor-wired events.
//
// Slot<Args...> is an ordered list of (receiver, member operation) handlers. Subscribe appends
// (duplicates allowed); Unsubscribe removes the last equal pair; Raise calls the list as it was
// when the raise began, so a handler may subscribe or unsubscribe during a raise. The list is
// copy-on-write: a raise takes a reference to it, and a change made during the raise copies it.
#pragma once

#include <array>
#include <cstring>
#include <functional>
#include <memory>
#include <typeindex>
#include <vector>

namespace crease {

template <class... Args>
class Slot {
 public:
  template <class R>
  void Subscribe(R* receiver, void (R::*op)(Args...)) {
    Writable().push_back(
        Handler{receiver, typeid(R), OpKey(op), [receiver, op](Args... a) { (receiver->*op)(a...); }});
  }

  template <class R>
  void Unsubscribe(R* receiver, void (R::*op)(Args...)) {
    if (!handlers_) {
      return;
    }
    const OpBytes key = OpKey(op);
    const auto& list = *handlers_;
    for (std::size_t i = list.size(); i-- > 0;) {
      if (list[i].receiver == receiver && list[i].type == typeid(R) && list[i].op == key) {
        auto& w = Writable();
        w.erase(w.begin() + static_cast<std::ptrdiff_t>(i));
        return;
      }
    }
  }

  void Raise(Args... args) const {
    if (!handlers_) {
      return;
    }
    const std::shared_ptr<const List> snapshot = handlers_;
    for (const Handler& h : *snapshot) {
      h.call(args...);
    }
  }

  bool empty() const { return !handlers_ || handlers_->empty(); }
  std::size_t size() const { return handlers_ ? handlers_->size() : 0; }

 private:
  struct Dummy {
    void F();
  };
  using OpBytes = std::array<unsigned char, 2 * sizeof(void*)>;
  struct Handler {
    const void* receiver;
    std::type_index type;
    OpBytes op;
    std::function<void(Args...)> call;
  };
  using List = std::vector<Handler>;

  template <class Op>
  static OpBytes OpKey(Op op) {
    static_assert(sizeof(Op) <= sizeof(OpBytes), "member pointer wider than expected");
    OpBytes bytes{};
    std::memcpy(bytes.data(), &op, sizeof(Op));
    return bytes;
  }

  // The list to change: shared with a raise in progress, so copy it first.
  List& Writable() {
    if (!handlers_) {
      handlers_ = std::make_shared<List>();
    } else if (handlers_.use_count() > 1) {
      handlers_ = std::make_shared<List>(*handlers_);
    }
    return *handlers_;
  }

  std::shared_ptr<List> handlers_;
};

// An editor-wired event: listeners that scene builders add, called in the order added.
template <class... Args>
class Event {
 public:
  using Listener = std::function<void(Args...)>;

  void AddListener(Listener listener) { listeners_.push_back(std::move(listener)); }
  void RemoveAllListeners() { listeners_.clear(); }
  std::size_t listenerCount() const { return listeners_.size(); }

  void Invoke(Args... args) const {
    const std::vector<Listener> snapshot = listeners_;  // a listener may add others
    for (const Listener& l : snapshot) {
      l(args...);
    }
  }

 private:
  std::vector<Listener> listeners_;
};

}  // namespace crease
