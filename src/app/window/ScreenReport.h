#pragma once
// What is on screen, for a driver outside the program (the browser test): the scene and each
// widget a pointer can reach, with its object name, text and rectangle in window pixels, and
// where the bike is, as one line of JSON. Later widgets are on top.

#include <string>

namespace crank {
class Runtime;
}

namespace crank::app {

std::string screenReport(Runtime& rt, int windowWidth, int windowHeight);

}  // namespace crank::app
