/*
 * Keeps an object's cached active state and its component list in step with the tree, and tells
 * the runtime when either changes. Changes to activity, pose and pending destruction pass down
 * through the transform's children; survival of a load is looked up through the parents.
 */
#include "platform/engine/GameObject.h"

#include <algorithm>

#include "platform/engine/Runtime.h"

namespace crank {

GameObject::GameObject(Runtime& runtime, std::string name, long long id)
    : runtime_(runtime), id_(id), name_(std::move(name)), transform_(*this) {}

GameObject::~GameObject() = default;

void GameObject::SetActive(bool on) {
  if (activeSelf_ == on) return;
  activeSelf_ = on;
  const Transform* parent = transform_.parent();
  // Turning on a child of an inactive parent sets activeSelf_ but leaves activeInHierarchy_ false;
  // the runtime is told in either case.
  refreshActive(parent ? parent->gameObject().activeInHierarchy() : true);
  runtime_.activationChanged(*this);
}

void GameObject::refreshActive(bool parentActive) {
  activeInHierarchy_ = activeSelf_ && parentActive;
  for (Transform* child : transform_.children()) child->gameObject().refreshActive(activeInHierarchy_);
}

void GameObject::hierarchyChanged() {
  const bool before = activeInHierarchy_;
  const Transform* parent = transform_.parent();
  refreshActive(parent ? parent->gameObject().activeInHierarchy() : true);
  // Unlike SetActive, a move to a parent in the same state is not reported.
  if (before != activeInHierarchy_) runtime_.activationChanged(*this);
}

bool GameObject::dontDestroyOnLoad() const {
  for (const Transform* t = &transform_; t; t = t->parent())
    if (t->gameObject().survivesLoads_) return true;
  return false;
}

void GameObject::attach(std::unique_ptr<Component> c) {
  // The owner must be set before componentAdded, since the runtime may wake the component there
  // and its hooks reach everything through the owner.
  c->owner_ = this;
  components_.push_back(std::move(c));
  runtime_.componentAdded(*components_.back());
}

void GameObject::transformChanged() {
  for (auto& c : components_)
    if (!c->life().destroyed) c->OnTransformChanged();
  // A child's world pose depends on its parent's, so the whole subtree hears of the change.
  for (Transform* child : transform_.children()) child->gameObject().transformChanged();
}

void GameObject::markDestroyPending() {
  destroyPending_ = true;
  for (Transform* child : transform_.children()) child->gameObject().markDestroyPending();
}

void GameObject::removeDestroyedComponents() {
  std::erase_if(components_, [](const std::unique_ptr<Component>& c) { return c->life().destroyed; });
}

}  // namespace crank
