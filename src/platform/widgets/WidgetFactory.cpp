/*
 * Builds widgets in steps: create a named object under a parent, give it a rectangle from the box,
 * then add the component that shows or handles it. The builders share placed(), and button() goes
 * through panel() for its background. Each returns a reference to what it made, so the caller can
 * wire or adjust it. The layer and anchor helpers work on existing objects;
 * anchorChildrenToEdges() reads the children's rectangles, so call it after they are placed.
 */
#include "platform/widgets/WidgetFactory.h"

#include "platform/engine/Runtime.h"

namespace crank::widgets {

namespace {
GameObject& placed(Runtime& rt, Transform* parent, std::string name, CanvasBox box) {
  GameObject& obj = rt.CreateObject(std::move(name), parent);
  obj.AddComponent<RectTransform>().set(box.x, box.y, box.w, box.h);
  return obj;
}
}  // namespace

GameObject& panel(Runtime& rt, Transform* parent, std::string name, CanvasBox box, Color background) {
  GameObject& obj = placed(rt, parent, std::move(name), box);
  obj.AddComponent<Image>().color = background;
  return obj;
}

Text& label(Runtime& rt, Transform* parent, std::string name, CanvasBox box, std::string text,
            float fontSize, Color color, TextAnchor align) {
  Text& t = placed(rt, parent, std::move(name), box).AddComponent<Text>();
  t.text = std::move(text);
  t.fontSize = fontSize;
  t.color = color;
  t.alignment = align;
  return t;
}

Image& picture(Runtime& rt, Transform* parent, std::string name, CanvasBox box, std::string sprite, Color tint) {
  Image& img = placed(rt, parent, std::move(name), box).AddComponent<Image>();
  img.sprite = std::move(sprite);
  img.color = tint;
  return img;
}

Button& button(Runtime& rt, Transform* parent, std::string name, CanvasBox box, std::string caption,
               Color background, float fontSize, Color textColor) {
  GameObject& obj = panel(rt, parent, std::move(name), box, background);
  Button& b = obj.AddComponent<Button>();
  // The caption gets no RectTransform, so it follows the button's rectangle and needs no change
  // when the button is moved or resized.
  Text& t = rt.CreateObject("Label", &obj.transform()).AddComponent<Text>();
  t.text = std::move(caption);
  t.fontSize = fontSize;
  t.color = textColor;
  return b;
}

Slider& progressBar(Runtime& rt, Transform* parent, std::string name, CanvasBox box, Color fill) {
  GameObject& obj = placed(rt, parent, std::move(name), box);
  obj.AddComponent<Image>().color = fill;
  Slider& s = obj.AddComponent<Slider>();
  s.interactable = false;  // a progress display, not a control
  return s;
}

GameObject& onLayer(GameObject& obj, ScreenLayer layer) {
  // An existing marker is reused, so a second call changes the layer instead of adding another
  // component.
  auto* l = obj.GetComponent<UiLayer>();
  (l ? *l : obj.AddComponent<UiLayer>()).layer = layer;
  return obj;
}

GameObject& anchor(GameObject& obj, Vec2 where) {
  auto* r = obj.GetComponent<RectTransform>();
  (r ? *r : obj.AddComponent<RectTransform>()).anchor = where;
  return obj;
}

void anchorChildrenToEdges(GameObject& root) {
  // On the 1280 wide canvas the limits are about 426.7 and 853.3: a button at x 1100, 120 wide,
  // has its centre at 1160 and gets 1, the right edge.
  auto third = [](float centre, float whole) { return centre < whole / 3 ? 0.0f : centre > whole * 2 / 3 ? 1.0f : 0.5f; };
  for (Transform* child : root.transform().children()) {
    auto* r = child->gameObject().GetComponent<RectTransform>();
    // An anchor set earlier wins over the computed one, and a child without a real rectangle has
    // no centre to judge by.
    if (!r || r->width <= 0 || r->height <= 0 || r->anchor) continue;
    r->anchor = Vec2(third(r->x + r->width * 0.5f, 1280.0f), third(r->y + r->height * 0.5f, 720.0f));
  }
}

}  // namespace crank::widgets
