#include <gtest/gtest.h>

#include <unistd.h>

#include <array>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <sstream>
#include <set>

#include "DemoScene.h"
#include "DriverLeaks.h"
#include "PngPicture.h"
#include "WindowDriver.h"
#include "XvfbRerun.h"
#include "app/window/WindowProgram.h"
#include "platform/engine/Runtime.h"
#include "platform/input/Input.h"
#include "platform/widgets/Widgets.h"

namespace crank::app {
namespace {

namespace fs = std::filesystem;

fs::path freshDir(const std::string& tag) {
  auto dir = fs::temp_directory_path() / ("crankset-window-" + tag + "-" + std::to_string(::getpid()));
  fs::remove_all(dir);
  fs::create_directories(dir);
  return dir;
}

using test::Picture;
using test::readPng;

// Plays the demo scene for a few frames: a click on Play, a finger on the pedal and a key,
// then checks what reached the game and what a frame shows.
void playDemo(const std::string& tag) {
  const fs::path dir = freshDir(tag);
  ProgramOptions o;
  o.dataDir = dir.string();
  o.screenshot = (dir / "last.png").string();
  test::DemoScene demo;
  float pedalAxis = 0, horizontalAxis = 0;
  bool keyHeld = false;
  const Vec2 pedal(1175, 610);

  test::WindowDriver d;
  d.wait(2)
      .click("PLAY")
      .finger(11, pedal, true)
      .key("A", true)
      .wait(2)
      .act("read the input",
           [&](Runtime& rt, SDL_Window*) {
             auto& in = Input::of(rt);
             pedalAxis = in.axis("Vertical");
             horizontalAxis = in.axis("Horizontal");
             keyHeld = in.key("A");
           })
      .finger(11, pedal, false)
      .key("A", false)
      .wait(3)
      .screenshot((dir / "frame.png").string());
  WindowHooks hooks = d.hooks();
  hooks.started = [&](Runtime& rt, SDL_Window*) {
    test::pinGraphicsDrivers();
    rt.scenes().registerScene("WindowDemo", 90, [&](Runtime& r) { test::buildDemoScene(r, demo); });
    ASSERT_TRUE(rt.scenes().buildNow(rt, "WindowDemo"));
  };
  ASSERT_EQ(runWindow(o, hooks), 0);
  EXPECT_TRUE(d.finished()) << d.error();

  EXPECT_EQ(demo.clicks, 1);
  EXPECT_FLOAT_EQ(pedalAxis, 1.0f);
  EXPECT_FLOAT_EQ(horizontalAxis, -1.0f);
  EXPECT_TRUE(keyHeld);

  const Picture shot = readPng(dir / "frame.png");
  ASSERT_EQ(shot.width, 1280);
  ASSERT_EQ(shot.height, 720);
  std::set<int> colours;
  for (int y = 0; y < shot.height; y += 8)
    for (int x = 0; x < shot.width; x += 8) {
      auto c = shot.at(x, y);
      colours.insert((c[0] >> 3) << 10 | (c[1] >> 3) << 5 | (c[2] >> 3));
    }
  EXPECT_GT(colours.size(), 60u) << "the frame is blank or nearly uniform";
  auto sky = shot.at(60, 20);
  EXPECT_GT(sky[2], sky[0]) << "the top corner should show a blue sky";
  auto ground = shot.at(640, 700);
  EXPECT_GT(ground[1], ground[2]) << "the bottom middle should show green ground";
  auto button = shot.at(560, 175);
  EXPECT_GT(button[1], 120);
  EXPECT_GT(button[1], button[0] + 40) << "the Play button is green";
  EXPECT_EQ(readPng(dir / "last.png").width, 1280) << "--screenshot writes the last frame";
  fs::remove_all(dir);
}

// A script drives the window program at a fixed step, as it drives the headless one.
void playScript() {
  const fs::path dir = freshDir("script");
  {
    std::ofstream script(dir / "run.txt");
    script << "scene\nwait 2\nkey Space tap\nframes 1\nstate\nquit\n";
  }
  ProgramOptions o;
  o.dataDir = dir.string();
  o.script = (dir / "run.txt").string();
  WindowHooks hooks;
  hooks.started = [](Runtime&, SDL_Window*) { test::pinGraphicsDrivers(); };
  std::ostringstream out;
  auto* old = std::cout.rdbuf(out.rdbuf());
  const int rc = runWindow(o, hooks);
  std::cout.rdbuf(old);
  EXPECT_EQ(rc, 0);
  // Two seconds at the default 60 frames per second, then one frame more.
  EXPECT_EQ(out.str().rfind("SplashScreen\n", 0), 0u) << out.str();
  EXPECT_NE(out.str().find("\"frame\":121,"), std::string::npos) << out.str();
  fs::remove_all(dir);
}

TEST(WindowProgram, RunsAScriptAtAFixedStep) {
  test::withOffscreenDriver(playScript);
}

// Offscreen: no X server needed, SDL draws through EGL into an invisible window.
TEST(WindowProgram, OffscreenDrawsTheSceneAndDeliversPointerAndKeys) {
  test::withOffscreenDriver([] { playDemo("offscreen"); });
}

// The same run in a real X server: this test program runs itself again under xvfb-run.
TEST(WindowProgram, UnderXvfb) {
  test::underXvfb("WindowProgram.UnderXvfb", [] { playDemo("xvfb"); });
}

}  // namespace
}  // namespace crank::app

namespace crank::app {
namespace {

// Frame rate of the demo park with 200 shapes at 1280 x 720; not a check, a measurement:
//   window_tests --gtest_also_run_disabled_tests --gtest_filter='*MeasureFrameRate*'
// (under xvfb-run for X11, without a display for the offscreen driver).
TEST(WindowProgram, DISABLED_MeasureFrameRate) {
  if (!std::getenv("DISPLAY")) SDL_SetHint(SDL_HINT_VIDEODRIVER, "offscreen");
  SDL_SetHint(SDL_HINT_AUDIODRIVER, "dummy");
  const fs::path dir = freshDir("fps");
  ProgramOptions o;
  o.dataDir = dir.string();
  o.maxSeconds = 6.0f;
  test::DemoScene demo;
  long long frames = 0;
  uint64_t start = 0;
  WindowHooks hooks;
  hooks.started = [&](Runtime& rt, SDL_Window*) {
    rt.scenes().registerScene("WindowDemo", 90, [&](Runtime& r) { test::buildDemoScene(r, demo, 200); });
    rt.scenes().buildNow(rt, "WindowDemo");
  };
  hooks.beforeFrame = [&](Runtime&, SDL_Window*, long long frame) {
    if (frame == 60) start = SDL_GetPerformanceCounter();  // past the warm-up
    frames = frame;
    return true;
  };
  ASSERT_EQ(runWindow(o, hooks), 0);
  const double s = static_cast<double>(SDL_GetPerformanceCounter() - start) / static_cast<double>(SDL_GetPerformanceFrequency());
  std::cout << "driver " << (std::getenv("DISPLAY") ? "x11" : "offscreen") << ": " << (frames - 60) / s << " fps\n";
  fs::remove_all(dir);
}

}  // namespace
}  // namespace crank::app
