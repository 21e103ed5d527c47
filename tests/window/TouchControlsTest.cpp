/*
 * Tests how devices and on-screen controls feed the game's Input. TouchInput keeps what each named
 * source holds and passes on the combined key or axis; the pedal and brake widgets act as such
 * sources while held. A CanvasGroup above them can lock them, which also makes them let go. The
 * last test builds the real riding layout and checks the keys and axes it offers.
 */
#include <gtest/gtest.h>

#include "platform/input/Input.h"
#include "platform/touch/TouchAxisButton.h"
#include "platform/touch/TouchButton.h"
#include "platform/touch/TouchControlsLayout.h"
#include "platform/touch/TouchInput.h"
#include "platform/touch/TouchSpriteAnimator.h"
#include "support/TestWorld.h"

namespace crank {
namespace {

TEST(TouchInput, ADeviceLettingGoKeepsWhatAnotherStillHolds) {
  test::TestWorld w;
  auto& in = Input::of(w.rt());
  auto& touch = TouchInput::of(w.rt());
  touch.setKey("keyboard", "X", true);
  touch.setKey("touch:1", "X", true);
  EXPECT_TRUE(in.keyDown("X"));
  touch.setKey("keyboard", "X", false);
  // The touch still holds X, so the key stays down until the last source lets go.
  EXPECT_TRUE(in.key("X"));
  touch.setKey("touch:1", "X", false);
  EXPECT_FALSE(in.key("X"));

  // Axes of all sources add up and clamp.
  touch.setAxis("keyboard", "Vertical", 1.0f);
  // The sum is 1.5 and reads as 1.
  touch.setAxis("gamepad:0", "Vertical", 0.5f);
  EXPECT_FLOAT_EQ(in.axis("Vertical"), 1.0f);
  touch.setAxis("touch:2", "Vertical", -1.0f);
  // 1 + 0.5 - 1 gives 0.5. Had the clamped 1 been stored instead of each source's value, this
  // would read 0.
  EXPECT_FLOAT_EQ(in.axis("Vertical"), 0.5f);
  touch.releaseSource("gamepad:0");
  // Dropping the gamepad's 0.5 leaves 1 - 1.
  EXPECT_FLOAT_EQ(in.axis("Vertical"), 0.0f);
}

TEST(TouchInput, LeavesScriptInputAloneUntilADeviceChanges) {
  test::TestWorld w;
  auto& in = Input::of(w.rt());
  // Set on Input directly, so TouchInput has no source holding it and must not clear it when it
  // handles other keys.
  in.setKey("R", true);       // as the script's "key R down"
  in.setAxis("Horizontal", -0.5f);
  auto& touch = TouchInput::of(w.rt());
  touch.setKey("keyboard", "F", true);
  touch.setKey("keyboard", "F", false);
  touch.setAxis("keyboard", "Vertical", 0.0f);
  EXPECT_TRUE(in.key("R"));
  EXPECT_FLOAT_EQ(in.axis("Horizontal"), -0.5f);
}

// Borrowed pointers to components owned by the scene's objects, usable only while that scene is
// loaded.
struct Rig {
  TouchAxisButton* pedal;
  TouchButton* brake;
  CanvasGroup* group;
};

// Both controls are children of the canvas, so its CanvasGroup governs them.
Rig buildRig(Runtime& rt) {
  auto& canvas = rt.CreateObject("Controls");
  Rig r{};
  r.group = &canvas.AddComponent<CanvasGroup>();
  auto& p = rt.CreateObject("Pedal", &canvas.transform());
  r.pedal = &p.AddComponent<TouchAxisButton>();
  r.pedal->axis = "Vertical";
  r.pedal->value = 1.0f;
  auto& b = rt.CreateObject("RearBrake", &canvas.transform());
  b.AddComponent<Image>();
  // The first picture is for the released button, the second for the pressed one.
  b.AddComponent<TouchSpriteAnimator>().setSprites("brake_up", "brake_down");
  r.brake = &b.AddComponent<TouchButton>();
  r.brake->keys = {"X"};
  return r;
}

TEST(TouchControls, HeldControlsDriveTheirAxisAndKeyAndLetGoWhenLockedOrDisabled) {
  test::TestWorld w;
  Rig r;
  w.load("rig", [&](Runtime& rt) { r = buildRig(rt); });
  auto& in = Input::of(w.rt());

  r.pedal->setHeld(true);
  r.brake->setHeld(true);
  w.frames(1);
  EXPECT_FLOAT_EQ(in.axis("Vertical"), 1.0f);
  EXPECT_TRUE(in.key("X"));
  EXPECT_EQ(r.brake->gameObject().GetComponent<Image>()->sprite, "brake_down");

  // Locking the panel (as before the countdown's GO) lets the finger's controls go.
  r.group->interactable = false;
  // The controls notice the lock during a frame, so one has to run before the checks.
  w.frames(1);
  EXPECT_FLOAT_EQ(in.axis("Vertical"), 0.0f);
  EXPECT_FALSE(in.key("X"));
  EXPECT_EQ(r.brake->gameObject().GetComponent<Image>()->sprite, "brake_up");
  r.pedal->setHeld(true);  // still locked: ignored
  EXPECT_FALSE(r.pedal->isHeld());

  r.group->interactable = true;
  r.pedal->setHeld(true);
  // No frame runs in between: setHeld reaches the axis at once, and so does switching the object
  // off below.
  EXPECT_FLOAT_EQ(in.axis("Vertical"), 1.0f);
  r.pedal->gameObject().SetActive(false);
  EXPECT_FLOAT_EQ(in.axis("Vertical"), 0.0f);
}

TEST(TouchControls, PressAndReleaseRunTheirWiredCalls) {
  test::TestWorld w;
  Rig r;
  w.load("rig", [&](Runtime& rt) { r = buildRig(rt); });
  int downs = 0, ups = 0;
  r.brake->onPointerDown.AddListener([&] { ++downs; });
  r.brake->onPointerUp.AddListener([&] { ++ups; });
  r.brake->setHeld(true);
  // Holding an already held button is not a new press, so the count stays at one.
  r.brake->setHeld(true);
  r.brake->setHeld(false);
  EXPECT_EQ(downs, 1);
  EXPECT_EQ(ups, 1);
}

TEST(TouchControlsLayout, ProvidesTheRidingAxesAndKeys) {
  test::TestWorld w;
  TouchLayout layout;
  w.load("ride", [&](Runtime& rt) { layout = TouchControlsLayout::build(rt); });
  auto* group = layout.canvas->GetComponent<CanvasGroup>();
  ASSERT_NE(group, nullptr);
  EXPECT_FALSE(group->interactable);
  // The layout is built locked; it is opened here as the game would have to before riding.
  group->interactable = true;
  group->alpha = 1.0f;

  std::set<std::string> keys;
  // A set, so buttons sharing an axis and value count once. It must match exactly below, whereas
  // extra keys are allowed.
  std::set<std::pair<std::string, float>> axes;
  for (GameObject* o : layout.all()) {
    ASSERT_NE(o, nullptr);
    EXPECT_NE(o->GetComponent<RectTransform>(), nullptr) << o->name();
    if (auto* b = o->GetComponent<TouchButton>()) keys.insert(b->keys.begin(), b->keys.end());
    if (auto* a = o->GetComponent<TouchAxisButton>()) axes.insert({a->axis, a->value});
  }
  for (const char* k : {"2", "F", "V", "E", "Q", "X", "R", "RightShift", "C", "Space", "N", "M", "B", "Slash"})
    EXPECT_TRUE(keys.count(k)) << k;
  EXPECT_EQ(axes, (std::set<std::pair<std::string, float>>{
                      {"Vertical", 1.0f}, {"Vertical", -1.0f}, {"Horizontal", 1.0f}, {"Horizontal", -1.0f}}));

  // The reverse button carries the picture switcher the game swaps.
  auto* anim = layout.reverse->GetComponent<TouchSpriteAnimator>();
  ASSERT_NE(anim, nullptr);
  // With the same picture for both states, the button shows it whether held or not, and without
  // waiting for a frame.
  anim->setSprites(TouchControlsLayout::kReverseOnSprite, TouchControlsLayout::kReverseOnSprite);
  EXPECT_EQ(layout.reverse->GetComponent<Image>()->sprite, TouchControlsLayout::kReverseOnSprite);
}

}  // namespace
}  // namespace crank
