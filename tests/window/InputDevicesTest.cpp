/*
 * Checks the path from input devices to the axes and named keys that the game reads. The map
 * classes and TiltInput are plain conversions, tested on single values. KeyboardInput and
 * GamepadInput hold state: they are built on a world's TouchInput, are fed key changes or SDL
 * events, and the result is read back through that world's Input. A last, separate check covers
 * which links may be opened.
 */
#include <gtest/gtest.h>

#include "app/controls/KeyboardInput.h"
#include "app/window/input/GamepadMap.h"
#include "app/window/input/KeyboardMap.h"
#include "app/window/input/TiltInput.h"
#include "platform/input/Input.h"
#include "platform/touch/TouchInput.h"
#include "support/TestWorld.h"

namespace crank::app {
namespace {

TEST(KeyboardMap, NamesTheKeysTheGameReads) {
  struct Case {
    SDL_Keycode code;
    const char* name;
  };
  for (Case c : {Case{SDLK_f, "F"}, Case{SDLK_2, "2"}, Case{SDLK_KP_2, "2"}, Case{SDLK_SPACE, "Space"},
                 Case{SDLK_SLASH, "Slash"}, Case{SDLK_RSHIFT, "RightShift"}, Case{SDLK_LSHIFT, "LeftShift"},
                 Case{SDLK_ESCAPE, "Escape"}, Case{SDLK_UP, "UpArrow"}, Case{SDLK_F12, "F12"}}) {
    EXPECT_EQ(KeyboardMap::nameOf(c.code), c.name);
  }
  // A key the game has no name for gives an empty string, not a null or an error.
  EXPECT_EQ(KeyboardMap::nameOf(SDLK_CAPSLOCK), "");
  // The round trip starts from the name, since two codes can share one: the 2 of the top row and
  // the keypad's 2 are both "2".
  for (const char* name : {"A", "Z", "0", "9", "Space", "RightShift", "Slash", "Escape", "LeftArrow"})
    EXPECT_EQ(KeyboardMap::nameOf(KeyboardMap::keycodeOf(name)), name);
  EXPECT_EQ(KeyboardMap::keycodeOf("Nope"), SDLK_UNKNOWN);
}

TEST(TiltInput, TurningTheDeviceLikeAWheelSteers) {
  struct Case {
    float ax, ay, steer;
  } cases[] = {
      {9.81f, 0.0f, 0.0f},                  // held level in landscape
      {-9.81f, 0.0f, 0.0f},                 // the other way round
      {8.5f, 4.9f, 1.0f},                   // turned 30 degrees: full lock
      {9.47f, 2.54f, 0.5f},                 // 15 degrees: half
      {9.47f, -2.54f, -0.5f},
      {0.0f, -9.81f, -1.0f},                // stood upright: no more than full lock
  };
  // Steering is the turn angle over 30 degrees, held to -1..1: atan(2.54 / 9.47) is 15 degrees and
  // gives 0.5, while upright is 90 degrees and stops at full lock. The tolerance absorbs the
  // rounded accelerations.
  for (const Case& c : cases) EXPECT_NEAR(TiltInput::steerFrom(c.ax, c.ay), c.steer, 0.02f) << c.ax << "," << c.ay;
}

TEST(KeyboardInput, ArrowsAndWasdDriveTheRidingAxes) {
  test::TestWorld w;
  auto& in = Input::of(w.rt());
  KeyboardInput kb(TouchInput::of(w.rt()));
  struct Step {
    SDL_Keycode code;
    bool down;
    float vertical, horizontal;
  };
  // The steps build on one another, so their order matters. Releasing Up leaves the axis at 1
  // because W is still down; S against W gives 0, and releasing W then leaves -1. Right is still
  // held at the end, for releaseAll to clear.
  for (Step s : {Step{SDLK_UP, true, 1, 0}, Step{SDLK_w, true, 1, 0}, Step{SDLK_UP, false, 1, 0},
                 Step{SDLK_s, true, 0, 0}, Step{SDLK_w, false, -1, 0}, Step{SDLK_a, true, -1, -1},
                 Step{SDLK_RIGHT, true, -1, 0}, Step{SDLK_a, false, -1, 1}, Step{SDLK_s, false, 0, 1}}) {
    kb.key(KeyboardMap::nameOf(s.code), s.down);
    EXPECT_FLOAT_EQ(in.axis("Vertical"), s.vertical);
    EXPECT_FLOAT_EQ(in.axis("Horizontal"), s.horizontal);
  }
  kb.key(KeyboardMap::nameOf(SDLK_x), true);
  EXPECT_TRUE(in.key("X"));
  kb.releaseAll();
  EXPECT_FALSE(in.key("X"));
  EXPECT_FLOAT_EQ(in.axis("Horizontal"), 0.0f);
}

TEST(GamepadMap, SticksTriggersAndButtons) {
  EXPECT_FLOAT_EQ(GamepadMap::stick(3000), 0.0f);  // inside the dead zone
  EXPECT_FLOAT_EQ(GamepadMap::stick(32767), 1.0f);
  EXPECT_FLOAT_EQ(GamepadMap::stick(-32768), -1.0f);
  // The dead zone is 0.2 and the rest is stretched to 0..1: 19660 / 32767 = 0.6, and (0.6 - 0.2) /
  // 0.8 = 0.5.
  EXPECT_NEAR(GamepadMap::stick(19660), 0.5f, 1e-3);  // 0.6 raw -> halfway past the dead zone

  // SDL reports a stick pushed up as negative y, so the vertical axis has to change sign.
  auto a = GamepadMap::ridingAxes(32767, -32768, 0, 0);  // stick up and right
  EXPECT_FLOAT_EQ(a.vertical, 1.0f);
  EXPECT_FLOAT_EQ(a.horizontal, 1.0f);
  a = GamepadMap::ridingAxes(0, 0, 32767, 0);  // left trigger brakes
  EXPECT_FLOAT_EQ(a.vertical, -1.0f);
  a = GamepadMap::ridingAxes(0, 0, 32767, 32767);  // both triggers cancel
  EXPECT_FLOAT_EQ(a.vertical, 0.0f);

  EXPECT_STREQ(GamepadMap::keyOf(SDL_CONTROLLER_BUTTON_A), "Space");
  EXPECT_STREQ(GamepadMap::keyOf(SDL_CONTROLLER_BUTTON_RIGHTSHOULDER), "X");
  EXPECT_STREQ(GamepadMap::keyOf(SDL_CONTROLLER_BUTTON_BACK), "R");
  EXPECT_EQ(GamepadMap::keyOf(SDL_CONTROLLER_BUTTON_GUIDE), nullptr);
  EXPECT_STREQ(GamepadMap::shiftKeyY(-32768), "F");
  EXPECT_STREQ(GamepadMap::shiftKeyX(32767), "E");
  // A stick moved only slightly presses no key, which is a null pointer here, not an empty string.
  EXPECT_EQ(GamepadMap::shiftKeyX(1000), nullptr);
}

}  // namespace
}  // namespace crank::app

#include "app/window/LinkOpener.h"

namespace crank::app {
namespace {

// The scheme may be in either case, but something must follow it, and a space or line break
// anywhere rejects the whole address. Other schemes and bare paths are refused.
TEST(LinkOpener, PassesOnlyWebAddresses) {
  for (const char* ok : {"https://example.org/app?id=1", "HTTP://example.org"}) EXPECT_TRUE(LinkOpener::isWebAddress(ok)) << ok;
  for (const char* bad : {"file:///etc/passwd", "/usr/bin/xterm", "javascript:alert(1)", "https://", "https://a b",
                          "https://x\n--help", "market://details?id=x", ""})
    EXPECT_FALSE(LinkOpener::isWebAddress(bad)) << bad;
}

}  // namespace
}  // namespace crank::app

#include "app/window/input/GamepadInput.h"

namespace crank::app {
namespace {

// A virtual controller plugged in, its stick and a button moved, then unplugged.
TEST(GamepadInput, AControllerRidesAndLetsGoWhenUnplugged) {
  test::TestWorld w;
  auto& in = Input::of(w.rt());
  GamepadInput pads(TouchInput::of(w.rt()));
  const int index = SDL_JoystickAttachVirtual(SDL_JOYSTICK_TYPE_GAMECONTROLLER, SDL_CONTROLLER_AXIS_MAX,
                                              SDL_CONTROLLER_BUTTON_MAX, 0);
  ASSERT_GE(index, 0) << SDL_GetError();
  // Changes to a virtual controller become events only on SDL_JoystickUpdate, so each change below
  // needs a pump before its effect can be read.
  auto pump = [&] {
    SDL_JoystickUpdate();
    SDL_Event e;
    while (SDL_PollEvent(&e)) pads.handle(e);
  };
  // Delivers the plug-in event first, so the controller is known before its stick moves.
  pump();
  SDL_Joystick* stick = SDL_JoystickOpen(index);
  ASSERT_NE(stick, nullptr);
  SDL_JoystickSetVirtualAxis(stick, SDL_CONTROLLER_AXIS_LEFTY, -32768);  // pushed up
  SDL_JoystickSetVirtualButton(stick, SDL_CONTROLLER_BUTTON_A, 1);
  pump();
  EXPECT_FLOAT_EQ(in.axis("Vertical"), 1.0f);
  EXPECT_TRUE(in.key("Space"));
  SDL_JoystickClose(stick);
  SDL_JoystickDetachVirtual(index);
  // The stick and button were never let go, so only the unplug event can bring the axis and key
  // back to rest.
  pump();
  EXPECT_FLOAT_EQ(in.axis("Vertical"), 0.0f);
  EXPECT_FALSE(in.key("Space"));
}

}  // namespace
}  // namespace crank::app
