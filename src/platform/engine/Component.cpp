/*
 * Passes a component's requests on to the object that owns it and to the runtime that object
 * belongs to, which keeps the routines and delayed calls. The component stores just its own flags,
 * so each request hands over *this to say whose routine or call is meant.
 */
#include "platform/engine/Component.h"

#include "platform/engine/GameObject.h"
#include "platform/engine/Runtime.h"

namespace crank {

// owner_ is null until GameObject::attach sets it, after construction, so none of these calls may
// be made from a component's constructor.
Transform& Component::transform() const { return owner_->transform(); }
Runtime& Component::runtime() const { return owner_->runtime(); }
const std::string& Component::name() const { return owner_->name(); }
const std::string& Component::tag() const { return owner_->tag(); }
bool Component::compareTag(std::string_view t) const { return owner_->compareTag(t); }

void Component::setEnabled(bool on) {
  if (enabled_ == on) return;
  enabled_ = on;
  // The flag is already changed here, so a hook that the runtime calls in answer reads the new
  // value.
  runtime().componentEnabledChanged(*this);
}

bool Component::isActiveAndEnabled() const {
  return enabled_ && !life_.destroyed && owner_->activeInHierarchy() && !owner_->destroyed();
}

RoutineId Component::StartCoroutine(Routine routine) {
  return runtime().startRoutine(*this, std::move(routine));
}
void Component::StopCoroutine(RoutineId id) { runtime().stopRoutine(*this, id); }
void Component::StopAllCoroutines() { runtime().stopRoutines(*this); }

void Component::Invoke(const std::string& name, float delay, std::function<void()> fn) {
  // The rate of -1 marks a call that does not repeat.
  runtime().addInvoke(*this, name, delay, -1.0f, std::move(fn));
}
void Component::InvokeRepeating(const std::string& name, float delay, float rate,
                                std::function<void()> fn) {
  runtime().addInvoke(*this, name, delay, rate, std::move(fn));
}
void Component::CancelInvoke() { runtime().cancelInvokes(*this, nullptr); }
void Component::CancelInvoke(const std::string& name) { runtime().cancelInvokes(*this, &name); }
bool Component::IsInvoking(const std::string& name) const {
  return runtime().isInvoking(*this, name);
}

}  // namespace crank
