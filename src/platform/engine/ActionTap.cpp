/*
 * A depth counter, raised and lowered by Scope, picks out the outermost action.
 */
#include "platform/engine/ActionTap.h"

#include "platform/engine/Runtime.h"

namespace crank {

ActionTap& ActionTap::of(Runtime& rt) { return rt.service<ActionTap>(); }

ActionTap::Scope::Scope(ActionTap* tap, const std::string& kind,
                        const std::vector<std::string>& words)
    : tap_(tap) {
  if (!tap_) return;
  if (tap_->depth_ == 0 && tap_->listener_) tap_->listener_(kind, words);
  // Counted even without a listener, so one added mid-action does not hear nested actions.
  ++tap_->depth_;
}

ActionTap::Scope::~Scope() {
  if (tap_) --tap_->depth_;
}

}  // namespace crank
