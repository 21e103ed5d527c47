/*
 * Renders a bike with its rider side-on in an offscreen window and judges the screenshot by its
 * pixels. renderSideView does one whole window run: the started hook builds the scene, the driver
 * waits, takes the screenshot and notes the camera's matrix, and the picture is read back once the
 * run has ended. The View it returns keeps picture and matrix together, so a test can ask for the
 * colour at a point in the world. One test samples the frame and both wheels this way; the
 * gallery, disabled by default, just writes the pictures.
 */
#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdlib>
#include <filesystem>

#include "DriverLeaks.h"
#include "PngPicture.h"
#include "WindowDriver.h"
#include "XvfbRerun.h"
#include "app/window/WindowProgram.h"
#include "app/window/render/SceneView.h"
#include "platform/bicycle/BikeBuilder.h"
#include "platform/bicycle/BikeGeometry.h"
#include "platform/bicycle/BikeStyle.h"
#include "platform/bicycle/TestTrack.h"
#include "platform/bicycle/controlHub.h"
#include "platform/engine/Runtime.h"
#include "platform/render/MeshRenderer.h"

namespace crank::app {
namespace {

namespace fs = std::filesystem;

// Scales the picture's 0..255 channels to 0..1, the range the colour thresholds below are written
// in.
Vec3 colour(const test::Picture& p, int x, int y) {
  const auto c = p.at(x, y);
  return Vec3(static_cast<float>(c[0]), static_cast<float>(c[1]), static_cast<float>(c[2])) / 255.0f;
}

// One bike with its rider standing on the test track, seen from its left side.
void buildSideView(Runtime& rt, const std::string& style, const Color& frame) {
  rt.CreateObject("Sky").AddComponent<Skybox>().material = "Day";
  TestTrack::build(rt);
  rt.CreateObject("gameScenario").AddComponent<controlHub>();
  BikeDesign d;
  d.style = style;
  d.frameColor = frame;
  d.accentColor = {0.15f, 0.15f, 0.18f, 1.0f};
  BikeBuilder::build(rt, d);
  auto& cam = rt.CreateObject("Main Camera");
  cam.transform().setPosition({-2.8f, 0.95f, 0.0f});
  cam.transform().setEulerAngles({4.0f, 90.0f, 0.0f});
  cam.AddComponent<Camera>().fieldOfView = 50.0f;
}

struct View {
  test::Picture shot;
  Mat4 viewProj{1.0f};
  // Dividing by w gives -1..1 on both axes, which is then stretched to pixels. Y is flipped
  // because picture rows count down from the top: in a 1280 x 720 shot (0, 0) lands on (640, 360)
  // and y = 1 on row 0. This holds only for points in front of the camera.
  Vec2 onScreen(const Vec3& p) const {
    const glm::vec4 c = viewProj * glm::vec4(p, 1.0f);
    return {(c.x / c.w * 0.5f + 0.5f) * static_cast<float>(shot.width), (0.5f - c.y / c.w * 0.5f) * static_cast<float>(shot.height)};
  }
  Vec3 colourAt(const Vec3& world) const {
    const Vec2 s = onScreen(world);
    return colour(shot, static_cast<int>(s.x), static_cast<int>(s.y));
  }
};

View renderSideView(const std::string& style, const Color& frame, const fs::path& png, int width = 1280, int height = 720) {
  ProgramOptions o;
  o.dataDir = (png.parent_path() / "data").string();
  o.width = width;
  o.height = height;
  View v;
  test::WindowDriver d;
  d.wait(20).screenshot(png.string()).act("view", [&](Runtime& rt, SDL_Window*) {
    // The aspect must be the window's own (1280 / 720 = 1.78 by default), or projected points
    // would miss their pixels.
    const ViewSetup s = SceneView::make(rt, static_cast<float>(width) / static_cast<float>(height));
    v.viewProj = s.projection * s.view;
  });
  WindowHooks hooks = d.hooks();
  // Only started is replaced; the driver's other hooks stay and step the run. A failed ASSERT in
  // here leaves just this lambda, not the test.
  hooks.started = [&](Runtime& rt, SDL_Window*) {
    test::pinGraphicsDrivers();
    rt.scenes().registerScene("BikeSide", 90, [&](Runtime& r) { buildSideView(r, style, frame); });
    ASSERT_TRUE(rt.scenes().buildNow(rt, "BikeSide"));
  };
  EXPECT_EQ(runWindow(o, hooks), 0);
  EXPECT_TRUE(d.finished()) << d.error();
  v.shot = test::readPng(png);
  return v;
}

// The channels must average below 0.15: a grey of 0.1 sums to 0.3 and is dark, one of 0.2 sums to
// 0.6 and is not.
bool dark(const Vec3& c) { return c.r + c.g + c.b < 0.45f; }

// Tyres are dark rings with the world showing between the spokes: no solid black discs.
TEST(BikeLooks, ASideViewShowsTheFrameColourAndSpokedWheels) {
  test::withOffscreenDriver([] {
    const fs::path dir = fs::temp_directory_path() / ("crankset-bike-side-" + std::to_string(::getpid()));
    fs::create_directories(dir);
    const View v = renderSideView("mountain", {0.1f, 0.35f, 0.95f, 1.0f}, dir / "side.png");
    ASSERT_EQ(v.shot.width, 1280);
    int blue = 0;
    for (int y = 0; y < v.shot.height; y += 2)
      for (int x = 0; x < v.shot.width; x += 2) {
        const Vec3 c = colour(v.shot, x, y);
        // Blue has to lead the other channels clearly, so greys and whites, whose channels are
        // nearly equal, do not count however bright they are.
        if (c.b > 0.5f && c.b > c.r + 0.3f && c.b > c.g + 0.15f) ++blue;
      }
    EXPECT_GT(blue, 400) << "the blue frame tubes show";
    using namespace bike_geometry;
    for (float z : {-kWheelOffset, kWheelOffset}) {
      int tyre = 0, open = 0;
      const int samples = 24;
      for (int i = 0; i < samples; ++i) {
        // 24 directions, 15 degrees apart, in the wheel's plane: x is the axle, so only y and z
        // vary.
        const float a = 2.0f * math::kPi * static_cast<float>(i) / samples;
        const Vec3 dir(0.0f, std::cos(a), std::sin(a));
        const Vec3 hub(-0.05f, kWheelRadius, z);  // just outside the wheel's middle, towards the camera
        if (dark(v.colourAt(hub + dir * (kWheelRadius - 0.025f)))) ++tyre;
        if (!dark(v.colourAt(hub + dir * 0.2f))) ++open;
      }
      // At least 18 of the 24 rim points must be dark and 12 of the 24 inner ones light; the slack
      // leaves room for spokes and for parts that hide the wheel.
      EXPECT_GE(tyre, samples * 3 / 4) << "a dark tyre round the wheel at z " << z;
      EXPECT_GE(open, samples / 2) << "light between the spokes at z " << z;
    }
    fs::remove_all(dir);
  });
}

// Side views of every style into $CRANKSET_BIKE_GALLERY (a folder), for looking at them:
//   window_tests --gtest_also_run_disabled_tests --gtest_filter='*BikeGallery*'
TEST(BikeLooks, DISABLED_BikeGallery) {
  // Without the variable the test fails here, before a window opens.
  const char* out = std::getenv("CRANKSET_BIKE_GALLERY");
  ASSERT_NE(out, nullptr);
  test::withOffscreenDriver([&] {
    for (const BikeStyle& s : BikeStyle::all())
      renderSideView(s.name, {0.9f, 0.3f, 0.2f, 1.0f}, fs::path(out) / (s.name + ".png"));
  });
}

}  // namespace
}  // namespace crank::app
