#pragma once
// The program in a window: SDL2, OpenGL 3.3 and Dear ImGui over the same game session.

#include "app/headless/ProgramOptions.h"

namespace crank::app {

int runWindow(const ProgramOptions& options);

}  // namespace crank::app
