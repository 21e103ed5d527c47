/*
 * Reads the OpenGL back buffer into RGB bytes, turns the rows over, encodes them as PNG in memory
 * and only then touches the disk. One route replaces the file at a given path, the other creates a
 * file under a fresh time-based name. A GL context must be current on the calling thread for the
 * reading, but not for saving pixels already held.
 */
#include "app/window/Screenshot.h"

#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <ctime>
#include <filesystem>

#include <stb_image_write.h>

#include "app/window/gl/GlApi.h"
#include "platform/engine/DataDir.h"
#include "platform/engine/SafeFile.h"

namespace crank::app {
namespace {

// The callback appends to the string passed through as a plain pointer. A failed encoding leaves
// the string empty, which is what the callers test.
std::string encodePng(const std::vector<uint8_t>& rgb, int width, int height) {
  std::string png;
  stbi_write_png_to_func(
      [](void* out, void* data, int size) {
        static_cast<std::string*>(out)->append(static_cast<const char*>(data), static_cast<size_t>(size));
      },
      &png, width, height, 3, rgb.data(), width * 3);
  return png;
}

bool readBackBuffer(int width, int height, std::vector<uint8_t>& pixels, std::string& error) {
  if (width <= 0 || height <= 0) {
    error = "the window has no size";
    return false;
  }
  pixels.assign(static_cast<size_t>(width) * static_cast<size_t>(height) * 3, 0);
  // The default alignment of 4 would pad rows: 5 pixels take 15 bytes but would be stored as 16,
  // running past the buffer.
  glPixelStorei(GL_PACK_ALIGNMENT, 1);
  glReadBuffer(GL_BACK);
  glReadPixels(0, 0, width, height, GL_RGB, GL_UNSIGNED_BYTE, pixels.data());
  Screenshot::flipRows(pixels, width, height, 3);
  return true;
}

}  // namespace

void Screenshot::flipRows(std::vector<uint8_t>& pixels, int width, int height, int channels) {
  const size_t row = static_cast<size_t>(width) * static_cast<size_t>(channels);
  // Stops at half the height, as going on would swap the rows back. Of 5 rows, 0 and 4 then 1 and
  // 3 change places and row 2 stays.
  for (int y = 0; y < height / 2; ++y) {
    auto a = pixels.begin() + static_cast<std::ptrdiff_t>(row * static_cast<size_t>(y));
    auto b = pixels.begin() + static_cast<std::ptrdiff_t>(row * static_cast<size_t>(height - 1 - y));
    std::swap_ranges(a, a + static_cast<std::ptrdiff_t>(row), b);
  }
}

bool Screenshot::capture(int width, int height, const std::string& path, std::string& error) {
  std::vector<uint8_t> pixels;
  if (!readBackBuffer(width, height, pixels, error)) return false;
  const std::string png = encodePng(pixels, width, height);
  if (png.empty()) {
    error = "cannot encode the picture";
    return false;
  }
  // ec is not read: if the folder could not be made, the write below fails and supplies the
  // reason.
  std::error_code ec;
  const auto parent = std::filesystem::path(path).parent_path();
  if (!parent.empty()) std::filesystem::create_directories(parent, ec);
  error = writeFileAtomically(path, png);
  return error.empty();
}

bool Screenshot::captureNew(int width, int height, std::string& path, std::string& error) {
  std::vector<uint8_t> pixels;
  return readBackBuffer(width, height, pixels, error) && saveNew(pixels, width, height, path, error);
}

bool Screenshot::saveNew(const std::vector<uint8_t>& rgb, int width, int height, std::string& path, std::string& error) {
  const std::string png = encodePng(rgb, width, height);
  if (png.empty()) {
    error = "cannot encode the picture";
    return false;
  }
  // Two shots within a millisecond share the time: the second takes the next number.
  const std::string base = nextPath();
  int fd = -1;
  for (int n = 1; fd < 0 && n <= 9; ++n) {
    // Cuts the four characters of ".png" to put the number before them: "a.png" becomes "a-2.png".
    path = n == 1 ? base : base.substr(0, base.size() - 4) + "-" + std::to_string(n) + ".png";
    fd = SafeFile::createNew(path, error);
    // Only a taken name earns another try. The test relies on the wording of createNew's message,
    // so the two must change together.
    if (fd < 0 && error.find(": already exists") == std::string::npos) return false;
  }
  if (fd < 0) return false;
  const bool written = SafeFile::writeAll(fd, png);
  ::close(fd);
  // Removes the partial file so that no truncated picture stays behind.
  if (!written) {
    ::unlink(path.c_str());
    error = "cannot write " + path;
  }
  return written;
}

std::string Screenshot::nextPath() {
  const auto now = std::chrono::system_clock::now();
  const std::time_t t = std::chrono::system_clock::to_time_t(now);
  std::tm local{};
  localtime_r(&t, &local);
  char stamp[32];
  std::strftime(stamp, sizeof stamp, "%Y%m%d-%H%M%S", &local);
  // The part of the current second, without leading zeros: 7 ms gives "-7".
  const auto ms = std::chrono::duration_cast<std::chrono::milliseconds>(now.time_since_epoch()).count() % 1000;
  return DataDir::file("screenshots/crankset-" + std::string(stamp) + "-" + std::to_string(ms) + ".png").string();
}

}  // namespace crank::app
