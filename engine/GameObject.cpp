/*
 * Keeps the object tree and brings components in line with it. Each object is owned by its
 * parent's child list or, without a parent, by the engine's root list. Activation, reparenting and
 * destruction change the tree or a flag first, then call RefreshHierarchy, which walks down and
 * lets RefreshSelf compare each component's live state with what it should be and run the hooks
 * for the difference. Path lookups skip destroyed objects.
 */
#include "engine/GameObject.h"

#include "engine/Engine.h"

namespace crease {

GameObject::GameObject(Engine& engine, std::string name) : engine_(engine), name_(std::move(name)) {}

GameObject::~GameObject() = default;

bool GameObject::activeInHierarchy() const {
  for (const GameObject* o = this; o != nullptr; o = o->parent_) {
    if (!o->activeSelf_) {
      return false;
    }
  }
  return true;
}

void GameObject::SetActive(bool value) {
  if (activeSelf_ == value || destroyed_) {
    return;
  }
  activeSelf_ = value;
  RefreshHierarchy();
}

// A null parent moves the object to the engine's roots. The object goes to the end of its new
// list, so sibling order changes.
void GameObject::SetParent(GameObject* parent) {
  if (parent == parent_ || parent == this) {
    return;
  }
  for (const GameObject* p = parent; p != nullptr; p = p->parent_) {
    if (p == this) {
      return;  // would make a cycle
    }
  }
  auto& from = parent_ != nullptr ? parent_->children_ : engine_.roots_;
  auto it = std::find_if(from.begin(), from.end(), [this](const auto& p) { return p.get() == this; });
  if (it == from.end()) {
    return;
  }
  // Ownership is taken out before the erase, which would otherwise delete this object.
  std::unique_ptr<GameObject> owned = std::move(*it);
  from.erase(it);
  parent_ = parent;
  auto& to = parent != nullptr ? parent->children_ : engine_.roots_;
  to.push_back(std::move(owned));
  // The new ancestors may be active where the old ones were not, or the reverse.
  RefreshHierarchy();
}

GameObject* GameObject::GetChild(std::size_t index) const {
  return index < children_.size() ? children_[index].get() : nullptr;
}

GameObject* GameObject::Child(std::string_view name) const {
  for (const auto& c : children_) {
    if (!c->destroyed_ && c->name_ == name) {
      return c.get();
    }
  }
  return nullptr;
}

GameObject* GameObject::Find(std::string_view path) const {
  if (path.empty()) {
    return const_cast<GameObject*>(this);
  }
  return FindAmong(children_, path);
}

GameObject* GameObject::FindAmong(const std::vector<std::unique_ptr<GameObject>>& objects,
                                  std::string_view path) {
  const bool anywhere = path.starts_with("*/");
  if (anywhere) {
    path.remove_prefix(2);
  }
  const auto slash = path.find('/');
  const std::string_view first = path.substr(0, slash);
  const std::string_view rest = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
  for (const auto& o : objects) {
    if (anywhere) {
      if (GameObject* found = o->FindAnywhere(first, rest)) {
        return found;
      }
    } else if (!o->destroyed_ && o->name_ == first) {
      // When the rest is not found under this object, the loop goes on to a later sibling of the
      // same name.
      if (GameObject* found = o->Find(rest)) {  // an empty rest names `o` itself
        return found;
      }
    }
  }
  return nullptr;
}

// Searches depth first, parent before children. A destroyed object hides its whole subtree, and a
// name match whose rest fails does not end the search.
GameObject* GameObject::FindAnywhere(std::string_view first, std::string_view rest) const {
  if (destroyed_) {
    return nullptr;
  }
  if (name_ == first) {
    if (rest.empty()) {
      return const_cast<GameObject*>(this);
    }
    if (GameObject* found = Find(rest)) {
      return found;
    }
  }
  for (const auto& c : children_) {
    if (GameObject* found = c->FindAnywhere(first, rest)) {
      return found;
    }
  }
  return nullptr;
}

std::string GameObject::Path() const {
  std::string path = name_;
  for (const GameObject* p = parent_; p != nullptr; p = p->parent_) {
    path = p->name_ + "/" + path;
  }
  return path;
}

void GameObject::Attach(std::unique_ptr<Component> component) {
  Component* c = component.get();
  // The owner and the engine's list are set up before RefreshSelf, because Awake and OnEnable may
  // run inside that call and need both.
  c->gameObject_ = this;
  components_.push_back(std::move(component));
  engine_.RegisterComponent(c);
  RefreshSelf();
}

// Repeating this without a state change runs no hook, so callers need not know what changed.
void GameObject::RefreshSelf() {
  const bool active = activeInHierarchy() && !destroyed_;
  // Index loop: a callback may add components to this object.
  for (std::size_t i = 0; i < components_.size(); ++i) {
    Component* c = components_[i].get();
    if (active && !c->awoken_ && !c->destroyed_) {
      // Marked before the call, so a nested refresh from Awake cannot run it twice.
      c->awoken_ = true;
      c->Awake();
      if (!activeInHierarchy() || destroyed_) {
        return;  // Awake hid this object; the hiding call has brought the rest in line
      }
    }
    // enabled_ is read after Awake, so a component that disables itself there gets no OnEnable.
    const bool shouldLive = active && c->enabled_ && !c->destroyed_;
    if (shouldLive && !c->live_) {
      c->live_ = true;
      engine_.NoteComponentLive();
      c->OnEnable();
    } else if (!shouldLive && c->live_) {
      c->live_ = false;
      c->OnDisable();
    }
    if (!active) {
      // Routines stop with their object's deactivation; delayed calls do not.
      engine_.StopRoutines(c);
    }
  }
}

void GameObject::RefreshHierarchy() {
  RefreshSelf();
  // Parents before children. Snapshot the children: handlers may add or move objects.
  std::vector<GameObject*> children;
  children.reserve(children_.size());
  for (auto& ch : children_) {
    children.push_back(ch.get());
  }
  for (GameObject* ch : children) {
    // A child moved away by a handler was already refreshed by SetParent.
    if (ch->parent_ == this) {
      if (destroyed_) {
        // The mark goes down before the child refreshes, so its components count as inactive and
        // get OnDisable.
        ch->destroyed_ = true;
      }
      ch->RefreshHierarchy();
    }
  }
}

}  // namespace crease
