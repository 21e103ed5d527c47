/*
 * Runs the whole window program from its first scene to a ride with scripted clicks and keys, then
 * judges the run by two screenshots and by how far the bike moved. playThrough queues its steps on
 * a WindowDriver, and they act on the program once runWindow gets the driver's hooks. Pictures and
 * positions are checked only after the run has returned 0 and the driver has finished its script.
 * Both tests share that script under different display set-ups.
 */
#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <set>

#include <stb_image.h>

#include "DriverLeaks.h"
#include "WindowDriver.h"
#include "XvfbRerun.h"
#include "app/window/WindowProgram.h"
#include "platform/engine/Runtime.h"

namespace crank::app {
namespace {

namespace fs = std::filesystem;

// Distinct colours over a grid of the picture, and the colour at a point.
struct Shot {
  int width = 0, height = 0;
  std::vector<unsigned char> rgb;
  explicit Shot(const fs::path& file) {
    int channels = 0;
    unsigned char* data = stbi_load(file.string().c_str(), &width, &height, &channels, 3);
    // A file that cannot be opened leaves both sizes 0 and rgb empty, so colours() returns 0 and
    // the width checks fail.
    if (data) rgb.assign(data, data + static_cast<size_t>(width) * static_cast<size_t>(height) * 3);
    stbi_image_free(data);
  }
  size_t colours() const {
    std::set<int> seen;
    for (int y = 0; y < height; y += 8)
      for (int x = 0; x < width; x += 8) {
        const unsigned char* p = &rgb[(static_cast<size_t>(y) * static_cast<size_t>(width) + static_cast<size_t>(x)) * 3];
        // Keeps five bits a channel, so shades within the same step of 8 count once: reds 8 to 15
        // all give 1 << 10. Slight noise on a flat picture therefore adds few colours.
        seen.insert((p[0] >> 3) << 10 | (p[1] >> 3) << 5 | (p[2] >> 3));
      }
    return seen.size();
  }
};

// From the splash to a ride, as a player clicks: main menu, Career level 1, the first bike,
// the tips dialog, then pedalling with the up arrow.
void playThrough(const std::string& tag) {
  const fs::path dir = fs::temp_directory_path() / ("crankset-playthrough-" + tag + "-" + std::to_string(::getpid()));
  fs::remove_all(dir);
  ProgramOptions o;
  o.dataDir = dir.string();
  // Declared outside the script because its act steps write them by reference while runWindow
  // runs.
  Vec3 bikeAtStart{0.0f}, bikeLater{0.0f};
  // With no object tagged Player both positions are the origin, the distance is 0 and the last
  // check fails.
  auto bike = [](Runtime& rt) {
    GameObject* b = rt.FindWithTag("Player");
    return b ? b->transform().position() : Vec3(0.0f);
  };

  test::WindowDriver d;
  d.when("the main menu", d.sceneIs("MainMenu"), 900)
      .wait(10)
      .screenshot((dir / "menu.png").string())
      .click("PLAY")
      .when("the level selection", d.sceneIs("LevelSelection"), 900)
      .click("CAREER")
      .click("1")
      .when("the bike selection", d.sceneIs("PlayerSelection"), 900)
      .click("RIDE")
      .when("the ride", d.sceneIs("GamePlay"), 900)
      .clickIfShown("OK", 120)  // the first level's three riding tips, before the countdown
      .clickIfShown("OK", 30)
      .clickIfShown("OK", 30)
      .wait(300)  // the countdown hands over the controls
      .act("note the start", [&](Runtime& rt, SDL_Window*) { bikeAtStart = bike(rt); })
      .key("UpArrow", true)
      .wait(180)
      .screenshot((dir / "ride.png").string())
      .act("note the ride", [&](Runtime& rt, SDL_Window*) { bikeLater = bike(rt); })
      .key("UpArrow", false);
  WindowHooks hooks = d.hooks();
  hooks.started = [](Runtime&, SDL_Window*) { test::pinGraphicsDrivers(); };
  ASSERT_EQ(runWindow(o, hooks), 0);
  ASSERT_TRUE(d.finished()) << d.error();

  const Shot menu(dir / "menu.png"), ride(dir / "ride.png");
  ASSERT_EQ(menu.width, 1280);
  ASSERT_EQ(ride.width, 1280);
  EXPECT_GT(menu.colours(), 30u) << "the main menu is blank or uniform";
  EXPECT_GT(ride.colours(), 60u) << "the ride is blank or uniform";
  EXPECT_GT(glm::length(bikeLater - bikeAtStart), 2.0f) << "pedalling with the up arrow moves the bike";
  fs::remove_all(dir);
}

TEST(PlayThrough, FromTheSplashToARideOffscreen) {
  test::withOffscreenDriver([] { playThrough("offscreen"); });
}

TEST(PlayThrough, FromTheSplashToARideUnderXvfb) {
  test::underXvfb("PlayThrough.FromTheSplashToARideUnderXvfb", [] { playThrough("xvfb"); });
}

}  // namespace
}  // namespace crank::app
