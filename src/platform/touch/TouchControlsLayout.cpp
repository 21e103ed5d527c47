/*
 * Builds the ride's on-screen controls as a tree of objects under one canvas. The helpers stack
 * up: `widget` makes a placed picture, the axis and key helpers add the control that turns a press
 * into input, and `build` arranges these directly on the canvas, in the stunt group or in the
 * inactive group. Anchoring runs last because it reads back the rectangles of the finished
 * controls. The returned TouchLayout holds plain pointers to objects created through the runtime.
 */
#include "platform/touch/TouchControlsLayout.h"

#include "platform/engine/Runtime.h"
#include "platform/touch/KeyNames.h"
#include "platform/touch/TouchAxisButton.h"
#include "platform/touch/TouchButton.h"
#include "platform/touch/TouchSpriteAnimator.h"
#include "platform/widgets/WidgetFactory.h"

namespace crank {
namespace {

constexpr Color kPad{1.0f, 1.0f, 1.0f, 0.55f};
constexpr Color kStunt{1.0f, 0.78f, 0.25f, 0.8f};
constexpr Color kUtility{0.55f, 0.8f, 1.0f, 0.7f};

struct Place {
  float x, y, w, h;
};

// The pressed picture's name is derived from the neutral one: "touch_left" pairs with
// "touch_left_pressed". The Image goes on before the animator because setSprites refreshes the
// picture at once.
GameObject& widget(Runtime& rt, Transform& parent, const std::string& name, Place p,
                   const std::string& sprite, Color color) {
  GameObject& obj = rt.CreateObject(name, &parent);
  obj.AddComponent<RectTransform>().set(p.x, p.y, p.w, p.h);
  auto& image = obj.AddComponent<Image>();
  image.sprite = sprite;
  image.color = color;
  obj.AddComponent<TouchSpriteAnimator>().setSprites(sprite, sprite + "_pressed");
  return obj;
}

// The text gets no RectTransform of its own, so it is laid out by the rectangle of the button it
// sits under.
void label(Runtime& rt, GameObject& on, const std::string& text, float size = 20.0f) {
  GameObject& obj = rt.CreateObject(on.name() + "Label", &on.transform());
  auto& t = obj.AddComponent<Text>();
  t.text = text;
  t.fontSize = size;
  t.color = Color{0.1f, 0.1f, 0.15f, 1.0f};
}

// The sign of `value` is the direction. Each button writes under its own source name and the axes
// of all sources add up, so left (-1) and right (+1) held together give 0.
GameObject& axisButton(Runtime& rt, Transform& parent, const std::string& name, Place p,
                       const std::string& sprite, const char* axis, float value) {
  GameObject& obj = widget(rt, parent, name, p, sprite, kPad);
  auto& b = obj.AddComponent<TouchAxisButton>();
  b.axis = axis;
  b.value = value;
  return obj;
}

// The control engages its keys before it raises onPointerDown, and drops them before onPointerUp,
// so a wired operation runs after the key change. A call with an empty operation name is not wired
// at all, which leaves a keys-only button.
GameObject& keyButton(Runtime& rt, Transform& parent, const std::string& name, Place p,
                      const std::string& sprite, Color color, std::vector<std::string> keys,
                      const std::string& caption, const OperationCall& onPress = {},
                      const OperationCall& onRelease = {}) {
  GameObject& obj = widget(rt, parent, name, p, sprite, color);
  auto& b = obj.AddComponent<TouchButton>();
  b.keys = std::move(keys);
  if (!onPress.operation.empty()) b.onPointerDown.addCall(onPress);
  if (!onRelease.operation.empty()) b.onPointerUp.addCall(onRelease);
  if (!caption.empty()) label(rt, obj, caption);
  return obj;
}

}  // namespace

// Includes the three controls kept off the screen. `build` dereferences each entry to anchor it,
// so a control added to the layout belongs here too, and its pointer must be set before that pass.
std::vector<GameObject*> TouchLayout::all() const {
  return {pedal, brake, left, right, leanForward, leanBack, leanLeft, leanRight, rearBrake,
          manual, hop, flip, turn, sideHop, hold, restart, fullRestart, reverse};
}

// A fixed list: `all` without rear brake, full restart and reverse. It does not look at whether
// the stunt group is currently shown.
std::vector<GameObject*> TouchLayout::onScreen() const {
  return {pedal, brake, left, right, leanForward, leanBack, leanLeft, leanRight,
          manual, hop, flip, turn, sideHop, hold, restart};
}

TouchLayout TouchControlsLayout::build(Runtime& rt, Transform* parent,
                                       const TouchLayoutOptions& o) {
  TouchLayout l;
  l.canvas = &rt.CreateObject("TouchControls", parent);
  l.canvas->AddComponent<UiLayer>().layer = ScreenLayer::Touch;
  auto& group = l.canvas->AddComponent<CanvasGroup>();
  // Alpha hides the controls, while `interactable` is what stops input, since canInteract checks
  // the groups above each control. Unlocking has to restore both.
  if (o.lockedAtStart) {
    group.alpha = 0.0f;
    group.interactable = false;
  }
  Transform& c = l.canvas->transform();
  // A holder only lets its controls be switched on or off together. The boxes inside are still
  // written in canvas coordinates, not relative to the holder.
  auto holder = [&](const char* name) -> GameObject& { return rt.CreateObject(name, &c); };

  // Thumb zones: steering bottom left, brake and a tall pedal bottom right.
  l.left = &axisButton(rt, c, "TouchLeft", {30, 545, 150, 150}, "touch_left", keys::kHorizontal, -1);
  l.right = &axisButton(rt, c, "TouchRight", {192, 545, 150, 150}, "touch_right", keys::kHorizontal, 1);
  l.brake = &axisButton(rt, c, "TouchBrake", {900, 525, 166, 170}, "touch_brake", keys::kVertical, -1);
  // Starts higher than the brake but ends level with it and the steering: 455 + 240 = 525 + 170 =
  // 545 + 150 = 695.
  l.pedal = &axisButton(rt, c, "TouchPedal", {1076, 455, 184, 240}, "touch_pedal", keys::kVertical, 1);
  l.restart = &keyButton(rt, c, "TouchRestart", {14, 14, 64, 56}, "touch_restart", kUtility, {"R"}, "");

  // The stunt cluster: six stunts in a block over the pedal, the weight shifts in a small
  // cross over the steering (in the air they pitch and roll the bike).
  l.stunts = &holder("TouchStunts");
  Transform& s = l.stunts->transform();
  // Two columns (x 1034 and 1150, 110 wide) and three rows (y 190, 254 and 318, 58 high) leave
  // gaps of 6 units. The block ends at y 376, clear of the pedal's top at 455.
  l.flip = &keyButton(rt, s, "TouchFlip", {1150, 190, 110, 58}, "touch_stunt_flip", kStunt, {"N"}, "FLIP", o.flipCall);
  l.turn = &keyButton(rt, s, "TouchTurn", {1034, 190, 110, 58}, "touch_stunt_turn", kStunt, {"M"}, "180", o.turnCall);
  l.hop = &keyButton(rt, s, "TouchHop", {1150, 254, 110, 58}, "touch_stunt_hop", kStunt, {keys::kSpace}, "HOP", o.hopCall);
  l.manual = &keyButton(rt, s, "TouchManual", {1034, 254, 110, 58}, "touch_stunt_manual", kStunt, {"2"}, "WHEELIE", o.manualCall);
  l.hold = &keyButton(rt, s, "TouchHold", {1150, 318, 110, 58}, "touch_stunt_hold", kStunt, {keys::kSlash}, "HOLD",
                      o.holdPressCall, o.holdReleaseCall);
  l.sideHop = &keyButton(rt, s, "TouchSideHop", {1034, 318, 110, 58}, "touch_stunt_side", kStunt, {"B"}, "SIDE", o.sideHopCall);
  l.leanForward = &keyButton(rt, s, "TouchLeanForward", {152, 340, 66, 60}, "touch_lean_forward", kPad, {"F"}, "");
  l.leanBack = &keyButton(rt, s, "TouchLeanBack", {152, 470, 66, 60}, "touch_lean_back", kPad, {"V"}, "");
  l.leanLeft = &keyButton(rt, s, "TouchLeanLeft", {82, 405, 66, 60}, "touch_lean_left", kPad, {"Q"}, "");
  l.leanRight = &keyButton(rt, s, "TouchLeanRight", {222, 405, 66, 60}, "touch_lean_right", kPad, {"E"}, "");

  // Off the screen, for a layout that wants them back; the keys still work.
  l.offScreen = &holder("TouchOffScreen");
  Transform& off = l.offScreen->transform();
  l.rearBrake = &keyButton(rt, off, "TouchRearBrake", {780, 605, 90, 90}, "touch_rear_brake", kUtility, {"X"}, "REAR");
  l.reverse = &keyButton(rt, off, "TouchReverse", {680, 605, 90, 90}, kReverseOffSprite, kUtility, {"C"}, "");
  // Replaces the "_pressed" name that `widget` derived: this button shows the same picture held or
  // not, until the game swaps the pair.
  l.reverse->GetComponent<TouchSpriteAnimator>()->setSprites(kReverseOffSprite, kReverseOffSprite);
  l.fullRestart = &keyButton(rt, off, "TouchFullRestart", {84, 14, 90, 56}, "touch_restart_full", kUtility,
                             {"R", keys::kRightShift}, "RESET");
  l.offScreen->SetActive(false);

  // Thumbs reach the corners of any screen: each control keeps to its bottom corner, the
  // restart arrow to the top left, out of the way of the steering.
  for (GameObject* b : l.all()) {
    const auto* r = b->GetComponent<RectTransform>();
    // The box's centre decides, against half the 1280 canvas: the right steering button has its
    // centre at 192 + 75 = 267 and goes left, the brake at 900 + 83 = 983 goes right.
    const bool left = r->x + r->width * 0.5f < 640.0f;
    widgets::anchor(*b, left ? anchors::kBottomLeft : anchors::kBottomRight);
  }
  // Must follow the loop, which has just put both restart buttons at the bottom left.
  widgets::anchor(*l.restart, anchors::kTopLeft);
  widgets::anchor(*l.fullRestart, anchors::kTopLeft);
  return l;
}

}  // namespace crank
