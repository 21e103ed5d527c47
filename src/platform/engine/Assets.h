#pragma once
// Where the game's shipped data files live (levels, bikes, cross-promotion files).
// Set by the program from --assets; otherwise $CRANKSET_ASSETS, otherwise ./assets.

#include <filesystem>
#include <string>

namespace crank {

class Assets {
 public:
  static void setRoot(const std::filesystem::path& root);
  static std::filesystem::path root();
  static std::filesystem::path path(const std::string& relative) { return root() / relative; }
};

}  // namespace crank
