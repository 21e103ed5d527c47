#include "app/window/WindowProgram.h"

#include <iostream>

#include "app/headless/HeadlessProgram.h"

namespace crank::app {

int runWindow(const ProgramOptions& options) {
  // The window and renderer land with the desktop work; until then the game runs headless.
  std::cerr << "The window program is not built yet; running the headless game.\n";
  return runHeadless(options, std::cin, std::cout, std::cerr);
}

}  // namespace crank::app
