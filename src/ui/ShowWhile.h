#pragma once
// Shows its target exactly while a condition holds, checked every frame: a lock mark while
// its mode is locked, a hint while it still applies, a tick on the chosen option. It sits on
// an object that stays active, since the target itself is switched off and on.

#include <functional>

#include "platform/engine/Component.h"
#include "platform/engine/ObjectRef.h"

namespace crank {

class ShowWhile : public Component {
 public:
  ObjectRef target;
  std::function<bool()> condition;

  void Start() override { apply(); }
  void Update() override { apply(); }

 private:
  void apply();
};

}  // namespace crank
