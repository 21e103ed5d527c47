#pragma once
// PNG pictures of what the window shows: reads the back buffer (call before the swap).

#include <cstdint>
#include <string>
#include <vector>

namespace crank::app {

class Screenshot {
 public:
  // Writes the current back buffer as an RGB PNG; false with a reason on failure.
  static bool capture(int width, int height, const std::string& path, std::string& error);
  // OpenGL rows run bottom-up, PNG rows top-down.
  static void flipRows(std::vector<uint8_t>& pixels, int width, int height, int channels);
  // A fresh file name in the data directory's "screenshots" folder.
  static std::string nextPath();
};

}  // namespace crank::app
