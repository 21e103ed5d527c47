/*
 * Small factories from which the menu scenes put their screens together. Widgets start in
 * placed(), which creates an object with its RectTransform; card, label, button and the like add
 * components and set their look, and larger pieces such as dialogues and the loading panel are
 * built from those. Rects are in the coordinates of a 1280 by 720 canvas even for children, so a
 * child's position is not relative to its parent. Callers get references or plain pointers back to
 * wire into their own components.
 */
#include "scenes/MenuKit.h"

#include "platform/engine/GameObject.h"
#include "platform/engine/Runtime.h"
#include "platform/render/MeshRenderer.h"
#include "platform/widgets/WidgetFactory.h"
#include "platform/widgets/FocusHint.h"
#include "platform/widgets/PortraitPlace.h"
#include "services/Store_Manager.h"
#include "ui/PanelSwitcher.h"

namespace crank::scenes::menu {

// A null parent makes a root object, which is what canvasRoot needs.
static GameObject& placed(Runtime& rt, const std::string& name, GameObject* parent, Rect r) {
  auto& obj = rt.CreateObject(name, parent ? &parent->transform() : nullptr);
  obj.AddComponent<RectTransform>().set(r.x, r.y, r.w, r.h);
  return obj;
}

GameObject& canvasRoot(Runtime& rt, const std::string& name) {
  return placed(rt, name, nullptr, {0, 0, 1280, 720});
}

MenuScreen menuScreen(Runtime& rt, bool backdrop) {
  MenuScreen s;
  s.canvas = &canvasRoot(rt, "Canvas");
  // Starts without panels; each scene adds its own under the names its buttons use.
  s.panels = &s.canvas->AddComponent<PanelSwitcher>();
  if (backdrop) card(rt, "Background", *s.canvas, {0, 0, 1280, 720}, kBackdrop, "backdrop_bg");
  widgets::anchor(card(rt, "Header", *s.canvas, {0, 0, 1280, 96}, kCardDark, "header_panel").gameObject(), anchors::kTop);
  return s;
}

// The back button runs the given operation and is also marked for the back action, so a scene with
// this header needs no escapePresses call for it.
void headerTitle(Runtime& rt, GameObject& canvas, const std::string& title, const std::string& backOperation) {
  auto& back = iconButton(rt, "BackBtn", canvas, {30, 22, 64, 52}, "btn_back", kCard, {call(backOperation)});
  FocusHint::on(back).back = true;
  widgets::anchor(back.gameObject(), anchors::kTopLeft);
  widgets::anchor(label(rt, "Title", canvas, {110, 14, 600, 68}, title, 44.0f, kInk, TextAnchor::Left).gameObject(),
                  anchors::kTopLeft);
}

GameObject& group(Runtime& rt, const std::string& name, GameObject& parent, Rect r) {
  return placed(rt, name, &parent, r);
}

Image& card(Runtime& rt, const std::string& name, GameObject& parent, Rect r, Color color, const std::string& sprite) {
  auto& img = placed(rt, name, &parent, r).AddComponent<Image>();
  img.color = color;
  img.sprite = sprite;
  return img;
}

Text& label(Runtime& rt, const std::string& name, GameObject& parent, Rect r, const std::string& text, float size,
            Color color, TextAnchor anchor) {
  auto& t = placed(rt, name, &parent, r).AddComponent<Text>();
  t.text = text;
  t.fontSize = size;
  t.color = color;
  t.alignment = anchor;
  return t;
}

// The label repeats the button's rect, so the caption covers the whole face. Callers that need
// another caption colour or a changing text reach the label through the button's first child.
Button& button(Runtime& rt, const std::string& name, GameObject& parent, Rect r, const std::string& caption,
               Color color, std::vector<OperationCall> calls, float fontSize) {
  auto& obj = placed(rt, name, &parent, r);
  auto& img = obj.AddComponent<Image>();
  img.color = color;
  img.sprite = "button_card";
  auto& b = obj.AddComponent<Button>();
  // The list was taken by value, so its entries can be moved out; they are added in the order
  // given.
  for (auto& c : calls) b.onClick.addCall(std::move(c));
  // Must stay the first child: the scenes find the caption with children().front().
  label(rt, name + "_label", obj, r, caption, fontSize);
  return b;
}

// Makes no label, so unlike button() the result has no first child to look up.
Button& iconButton(Runtime& rt, const std::string& name, GameObject& parent, Rect r, const std::string& sprite,
                   Color color, std::vector<OperationCall> calls) {
  auto& obj = placed(rt, name, &parent, r);
  auto& img = obj.AddComponent<Image>();
  img.color = color;
  img.sprite = sprite;
  auto& b = obj.AddComponent<Button>();
  for (auto& c : calls) b.onClick.addCall(std::move(c));
  return b;
}

Slider& slider(Runtime& rt, const std::string& name, GameObject& parent, Rect r, float value) {
  auto& s = placed(rt, name, &parent, r).AddComponent<Slider>();
  s.minValue = 0.0f;
  s.maxValue = 1.0f;
  // Set after the range it has to fit in, and without notifying, so that building a slider does
  // not count as a change.
  s.SetValueWithoutNotify(value);
  return s;
}

Image& bar(Runtime& rt, const std::string& name, GameObject& parent, Rect r, Color color) {
  auto& img = card(rt, name, parent, r, color, "fill_bar");
  // Starts empty; the caller fills it.
  img.fillAmount = 0.0f;
  return img;
}

// Everything scales with the height. For 210 by 52 the icon is 36 by 36 with a margin of 8, and
// the amount starts 52 in, is 210 - 52 - 12 = 146 wide and has a font size of 26. The returned
// text is the amount, not the box; the box is its parent.
Text& coinCounter(Runtime& rt, const std::string& name, GameObject& parent, Rect r) {
  auto& box = placed(rt, name, &parent, r);
  auto& back = box.AddComponent<Image>();
  back.color = kCardDark;
  back.sprite = "coins_panel";
  card(rt, name + "_icon", box, {r.x + 8, r.y + 8, r.h - 16, r.h - 16}, kGold, "icon_coin");
  return label(rt, name + "_amount", box, {r.x + r.h, r.y, r.w - r.h - 12, r.h}, "0", r.h * 0.5f, kGold,
               TextAnchor::Right);
}

// The add button opens a panel by name, so a scene that asks for it must register
// "FreeCoinsPanel". It ends at 968 + 56 = 1024, ten short of the counter.
Text& headerCoins(Runtime& rt, GameObject& canvas, bool withAddButton) {
  if (withAddButton)
    widgets::anchor(button(rt, "AddCoins", canvas, {968, 22, 56, 52}, "+", kGreen,
                           {call("PanelSwitcher.Show", {"FreeCoinsPanel"})}, 30.0f)
                        .gameObject(),
                    anchors::kTopRight);
  Text& amount = coinCounter(rt, "coins", canvas, {1034, 22, 210, 52});
  widgets::anchor(amount.transform().parent()->gameObject(), anchors::kTopRight);  // the card, with its icon
  return amount;
}

// The fill bar and the percentage are made and assigned only when progress is asked for.
LoadingPanel loadingPanel(Runtime& rt, GameObject& parent, bool withProgress) {
  LoadingPanel out;
  auto& back = card(rt, "LoadingScreen", parent, {0, 0, 1280, 720}, kBackdrop, "loading_background");
  out.panel = &back.gameObject();
  out.panel->AddComponent<UiLayer>().layer = ScreenLayer::Loading;
  label(rt, "LoadingTitle", *out.panel, {0, 250, 1280, 80}, "CRANKSET", 64.0f, kAccent);
  label(rt, "LoadingHint", *out.panel, {0, 330, 1280, 40}, "Loading...", 26.0f, kMuted);
  if (withProgress) {
    out.fillbar = &slider(rt, "fillbar", *out.panel, {340, 430, 600, 30}, 0.0f);
    // The slider serves as a display here, so the player must not be able to drag it.
    out.fillbar->interactable = false;
    out.progress = &label(rt, "progress_text", *out.panel, {340, 470, 600, 40}, "0%", 24.0f, kInk);
  }
  out.panel->SetActive(false);
  return out;
}

// Adds a new component at each call, so call it once per screen.
void fillsPortrait(const MenuScreen& screen, float contentHeight) {
  screen.canvas->AddComponent<PortraitCanvas>().contentHeight = contentHeight;
}

// A widget keeps a single PortraitPlace. A second call replaces all three values rather than
// adding to the shift, so {160, 0} followed by {0, 10} leaves {0, 10}.
void portrait(GameObject& widget, Vec2 shift, Vec2 anchor, Vec2 size) {
  auto* place = widget.GetComponent<PortraitPlace>();
  if (!place) place = &widget.AddComponent<PortraitPlace>();
  place->shift = shift;
  place->anchor = anchor;
  place->size = size;
}

void portrait(Component& widget, Vec2 shift, Vec2 anchor, Vec2 size) { portrait(widget.gameObject(), shift, anchor, size); }

GameObject& menuCamera(Runtime& rt, Color background) {
  auto& cam = rt.CreateObject("Main Camera");
  cam.setTag("MainCamera");
  cam.AddComponent<Camera>().backgroundColor = background;
  return cam;
}

// Returns the control so that it can be wrapped in escapePresses.
Selectable& focusFirst(Selectable& control) {
  FocusHint::on(control).first = true;
  return control;
}

Selectable& escapePresses(Selectable& control) {
  FocusHint::on(control).back = true;
  return control;
}

// Only packs the name and arguments; nothing runs until the button that holds the call is pressed.
OperationCall call(std::string operation, std::vector<std::string> args) {
  return {std::move(operation), std::move(args)};
}

// Returns the full-screen shade, not the card, so hiding the result hides the card and title too.
// It is left active: the caller, or whatever holds the pointer, has to hide it.
GameObject& dialogue(Runtime& rt, const std::string& name, GameObject& parent, Rect cardRect, const std::string& title) {
  auto& layer = card(rt, name, parent, {0, 0, 1280, 720}, {0, 0, 0, 0.62f}, "overlay").gameObject();
  layer.AddComponent<UiLayer>().layer = ScreenLayer::Dialog;
  card(rt, name + "_card", layer, cardRect, kCard);
  label(rt, name + "_title", layer, {cardRect.x, cardRect.y + 18, cardRect.w, 50}, title, 34.0f, kAccent);
  return layer;
}

// Needs a PanelSwitcher that knows "FreeCoinsPanel", or the Close button has nothing to hide. The
// store component lives on the panel itself.
FreeCoins freeCoinsPanel(Runtime& rt, GameObject& parent) {
  auto& panel = dialogue(rt, "FreeCoinsPanel", parent, {340, 150, 600, 420}, "FREE COINS");
  label(rt, "FreeCoinsText", panel, {380, 290, 520, 70}, "Watch a short video and get 1000 coins.", 24.0f, kInk);
  auto& video = button(rt, "CoinsVideoButton", panel, {440, 380, 400, 76}, "WATCH VIDEO", kGreen,
                       {call("Store_Manager.ShowVideo")}, 30.0f);
  auto& close = button(rt, "FreeCoinsClose", panel, {540, 480, 200, 56}, "Close", kLocked, {call("PanelSwitcher.Hide", {"FreeCoinsPanel"})});
  FocusHint::on(close).back = true;
  FocusHint::on(video).first = true;
  auto& store = panel.AddComponent<Store_Manager>();
  store.FreeCoinsPanel = &panel;
  store.CoinsVideoButton = &video.gameObject();
  store.id = AdPlacement::Default;
  // Hidden from the start although it has the first focus; the store component holds the pointer
  // for showing it.
  video.gameObject().SetActive(false);
  // Comes last and hides the finished panel, so callers can add more to it, as the main menu does
  // with its counter.
  panel.SetActive(false);
  return {&panel, &store};
}

}  // namespace crank::scenes::menu
