#pragma once
// The program without a window: a fixed frame delta, as fast as the machine allows. Both
// clocks advance by that delta each frame, so a run is deterministic and never sleeps.

#include <iosfwd>

#include "app/headless/ProgramOptions.h"

namespace crank::app {

int runHeadless(const ProgramOptions& options, std::istream& stdinStream, std::ostream& out,
                std::ostream& err);

// Set by the layer that owns the riding bot (--autoplay); returns the exit code.
using AutoplayRunner = int (*)(const ProgramOptions& options, std::ostream& out, std::ostream& err);
void setAutoplayRunner(AutoplayRunner runner);

}  // namespace crank::app
