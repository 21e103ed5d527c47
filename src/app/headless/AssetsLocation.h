#pragma once
// Where the program finds its data files when neither --assets nor $CRANKSET_ASSETS says:
// beside the program as installed (<prefix>/bin/crankset reads <prefix>/share/crankset/assets),
// in an assets folder next to it, or in the source tree it was built from.

#include <filesystem>
#include <string>

namespace crank::app {

// The folder holding the running program, or empty when the system cannot say.
std::filesystem::path programDirectory(const char* argv0);

// The first of the usual places that holds the game's levels; builtIn when none does.
std::filesystem::path findAssets(const std::filesystem::path& programDir,
                                 const std::filesystem::path& builtIn);

}  // namespace crank::app
