/*
 * Lays out a small assets folder in the temporary directory, with one picture outside it, and
 * checks which names SpriteTextures::fileOf turns into a file. The assets root is global, so it is
 * saved, pointed at this folder and put back at the end.
 */
#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "app/window/ui/SpriteTextures.h"
#include "platform/engine/Assets.h"

namespace crank::app {
namespace {

namespace fs = std::filesystem;

TEST(SpriteTextures, FindsPicturesOnlyInsideTheAssetsFolder) {
  const fs::path base = fs::temp_directory_path() / ("crankset-sprites-" + std::to_string(::getpid()));
  fs::remove_all(base);
  fs::create_directories(base / "assets/sprites");
  fs::create_directories(base / "assets/Icons");
  fs::create_directories(base / "outside");
  for (const fs::path& f : {base / "assets/sprites/coin.png", base / "assets/Icons/game.png", base / "outside/secret.png"})
    std::ofstream(f) << "png";
  fs::create_symlink(base / "outside/secret.png", base / "assets/sprites/link.png");
  const fs::path before = Assets::root();
  Assets::setRoot(base / "assets");

  // A bare name is looked up in sprites with .png added, while a name with a folder counts from
  // the assets root.
  EXPECT_EQ(SpriteTextures::fileOf("coin"), fs::weakly_canonical(base / "assets/sprites/coin.png"));
  EXPECT_EQ(SpriteTextures::fileOf("Icons/game.png"), fs::weakly_canonical(base / "assets/Icons/game.png"));
  // The link lies inside sprites but leads out, so the resolved path has to be judged, not the
  // name.
  for (const std::string& name : {std::string("missing"), std::string("../outside/secret.png"),
                                  (base / "outside/secret.png").string(), std::string("link"), std::string(""),
                                  std::string("Icons\\game.png")})
    EXPECT_EQ(SpriteTextures::fileOf(name), std::nullopt) << name;

  Assets::setRoot(before);
  fs::remove_all(base);
}

}  // namespace
}  // namespace crank::app
