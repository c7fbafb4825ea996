// An object of a scene: a name unique among its siblings, a parent, children, a transform,
// owned components and an active flag.
//
// Paths: "Canvas/Gameplay/Scoretext" walks from a root; "*/Scoretext" names the first object
// of that name anywhere in the scene, depth first; "*/Panel/Label" the first Panel under which
// Label resolves.
#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "engine/Component.h"
#include "engine/Transform.h"

namespace crease {

class Engine;

class GameObject {
 public:
  GameObject(const GameObject&) = delete;
  GameObject& operator=(const GameObject&) = delete;
  ~GameObject();

  const std::string& name() const { return name_; }
  GameObject* parent() const { return parent_; }
  Engine& engine() const { return engine_; }
  Transform& transform() { return transform_; }
  const Transform& transform() const { return transform_; }

  bool activeSelf() const { return activeSelf_; }
  bool activeInHierarchy() const;
  // Showing a panel is SetActive(true) on its root: it reaches every object below it.
  void SetActive(bool value);

  // Moves this object under `parent` (nullptr: a root of the scene), keeping its local transform.
  void SetParent(GameObject* parent);

  std::size_t childCount() const { return children_.size(); }
  GameObject* GetChild(std::size_t index) const;
  GameObject* Child(std::string_view name) const;
  // A path relative to this object ("Row/Label"), or "*/Name" for a search below it.
  GameObject* Find(std::string_view path) const;
  std::string Path() const;

  bool destroyed() const { return destroyed_; }
  bool dontDestroyOnLoad() const { return dontDestroyOnLoad_; }

  template <class T, class... Args>
  T* AddComponent(Args&&... args) {
    static_assert(std::is_base_of_v<Component, T>);
    auto owned = std::make_unique<T>(std::forward<Args>(args)...);
    T* raw = owned.get();
    Attach(std::move(owned));
    return raw;
  }

  template <class T>
  T* GetComponent() const {
    for (const auto& c : components_) {
      if (auto* t = dynamic_cast<T*>(c.get()); t && !c->destroyed_) {
        return t;
      }
    }
    return nullptr;
  }

  // This object's components of type T and those of every descendant, depth first.
  template <class T>
  std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const {
    std::vector<T*> out;
    CollectInChildren<T>(out, includeInactive);
    return out;
  }
  template <class T>
  T* GetComponentInChildren(bool includeInactive = false) const {
    auto all = GetComponentsInChildren<T>(includeInactive);
    return all.empty() ? nullptr : all.front();
  }

  const std::vector<std::unique_ptr<Component>>& components() const { return components_; }

 private:
  friend class Engine;
  GameObject(Engine& engine, std::string name);

  void Attach(std::unique_ptr<Component> component);
  // Brings every component below this object in line with the active flags (Awake, OnEnable,
  // OnDisable). Safe to re-enter: each component's state is checked before each call.
  void RefreshHierarchy();
  void RefreshSelf();
  GameObject* FindAnywhere(std::string_view first, std::string_view rest) const;
  // Resolves a path ("A/B" or "*/A/B") among sibling objects: a scene's roots or a parent's children.
  static GameObject* FindAmong(const std::vector<std::unique_ptr<GameObject>>& objects,
                               std::string_view path);

  template <class T>
  void CollectInChildren(std::vector<T*>& out, bool includeInactive) const {
    if (!includeInactive && !activeInHierarchy()) {
      return;
    }
    for (const auto& c : components_) {
      if (auto* t = dynamic_cast<T*>(c.get()); t && !c->destroyed_) {
        out.push_back(t);
      }
    }
    for (const auto& child : children_) {
      child->CollectInChildren<T>(out, includeInactive);
    }
  }

  Engine& engine_;
  std::string name_;
  GameObject* parent_ = nullptr;
  std::vector<std::unique_ptr<GameObject>> children_;
  std::vector<std::unique_ptr<Component>> components_;
  Transform transform_{*this};
  bool activeSelf_ = true;
  bool destroyed_ = false;
  bool dontDestroyOnLoad_ = false;
};

}  // namespace crease
