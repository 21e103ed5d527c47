#pragma once
// Screen widgets as scene components. They hold what a player sees and uses; the window
// program draws them with Dear ImGui, and tests read them directly. Positions are in a
// 1280 x 720 reference canvas, origin top left, scaled to the window.

#include <optional>
#include <string>

#include "platform/engine/Color.h"
#include "platform/engine/Component.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Math.h"
#include "platform/widgets/UiEvent.h"

namespace crank {

// Where a widget sits: a rectangle in the reference canvas. A widget without one is laid out
// by its parent's rectangle. Order is the draw order among siblings (lower first).
//
// On a screen wider or taller than 16:9 the canvas grows; `anchor` says which part of the
// extra room the widget keeps to: 0 the left (top) edge, 0.5 the middle, 1 the right (bottom)
// edge. Unset, it moves with its parent (top-level widgets keep to the middle). A rectangle as
// wide (tall) as the whole reference canvas stretches to the screen's width (height).
class RectTransform : public Component {
 public:
  float x = 0, y = 0, width = 0, height = 0;
  std::optional<Vec2> anchor;
  RectTransform& set(float px, float py, float w, float h) {
    x = px, y = py, width = w, height = h;
    return *this;
  }
  RectTransform& anchored(Vec2 a) {
    anchor = a;
    return *this;
  }
};

namespace anchors {
inline constexpr Vec2 kTopLeft{0.0f, 0.0f}, kTop{0.5f, 0.0f}, kTopRight{1.0f, 0.0f};
inline constexpr Vec2 kLeft{0.0f, 0.5f}, kCentre{0.5f, 0.5f}, kRight{1.0f, 0.5f};
inline constexpr Vec2 kBottomLeft{0.0f, 1.0f}, kBottom{0.5f, 1.0f}, kBottomRight{1.0f, 1.0f};
}  // namespace anchors

// Screen layers, bottom to top. Everything on a higher layer draws over, and takes the
// pointer before, everything on a lower one; within a layer the hierarchy decides.
enum class ScreenLayer { Touch = 0, Hud = 1, Banner = 2, Dialog = 3, Loading = 4 };

// Puts its object and everything below it on a screen layer (unmarked widgets: Hud, or the
// layer of the nearest marked parent). While anything on the Dialog layer or above shows,
// the Touch layer dims and takes no pointer.
class UiLayer : public Component {
 public:
  ScreenLayer layer = ScreenLayer::Hud;
};

enum class TextAnchor { Left, Center, Right };

class Text : public Component {
 public:
  std::string text;
  Color color = Color::white();
  float fontSize = 24.0f;
  TextAnchor alignment = TextAnchor::Center;
};

class Image : public Component {
 public:
  std::string sprite;           // resource name of the picture, drawn as a coloured card or icon
  Color color = Color::white();
  float fillAmount = 1.0f;      // 0..1, for radial or bar fills
};

class Selectable : public Component {
 public:
  bool interactable = true;
  // Interactable here and under every canvas group above it.
  bool canInteract() const;
};

class Button : public Selectable {
 public:
  UiEvent<> onClick;
  // A press as the player makes it: does nothing when not interactable or inactive.
  bool press();
};

class Slider : public Selectable {
 public:
  float minValue = 0.0f, maxValue = 1.0f;
  bool wholeNumbers = false;
  UiEvent<float> onValueChanged;
  float value() const { return value_; }
  void setValue(float v);                  // raises onValueChanged when it changes
  void SetValueWithoutNotify(float v);
  float normalizedValue() const;

 private:
  float clampValue(float v) const;
  float value_ = 0.0f;
};

class Toggle : public Selectable {
 public:
  UiEvent<bool> onValueChanged;
  bool isOn() const { return isOn_; }
  void setIsOn(bool on);
  void SetIsOnWithoutNotify(bool on) { isOn_ = on; }

 private:
  bool isOn_ = true;
};

// Fades and locks a whole panel.
class CanvasGroup : public Component {
 public:
  float alpha = 1.0f;
  bool interactable = true;
  bool blocksRaycasts = true;
};

// Effective opacity of a widget: the product of the canvas groups above it.
float effectiveAlpha(const GameObject& obj);

}  // namespace crank
