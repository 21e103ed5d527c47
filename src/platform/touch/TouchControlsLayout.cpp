/*
 * Builds the ride's touch controls as children of one canvas object and returns pointers to them.
 * Each button is made in layers: a placed picture with its sprite animator, then the axis or key
 * behaviour, then an optional caption. Positions are given on the 1280 x 720 canvas, and once all
 * buttons exist a last pass anchors them to the screen corners. The canvas group set up at the
 * start governs the whole set, so the game can unlock it in one place.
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

// Left, top, width and height in canvas units, with y growing downwards.
struct Place {
  float x, y, w, h;
};

GameObject& widget(Runtime& rt, Transform& parent, const std::string& name, Place p,
                   const std::string& sprite, Color color) {
  GameObject& obj = rt.CreateObject(name, &parent);
  obj.AddComponent<RectTransform>().set(p.x, p.y, p.w, p.h);
  auto& image = obj.AddComponent<Image>();
  image.sprite = sprite;
  image.color = color;
  // Added after the Image because setSprites refreshes at once and needs an Image to write to. The
  // pressed picture is found by name: "touch_left" pairs with "touch_left_pressed".
  obj.AddComponent<TouchSpriteAnimator>().setSprites(sprite, sprite + "_pressed");
  return obj;
}

void label(Runtime& rt, GameObject& on, const std::string& text, float size = 20.0f) {
  GameObject& obj = rt.CreateObject(on.name() + "Label", &on.transform());
  auto& t = obj.AddComponent<Text>();
  t.text = text;
  t.fontSize = size;
  t.color = Color{0.1f, 0.1f, 0.15f, 1.0f};
}

GameObject& axisButton(Runtime& rt, Transform& parent, const std::string& name, Place p,
                       const std::string& sprite, const char* axis, float value) {
  GameObject& obj = widget(rt, parent, name, p, sprite, kPad);
  auto& b = obj.AddComponent<TouchAxisButton>();
  b.axis = axis;
  b.value = value;
  return obj;
}

// The calls come on top of the keys: pressing holds the keys first and then invokes onPress. Only
// the hold button passes a release call; for the others, letting go just lifts the keys.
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

// Lists the buttons without the canvas. The pointers are null until build() has filled them in,
// and a button added to the struct must be added here too or it gets no corner anchor.
std::vector<GameObject*> TouchLayout::all() const {
  return {pedal, brake, left, right, leanForward, leanBack, leanLeft, leanRight, rearBrake,
          manual, hop, flip, turn, sideHop, hold, restart, fullRestart, reverse};
}

TouchLayout TouchControlsLayout::build(Runtime& rt, Transform* parent,
                                       const TouchLayoutOptions& o) {
  TouchLayout l;
  l.canvas = &rt.CreateObject("TouchControls", parent);
  l.canvas->AddComponent<UiLayer>().layer = ScreenLayer::Touch;
  auto& group = l.canvas->AddComponent<CanvasGroup>();
  // Both values must be restored to hand over the controls: alpha alone would show buttons that do
  // not respond.
  if (o.lockedAtStart) {
    group.alpha = 0.0f;
    group.interactable = false;
  }
  Transform& c = l.canvas->transform();

  // Thumbs: steering bottom left, pedal and brake bottom right.
  l.left = &axisButton(rt, c, "TouchLeft", {40, 560, 130, 130}, "touch_left", keys::kHorizontal, -1);
  l.right = &axisButton(rt, c, "TouchRight", {190, 560, 130, 130}, "touch_right", keys::kHorizontal, 1);
  // Brake and pedal share one axis with opposite signs, and TouchInput adds its sources, so
  // pressing both gives 0. Their boxes differ in height but end on the same line: 570 + 120 = 530
  // + 160 = 690.
  l.brake = &axisButton(rt, c, "TouchBrake", {960, 570, 130, 120}, "touch_brake", keys::kVertical, -1);
  l.pedal = &axisButton(rt, c, "TouchPedal", {1110, 530, 130, 160}, "touch_pedal", keys::kVertical, 1);

  // Weight shifts: a small cross above the steering.
  l.leanForward = &keyButton(rt, c, "TouchLeanForward", {145, 340, 70, 70}, "touch_lean_forward", kPad, {"F"}, "");
  // The cross is centred on x = 180, midway between the steering buttons, which span 40 to 320.
  l.leanBack = &keyButton(rt, c, "TouchLeanBack", {145, 470, 70, 70}, "touch_lean_back", kPad, {"V"}, "");
  l.leanLeft = &keyButton(rt, c, "TouchLeanLeft", {70, 405, 70, 70}, "touch_lean_left", kPad, {"Q"}, "");
  l.leanRight = &keyButton(rt, c, "TouchLeanRight", {220, 405, 70, 70}, "touch_lean_right", kPad, {"E"}, "");

  // Stunts: a block above pedal and brake.
  l.hop = &keyButton(rt, c, "TouchHop", {1130, 410, 110, 100}, "touch_stunt_hop", kStunt, {keys::kSpace}, "HOP", o.hopCall);
  // The block has columns 120 apart and rows 110 apart; with boxes of 110 x 100 that leaves a gap
  // of 10 both ways.
  l.manual = &keyButton(rt, c, "TouchManual", {1010, 410, 110, 100}, "touch_stunt_manual", kStunt, {"2"}, "WHEELIE", o.manualCall);
  l.flip = &keyButton(rt, c, "TouchFlip", {1130, 300, 110, 100}, "touch_stunt_flip", kStunt, {"N"}, "FLIP", o.flipCall);
  l.turn = &keyButton(rt, c, "TouchTurn", {1010, 300, 110, 100}, "touch_stunt_turn", kStunt, {"M"}, "180", o.turnCall);
  l.sideHop = &keyButton(rt, c, "TouchSideHop", {890, 410, 110, 100}, "touch_stunt_side", kStunt, {"B"}, "SIDE", o.sideHopCall);
  l.hold = &keyButton(rt, c, "TouchHold", {890, 300, 110, 100}, "touch_stunt_hold", kStunt, {keys::kSlash}, "HOLD",
                      o.holdPressCall, o.holdReleaseCall);

  // Utilities: rear brake and reverse beside the brake, restarts on the left edge.
  l.rearBrake = &keyButton(rt, c, "TouchRearBrake", {860, 600, 90, 90}, "touch_rear_brake", kUtility, {"X"}, "REAR");
  l.reverse = &keyButton(rt, c, "TouchReverse", {760, 600, 90, 90}, kReverseOffSprite, kUtility, {"C"}, "");
  // Replaces the "_pressed" name that widget() derived, so a press does not change the picture.
  // The picture here tells whether reverse is on, not whether the button is held.
  l.reverse->GetComponent<TouchSpriteAnimator>()->setSprites(kReverseOffSprite, kReverseOffSprite);
  l.restart = &keyButton(rt, c, "TouchRestart", {40, 200, 90, 90}, "touch_restart", kUtility, {"R"}, "");
  // Shares "R" with the restart button. Each button holds it under its own source name, so
  // releasing one does not lift the key while the other is down.
  l.fullRestart = &keyButton(rt, c, "TouchFullRestart", {140, 200, 90, 90}, "touch_restart_full", kUtility,
                             {"R", keys::kRightShift}, "RESET");
  // Thumbs reach the corners of any screen: each cluster keeps to its corner, the restarts
  // to the top left, out of the way of the steering.
  for (GameObject* b : l.all()) {
    const auto* r = b->GetComponent<RectTransform>();
    // The middle of the button decides the side: the right steering button has its centre at 190 +
    // 65 = 255 and goes left, reverse at 760 + 45 = 805 goes right.
    const bool left = r->x + r->width * 0.5f < 640.0f;
    widgets::anchor(*b, left ? anchors::kBottomLeft : anchors::kBottomRight);
  }
  // Must follow the loop, which has just anchored both restarts to the bottom left.
  widgets::anchor(*l.restart, anchors::kTopLeft);
  widgets::anchor(*l.fullRestart, anchors::kTopLeft);
  return l;
}

}  // namespace crank
