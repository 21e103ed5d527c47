/*
 * Chooses a picture from the control's held state and writes it to the Image on each refresh.
 * Without a control or a pressed picture, the neutral one is used.
 */
#include "platform/touch/TouchSpriteAnimator.h"

#include "platform/engine/GameObject.h"
#include "platform/touch/TouchControl.h"

namespace crank {

const std::string& TouchSpriteAnimator::currentSprite() const {
  auto* control = gameObject().GetComponent<TouchControl>();
  const bool held = control && control->isHeld();
  return held && !pressedSprite.empty() ? pressedSprite : neutralSprite;
}

void TouchSpriteAnimator::refresh() {
  auto* image = gameObject().GetComponent<Image>();
  if (!image) return;
  const std::string& want = currentSprite();
  if (!want.empty()) image->sprite = want;
}

}  // namespace crank
