#pragma once
// The pictures of an on-screen control: shows the neutral or the pressed sprite on the
// control's Image as it is held. The game may swap both pictures at any time (the reverse
// button does); an empty name leaves the Image as it is.

#include <string>

#include "platform/engine/Component.h"

namespace crank {

class TouchSpriteAnimator : public Component {
 public:
  std::string neutralSprite;
  std::string pressedSprite;

  void setSprites(const std::string& neutral, const std::string& pressed) {
    neutralSprite = neutral;
    pressedSprite = pressed;
    refresh();
  }
  // The sprite for the control's current state.
  const std::string& currentSprite() const;

  void Start() override { refresh(); }
  void LateUpdate() override { refresh(); }

 private:
  void refresh();
};

}  // namespace crank
