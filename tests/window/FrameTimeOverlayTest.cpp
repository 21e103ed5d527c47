/*
 * Checks the frame time display from three sides: the averaged figures in its text lines, the
 * count of pixels that ImGui draw data covers, and the F3 key during a real ride. The first two
 * need no window. The last runs the window program with a fixed time step and compares the
 * brightness of the picture's top-left corner before, between and after two key presses.
 */
#include <gtest/gtest.h>

#include <filesystem>

#include <imgui.h>

#include "CareerOneInWindow.h"
#include "DriverLeaks.h"
#include "XvfbRerun.h"
#include "app/window/WindowProgram.h"
#include "app/window/gl/GlApi.h"
#include "app/window/ui/FrameTimeOverlay.h"
#include "app/window/ui/UiCoverage.h"

namespace crank::app {
namespace {

namespace fs = std::filesystem;

TEST(FrameTimeOverlay, AveragesTheRecentFramesIntoItsLines) {
  FrameTimeOverlay overlay;
  EXPECT_FALSE(overlay.visible()) << "off until F3";
  FrameTimes slow{0.020, 0.002, 0.001, 0.012, 0.004, 40, 9000, 10, 600, 300000};
  FrameTimes fast{0.010, 0.001, 0.001, 0.006, 0.002, 20, 3000, 10, 400, 100000};
  overlay.record(slow);
  overlay.record(fast);
  const auto lines = overlay.lines();
  ASSERT_EQ(lines.size(), 4u);
  // The rate comes from the mean time, not from the mean of the rates: 20 ms and 10 ms average 15
  // ms, and 1 / 0.015 is 67, where averaging 50 and 100 fps would give 75.
  EXPECT_EQ(lines[0], "67 fps  15.00 ms a frame");
  EXPECT_EQ(lines[1], "logic 1.50  physics 1.00  3D 9.00  UI 3.00 ms");
  EXPECT_EQ(lines[2], "3D 30 draws, 6.0k triangles");
  EXPECT_EQ(lines[3], "UI 10 draws, 0.5k triangles, 0.20M pixels");
  // Only the last 30 frames count.
  for (int i = 0; i < 30; ++i) overlay.record(fast);
  // The 30 new records push the slow frame out. Were it still counted among all 32, the mean would
  // be 10.31 ms and the line would say 97 fps.
  EXPECT_EQ(overlay.lines()[0], "100 fps  10.00 ms a frame");
}

// Overlapping plates count once each, text counts its glyphs' quads, and what the clip
// rectangle cuts off is not shaded at all.
TEST(FrameTimeOverlay, CountsThePixelsTheWidgetsCover) {
  ImGuiContext* context = ImGui::CreateContext();
  ImGuiIO& io = ImGui::GetIO();
  io.IniFilename = nullptr;
  io.DisplaySize = ImVec2(400, 300);
  unsigned char* atlas = nullptr;
  int aw = 0, ah = 0;
  // Fetching the texture builds the font atlas, which NewFrame needs when no render backend is
  // there to do it; the pixels themselves are not used.
  io.Fonts->GetTexDataAsRGBA32(&atlas, &aw, &ah);
  ImGui::NewFrame();
  ImDrawList& dl = *ImGui::GetForegroundDrawList();
  dl.AddRectFilled(ImVec2(10, 10), ImVec2(110, 60), IM_COL32(0, 0, 0, 128));  // 5,000
  dl.AddRectFilled(ImVec2(60, 10), ImVec2(160, 60), IM_COL32(0, 0, 0, 128));  // 5,000 more over it
  dl.PushClipRect(ImVec2(0, 100), ImVec2(50, 300));
  dl.AddRectFilled(ImVec2(0, 100), ImVec2(100, 140), IM_COL32(0, 0, 0, 255));  // half of it: 2,000
  dl.PopClipRect();
  dl.AddRectFilled(ImVec2(0, 200), ImVec2(100, 240), IM_COL32(0, 0, 0, 0));  // invisible: not drawn
  ImGui::Render();
  EXPECT_NEAR(uiCoveredPixels(*ImGui::GetDrawData()), 12000.0, 1.0);
  // A new frame empties the foreground list, so the plates above do not add to the text's count.
  ImGui::NewFrame();
  ImGui::GetForegroundDrawList()->AddText(ImVec2(10, 10), IM_COL32_WHITE, "HUD");
  ImGui::Render();
  const double text = uiCoveredPixels(*ImGui::GetDrawData());
  EXPECT_GT(text, 3 * 20.0) << "three glyphs of a 13-pixel font";
  EXPECT_LT(text, 3 * 13.0 * 13.0);
  ImGui::DestroyContext(context);
}

// Mean brightness of the top-left corner, where the display sits.
double cornerBrightness(int height) {
  constexpr int w = 240, h = 80;
  std::vector<unsigned char> px(static_cast<size_t>(w * h * 4));
  // OpenGL counts rows from the bottom, so the top 80 rows of a 720-high picture start at 640.
  glReadPixels(0, height - h, w, h, GL_RGBA, GL_UNSIGNED_BYTE, px.data());
  double sum = 0;
  for (size_t i = 0; i < px.size(); i += 4) sum += px[i] + px[i + 1] + px[i + 2];
  return sum / (w * h * 3);
}

// Queues a press and its release, so the key is not left held; the window program handles both
// when it next polls. One event can serve twice because SDL copies it on push.
void pressF3(SDL_Window* window) {
  SDL_Event e{};
  e.type = SDL_KEYDOWN;
  e.key.windowID = SDL_GetWindowID(window);
  e.key.state = SDL_PRESSED;
  e.key.keysym.sym = SDLK_F3;
  e.key.keysym.scancode = SDL_SCANCODE_F3;
  SDL_PushEvent(&e);
  e.type = SDL_KEYUP;
  e.key.state = SDL_RELEASED;
  SDL_PushEvent(&e);
}

TEST(FrameTimeOverlay, F3ShowsItOverTheRideAndHidesItAgain) {
  test::withOffscreenDriver([] {
    const ProgramOptions o = test::careerOneInWindow("f3");
    double before = 0, shown = 0, hidden = 0;
    WindowHooks hooks;
    hooks.prepare = test::rideTheFirstBike;
    // A fixed step ties frame numbers to ride time whatever the machine's speed: frame 120 is two
    // seconds in.
    hooks.fixedDelta = 1.0f / 60.0f;
    hooks.started = [](Runtime&, SDL_Window*) { test::pinGraphicsDrivers(); };
    hooks.beforeFrame = [](Runtime&, SDL_Window* window, long long frame) {
      // Returning false ends the run. The brightness is read at frames 119, 149 and 169, so each
      // press has 29 further frames to show its effect.
      if (frame == 120 || frame == 150) pressF3(window);
      return frame < 170;
    };
    hooks.afterDraw = [&](Runtime&, SDL_Window*, long long frame) {
      if (frame == 119) before = cornerBrightness(720);
      if (frame == 149) shown = cornerBrightness(720);
      if (frame == 169) hidden = cornerBrightness(720);
    };
    ASSERT_EQ(runWindow(o, hooks), 0);
    EXPECT_LT(shown, before * 0.75) << "a dark panel with the figures covers the corner";
    // The ride goes on between frames 119 and 169, so the corner need only match within a tenth.
    EXPECT_NEAR(hidden, before, before * 0.1) << "the second F3 takes it away";
    fs::remove_all(o.dataDir);
  });
}

}  // namespace
}  // namespace crank::app
