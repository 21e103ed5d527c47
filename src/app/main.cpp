// crankset: the game. In a window by default; --headless runs it without one.

#include <cstdlib>
#include <iostream>

#include "app/headless/AssetsLocation.h"
#include "app/headless/Autoplay.h"
#include "app/headless/HeadlessProgram.h"
#include "app/headless/ProgramOptions.h"
#include "platform/engine/Assets.h"

#ifdef CRANKSET_HAS_WINDOW
#include "app/window/WindowProgram.h"
#endif

int main(int argc, char** argv) {
  int exitCode = 0;
  auto options = crank::app::parseOptions(argc, argv, exitCode);
  if (!options) return exitCode;
  // Installed, the data files sit beside the program; in a build tree, in the source tree.
  if (options->assetsDir.empty() && !std::getenv("CRANKSET_ASSETS")) {
#ifdef __EMSCRIPTEN__
    options->assetsDir = CRANKSET_ASSETS_DIR;
#else
    options->assetsDir =
        crank::app::findAssets(crank::app::programDirectory(argv[0]), CRANKSET_ASSETS_DIR).string();
#endif
  }

#ifdef CRANKSET_HAS_WINDOW
  if (!options->headless) return crank::app::runWindow(*options);
#else
  if (!options->headless) std::cerr << "This build has no window; running headless.\n";
#endif
  crank::app::installAutoplay();
  return crank::app::runHeadless(*options, std::cin, std::cout, std::cerr);
}
