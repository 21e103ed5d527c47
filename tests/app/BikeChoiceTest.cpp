// The ride needs a bike the roster holds: an index beyond it is refused before the ride when
// given on the command line, and any other way it arrives the ride falls back to bike 0.

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "app/headless/Autoplay.h"
#include "app/headless/GameSession.h"
#include "core/GameManager.h"
#include "platform/engine/Assets.h"
#include "riding/GamePlayManager.h"
#include "support/TestWorld.h"

namespace crank::app {
namespace {

namespace fs = std::filesystem;

fs::path shippedAssets() {
  const char* root = std::getenv("CRANKSET_SOURCE_DIR");
  return fs::path(root ? root : ".") / "assets";
}

struct BikeChoice : ::testing::Test {
  test::TestWorld world;
  // Read before the test body can change the shared root, so that TearDown can put it back for
  // later tests.
  fs::path savedAssets = Assets::root();
  void TearDown() override { Assets::setRoot(savedAssets); }

  // The shipped data files with a roster of three bikes.
  fs::path assetsWithThreeBikes() {
    const fs::path assets = world.dataDir() / "assets";
    // The bikes folder is not linked, so the roster written below lands in a real folder and not,
    // through a link, in the shipped data. The caller must have made the assets folder, since
    // creating a link does not create its parents.
    for (const auto& e : fs::directory_iterator(shippedAssets()))
      if (e.path().filename() != "bikes") fs::create_directory_symlink(e.path(), assets / e.path().filename());
    fs::create_directories(assets / "bikes");
    // The temporary stream closes at the end of this statement, so the file is complete on return.
    std::ofstream(assets / "bikes" / "roster.json") << R"({"bikes": [{"name": "A"}, {"name": "B", "price": 10},
                                                        {"name": "C", "price": 20}]})";
    return assets;
  }
};

TEST_F(BikeChoice, ABikeBeyondTheRosterIsRefusedBeforeTheRide) {
  fs::create_directories(world.dataDir() / "assets");
  ProgramOptions o;
  o.headless = true;
  o.autoplay = true;
  o.dataDir = (world.dataDir() / "game").string();
  o.assetsDir = assetsWithThreeBikes().string();
  // 3 is the first index past a roster of three; 7 would fit the shipped eight, so refusing it
  // shows that the given assets are the ones consulted.
  for (const int bike : {3, 7}) {
    SCOPED_TRACE(bike);
    o.bike = bike;
    std::ostringstream out, err;
    EXPECT_EQ(runAutoplay(o, out, err), 2);
    EXPECT_EQ(out.str(), "");
    EXPECT_EQ(err.str(), "--bike " + std::to_string(bike) + ": the bike roster has 3 bikes (0 to 2)\n");
    EXPECT_FALSE(fs::exists(world.dataDir() / "game" / "SavedGame.json")) << "nothing was started";
  }
}

TEST_F(BikeChoice, TheRideFallsBackToBikeZeroForAnIndexTheRosterDoesNotHold) {
  // The shipped roster holds 0 to 7, so these are the nearest indices on either side.
  for (const int bike : {8, -1}) {
    SCOPED_TRACE(bike);
    ProgramOptions o;
    o.headless = true;
    // A folder for each index keeps one ride's saved data from the next.
    o.dataDir = (world.dataDir() / ("ride" + std::to_string(bike))).string();
    o.assetsDir = shippedAssets().string();
    o.scene = "GamePlay";
    world.log().clear();
    // The index is set in the game state rather than through o.bike, the route the command-line
    // test above covers.
    GameSession session(o, [bike](Runtime&) { GameManager::Instance().CurrentPlayer = bike; });
    ASSERT_TRUE(session.ok()) << session.error();
    session.runtime().step(1.0f / 60.0f);
    const GameManager& gm = GameManager::Instance();
    auto* manager = session.runtime().FindObjectOfType<GamePlayManager>();
    ASSERT_NE(manager, nullptr);
    ASSERT_NE(manager->PlayerBike(), nullptr) << "a ride with no bike";
    EXPECT_TRUE(manager->PlayerBike()->activeInHierarchy());
    // The fallback has to be written back to the game state, not just applied to the bike shown.
    EXPECT_EQ(gm.CurrentPlayer, 0);
    EXPECT_TRUE(world.log().contains(LogLevel::Warning,
                                     "Bike " + std::to_string(bike) + " is not in the roster of 8 bikes; riding bike 0"));
  }
}

}  // namespace
}  // namespace crank::app
