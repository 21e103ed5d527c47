/*
 * Holds one scene node and the templates that search its components and its tree. AddComponent
 * builds a component and passes it to attach, which stores it and reports it to the runtime; the
 * lookups then find it by type through componentAs. Destruction has two steps: components and
 * objects are first marked, and the lookups skip marked components until removeDestroyedComponents
 * frees them.
 */
#pragma once
// A node of the scene: name, tag, layer, active flag, a Transform and an ordered list of
// components. Objects are created and owned by the Runtime.

#include <memory>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

#include "platform/engine/Component.h"
#include "platform/engine/ComponentCast.h"
#include "platform/engine/Transform.h"

namespace crank {

class Runtime;

class GameObject {
 public:
  GameObject(Runtime& runtime, std::string name, long long id);
  ~GameObject();
  GameObject(const GameObject&) = delete;
  GameObject& operator=(const GameObject&) = delete;

  Runtime& runtime() const { return runtime_; }
  long long id() const { return id_; }
  const std::string& name() const { return name_; }
  void setName(std::string n) { name_ = std::move(n); }
  const std::string& tag() const { return tag_; }
  void setTag(std::string t) { tag_ = std::move(t); }
  bool compareTag(std::string_view t) const { return tag_ == t; }
  int layer() const { return layer_; }
  void setLayer(int l) { layer_ = l; }

  Transform& transform() { return transform_; }
  const Transform& transform() const { return transform_; }

  bool activeSelf() const { return activeSelf_; }
  bool activeInHierarchy() const { return activeInHierarchy_; }
  void SetActive(bool on);

  // True as soon as destruction is pending, while the object itself still exists.
  bool destroyed() const { return destroyPending_; }
  bool dontDestroyOnLoad() const;  // true for the root of a surviving tree and its children
  void markDontDestroyOnLoad() { survivesLoads_ = true; }

  // Adds a component; it is woken at once unless the scene is being built (then after the build).
  template <class T, class... Args>
  T& AddComponent(Args&&... args) {
    static_assert(std::is_base_of_v<Component, T>);
    auto c = std::make_unique<T>(std::forward<Args>(args)...);
    // Taken before the move; the component stays at the same address when its unique_ptr changes
    // hands.
    T& ref = *c;
    attach(std::move(c));
    return ref;
  }

  // Returns the first match in the order of adding, whether or not it is enabled, or null. A base
  // class as T finds derived components too.
  template <class T>
  T* GetComponent() const {
    for (auto& c : components_)
      if (auto* t = componentAs<T>(c.get()); t && !c->life().destroyed) return t;
    return nullptr;
  }
  template <class T>
  std::vector<T*> GetComponents() const {
    std::vector<T*> out;
    for (auto& c : components_)
      if (auto* t = componentAs<T>(c.get()); t && !c->life().destroyed) out.push_back(t);
    return out;
  }
  // Depth first, starting with this object. Unless includeInactive is set, an inactive object ends
  // the search of its whole branch, which loses nothing since its descendants are inactive too.
  template <class T>
  T* GetComponentInChildren(bool includeInactive = false) const {
    if (!includeInactive && !activeInHierarchy_) return nullptr;
    if (auto* t = GetComponent<T>()) return t;
    for (Transform* child : transform_.children())
      if (auto* t = child->gameObject().GetComponentInChildren<T>(includeInactive)) return t;
    return nullptr;
  }
  template <class T>
  std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const {
    std::vector<T*> out;
    collectInChildren<T>(out, includeInactive);
    return out;
  }
  // Starts at this object, then climbs to the root; the active state is not looked at.
  template <class T>
  T* GetComponentInParent() const {
    for (const Transform* t = &transform_; t; t = t->parent())
      if (auto* c = t->gameObject().template GetComponent<T>()) return c;
    return nullptr;
  }

  // The raw list: it still holds components marked destroyed, so callers check life().destroyed
  // themselves.
  const std::vector<std::unique_ptr<Component>>& components() const { return components_; }

  // Runtime bookkeeping.
  void transformChanged();
  void hierarchyChanged();  // parent changed: recompute activeInHierarchy
  void markDestroyPending();
  // Frees the marked components, so raw pointers to them dangle afterwards and a loop over
  // components() must not be running.
  void removeDestroyedComponents();

 private:
  void attach(std::unique_ptr<Component> c);
  void refreshActive(bool parentActive);
  template <class T>
  void collectInChildren(std::vector<T*>& out, bool includeInactive) const {
    // Tested at each level, so an inactive child is skipped with everything below it while its
    // siblings are still searched.
    if (!includeInactive && !activeInHierarchy_) return;
    for (auto* t : GetComponents<T>()) out.push_back(t);
    for (Transform* child : transform_.children())
      child->gameObject().collectInChildren<T>(out, includeInactive);
  }

  // A reference, so the runtime must outlive the object.
  Runtime& runtime_;
  long long id_;
  std::string name_;
  std::string tag_ = "Untagged";
  int layer_ = 0;
  bool activeSelf_ = true;
  // Cached: activeSelf_ and the parent's activeInHierarchy_ together. It is refreshed by SetActive
  // and hierarchyChanged, so a change of parent must call the latter.
  bool activeInHierarchy_ = true;
  bool destroyPending_ = false;
  // Set just on the object that was marked; dontDestroyOnLoad() finds it from the descendants.
  bool survivesLoads_ = false;
  // Declared before components_ so that it is destroyed after them and a component's destructor
  // can still reach the transform.
  Transform transform_;
  // Held by pointer, so growth of the vector does not move the components and references from
  // AddComponent stay valid.
  std::vector<std::unique_ptr<Component>> components_;
};

}  // namespace crank
