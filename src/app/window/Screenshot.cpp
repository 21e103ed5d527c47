/*
 * Copies the back buffer into memory, turns it top row first and writes it as a PNG, under a name
 * made from the local time. `capture` needs the OpenGL context current on the calling thread.
 */
#include "app/window/Screenshot.h"

#include <algorithm>
#include <chrono>
#include <ctime>
#include <filesystem>

#include <stb_image_write.h>

#include "app/window/GlApi.h"
#include "platform/engine/DataDir.h"

namespace crank::app {

void Screenshot::flipRows(std::vector<uint8_t>& pixels, int width, int height, int channels) {
  const size_t row = static_cast<size_t>(width) * static_cast<size_t>(channels);
  // Stops halfway, since going on would swap the rows back. Of 5 rows, 0 and 4 then 1 and 3 change
  // places and 2 stays.
  for (int y = 0; y < height / 2; ++y) {
    auto a = pixels.begin() + static_cast<std::ptrdiff_t>(row * static_cast<size_t>(y));
    auto b = pixels.begin() + static_cast<std::ptrdiff_t>(row * static_cast<size_t>(height - 1 - y));
    std::swap_ranges(a, a + static_cast<std::ptrdiff_t>(row), b);
  }
}

bool Screenshot::capture(int width, int height, const std::string& path, std::string& error) {
  if (width <= 0 || height <= 0) {
    error = "the window has no size";
    return false;
  }
  std::vector<uint8_t> pixels(static_cast<size_t>(width) * static_cast<size_t>(height) * 3);
  // The default alignment of 4 would pad a row of 10 pixels from 30 bytes to 32 and write past the
  // buffer's end.
  glPixelStorei(GL_PACK_ALIGNMENT, 1);
  glReadBuffer(GL_BACK);
  glReadPixels(0, 0, width, height, GL_RGB, GL_UNSIGNED_BYTE, pixels.data());
  flipRows(pixels, width, height, 3);
  std::error_code ec;
  const auto parent = std::filesystem::path(path).parent_path();
  // The error code keeps this from throwing.
  if (!parent.empty()) std::filesystem::create_directories(parent, ec);
  if (!stbi_write_png(path.c_str(), width, height, 3, pixels.data(), width * 3)) {
    error = "cannot write " + path;
    return false;
  }
  return true;
}

std::string Screenshot::nextPath() {
  const auto now = std::chrono::system_clock::now();
  const std::time_t t = std::chrono::system_clock::to_time_t(now);
  std::tm local{};
  localtime_r(&t, &local);
  char stamp[32];
  std::strftime(stamp, sizeof stamp, "%Y%m%d-%H%M%S", &local);
  // Tells apart shots taken within one second; not zero-padded, so 7 ms ends in "-7".
  const auto ms = std::chrono::duration_cast<std::chrono::milliseconds>(now.time_since_epoch()).count() % 1000;
  return DataDir::file("screenshots/crankset-" + std::string(stamp) + "-" + std::to_string(ms) + ".png").string();
}

}  // namespace crank::app
