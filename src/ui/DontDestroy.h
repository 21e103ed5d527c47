#pragma once
// Keeps its object (and its children) alive across scene loads, from the moment it starts.

#include "platform/engine/Component.h"

namespace crank {

class DontDestroy : public Component {
 public:
  void Start() override;
};

}  // namespace crank
