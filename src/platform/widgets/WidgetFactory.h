#pragma once
// Shorthands for building widget objects in scene code: a panel card, a label, a picture, a
// button with its caption and a slider, each placed in the 1280 x 720 reference canvas.

#include <string>

#include "platform/widgets/Widgets.h"

namespace crank {

class Runtime;

struct CanvasBox {
  float x = 0, y = 0, w = 0, h = 0;
};

namespace widgets {

// A card of one colour; children drawn on top.
GameObject& panel(Runtime& rt, Transform* parent, std::string name, CanvasBox box, Color background);
Text& label(Runtime& rt, Transform* parent, std::string name, CanvasBox box, std::string text,
            float fontSize = 24.0f, Color color = Color::white(), TextAnchor align = TextAnchor::Center);
Image& picture(Runtime& rt, Transform* parent, std::string name, CanvasBox box, std::string sprite,
               Color tint = Color::white());
// The caption is a child object "Label" laid out in the button's rectangle.
Button& button(Runtime& rt, Transform* parent, std::string name, CanvasBox box, std::string caption,
               Color background, float fontSize = 26.0f, Color textColor = Color::white());
Slider& progressBar(Runtime& rt, Transform* parent, std::string name, CanvasBox box, Color fill);
// Puts obj and everything below it on a screen layer.
GameObject& onLayer(GameObject& obj, ScreenLayer layer);
// Keeps obj to an edge or corner of a screen of another shape (anchors::kBottomLeft...).
GameObject& anchor(GameObject& obj, Vec2 where);
// Keeps each placed child of root to the edges it is nearest to in the reference canvas: a
// button in the left third to the left edge, one in the bottom third to the bottom, one in
// the middle to the middle. For HUDs and on-screen controls, which belong at the corners.
void anchorChildrenToEdges(GameObject& root);

}  // namespace widgets
}  // namespace crank
