#pragma once
// Hands the game's links to the desktop's browser. Links come from data files (store pages,
// promoted games), so only web addresses are passed on: anything else (a local file, a
// program, an unknown scheme) is refused and logged.

#include <string>

namespace crank::app {

class LinkOpener {
 public:
  static bool isWebAddress(const std::string& url);
  static void open(const std::string& url);
};

}  // namespace crank::app
