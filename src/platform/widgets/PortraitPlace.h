#pragma once
// Menus that fill a phone held upright. A scene whose canvas root carries PortraitCanvas is
// laid out, on a portrait screen tall enough for its content, on a canvas kWidth units wide
// and as tall as the screen's shape makes it, instead of the landscape canvas letterboxed
// across the middle (which the ride always keeps). Its widgets then sit where their
// PortraitPlace puts them: moved by `shift` plus `anchor` times the canvas's growth over the
// reference canvas (0,1: with the bottom edge), and resized to `size` if one is given. Their
// children move with them. Widgets without one keep to their landscape anchor, or to the
// middle.

#include "platform/engine/Component.h"
#include "platform/engine/Math.h"

namespace crank {

class PortraitCanvas : public Component {
 public:
  static constexpr float kWidth = 800.0f;
  float contentHeight = 1400.0f;  // shorter screens keep the letterboxed landscape layout
};

class PortraitPlace : public Component {
 public:
  Vec2 shift{0.0f, 0.0f};
  Vec2 anchor{0.0f, 0.0f};
  Vec2 size{0.0f, 0.0f};  // zero: keeps its size
};

}  // namespace crank
