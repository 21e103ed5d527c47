#pragma once
// PNG pictures of what the window shows: reads the back buffer (call before the swap).

#include <cstdint>
#include <string>
#include <vector>

namespace crank::app {

class Screenshot {
 public:
  // Writes the current back buffer as an RGB PNG at a path the player chose (--screenshot),
  // replacing what is there; false with a reason on failure.
  static bool capture(int width, int height, const std::string& path, std::string& error);
  // F12: writes the back buffer as a new file in the data directory's "screenshots" folder
  // and gives its path; false with a reason on failure.
  static bool captureNew(int width, int height, std::string& path, std::string& error);
  // The same for pixels already read (rows top-down): a new file, never one that was there.
  static bool saveNew(const std::vector<uint8_t>& rgb, int width, int height, std::string& path, std::string& error);
  // OpenGL rows run bottom-up, PNG rows top-down.
  static void flipRows(std::vector<uint8_t>& pixels, int width, int height, int channels);
  // A file name in the data directory's "screenshots" folder, from the local time.
  static std::string nextPath();
};

}  // namespace crank::app
