#pragma once
// A picture a widget can take: the sprite's resource name and the tint it is drawn with.

#include <string>

#include "platform/engine/Color.h"

namespace crank {

class Image;

struct Picture {
  std::string sprite;
  Color color = Color::white();

  void applyTo(Image* image) const;
  bool shownBy(const Image* image) const;
};

}  // namespace crank
