#pragma once
// The game's five scenes and everything the program registers before the first frame:
// scene builders, public operations and the keys of the `state` report.

#include <string>

namespace crank {
class Runtime;
}

namespace crank::scenes {

inline constexpr const char* kFirstScene = "SplashScreen";

// Registers the scenes with the runtime and the operations and state reporters of the game.
void registerAll(Runtime& rt);

}  // namespace crank::scenes
