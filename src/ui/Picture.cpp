/*
 * Copies sprite and tint to an image or compares both with it; a null image is left alone and
 * counts as not showing the picture.
 */
#include "ui/Picture.h"

#include "platform/widgets/Widgets.h"

namespace crank {

void Picture::applyTo(Image* image) const {
  if (!image) return;
  image->sprite = sprite;
  image->color = color;
}

bool Picture::shownBy(const Image* image) const {
  return image && image->sprite == sprite && image->color == color;
}

}  // namespace crank
