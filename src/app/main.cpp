// crankset: the game. In a window by default; --headless runs it without one.

#include <cstdlib>
#include <iostream>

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
  // Without options there is nothing to run, and exitCode goes back to the shell.
  if (!options) return exitCode;
  // A directory given in the options is kept. Otherwise a set CRANKSET_ASSETS leaves the field
  // empty, and the compiled-in path is used only without it.
  if (options->assetsDir.empty() && !std::getenv("CRANKSET_ASSETS"))
    options->assetsDir = CRANKSET_ASSETS_DIR;

#ifdef CRANKSET_HAS_WINDOW
  if (!options->headless) return crank::app::runWindow(*options);
#else
  if (!options->headless) std::cerr << "This build has no window; running headless.\n";
#endif
  // A windowed run has already returned above, so autoplay is installed for headless runs alone.
  crank::app::installAutoplay();
  return crank::app::runHeadless(*options, std::cin, std::cout, std::cerr);
}
