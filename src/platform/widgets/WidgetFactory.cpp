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

}  // namespace crank::widgets
