// F12 shots land in the data directory, which someone else may have planted links in: a shot
// is always a new file in a real "screenshots" folder, never written through a link.

#include <gtest/gtest.h>

#include <unistd.h>

#include <ctime>
#include <filesystem>
#include <fstream>

#include "PngPicture.h"
#include "app/window/Screenshot.h"
#include "platform/engine/DataDir.h"
#include "platform/engine/Runtime.h"

namespace crank::app {
namespace {

namespace fs = std::filesystem;

struct ScreenshotFiles : ::testing::Test {
  Runtime rt;  // the game whose data dir the shots go to
  fs::path root = fs::temp_directory_path() / ("crankset-shots-" + std::to_string(::getpid()));
  fs::path data = root / "data";
  fs::path outside = root / "outside";
  std::vector<uint8_t> rgb = std::vector<uint8_t>(4 * 2 * 3, 200);

  void SetUp() override {
    fs::remove_all(root);
    fs::create_directories(data);
    fs::create_directories(outside);
    DataDir::set(data);
  }
  void TearDown() override {
    DataDir::reset();
    fs::remove_all(root);
  }
  bool outsideEmpty() const { return fs::is_empty(outside); }
};

TEST_F(ScreenshotFiles, EachShotIsANewPngInTheScreenshotsFolder) {
  std::string first, second, error;
  ASSERT_TRUE(Screenshot::saveNew(rgb, 4, 2, first, error)) << error;
  ASSERT_TRUE(Screenshot::saveNew(rgb, 4, 2, second, error)) << error;
  EXPECT_NE(first, second) << "a shot in the same millisecond takes the next name";
  for (const std::string& shot : {first, second}) {
    EXPECT_EQ(fs::path(shot).parent_path(), data / "screenshots");
    const test::Picture p = test::readPng(shot);
    EXPECT_EQ(p.width, 4);
    EXPECT_EQ(p.height, 2);
    EXPECT_EQ(p.at(3, 1), (std::array<int, 3>{200, 200, 200}));
  }
}

TEST_F(ScreenshotFiles, APlantedScreenshotsLinkIsRefused) {
  fs::create_directory_symlink(outside, data / "screenshots");
  std::string path, error;
  EXPECT_FALSE(Screenshot::saveNew(rgb, 4, 2, path, error));
  EXPECT_EQ(error, (data / "screenshots").string() + ": is a symbolic link, not a folder");
  EXPECT_TRUE(outsideEmpty());
}

// Shot names are the local time to the millisecond, so a planted link can wait at the next one.
TEST_F(ScreenshotFiles, ALinkPlantedAtTheNextNameIsNeverWrittenThrough) {
  const fs::path victim = outside / "victim.png";
  std::ofstream(victim) << "not the game's";
  fs::create_directories(data / "screenshots");
  const std::time_t now = std::time(nullptr);
  for (std::time_t t = now; t < now + 3; ++t) {
    std::tm local{};
    localtime_r(&t, &local);
    char stamp[32];
    std::strftime(stamp, sizeof stamp, "%Y%m%d-%H%M%S", &local);
    for (int ms = 0; ms < 1000; ++ms)
      fs::create_symlink(victim, data / "screenshots" / ("crankset-" + std::string(stamp) + "-" + std::to_string(ms) + ".png"));
  }
  std::string path, error;
  ASSERT_TRUE(Screenshot::saveNew(rgb, 4, 2, path, error)) << error;
  EXPECT_EQ(path.substr(path.size() - 6), "-2.png");
  EXPECT_EQ(test::readPng(path).width, 4);
  std::ifstream in(victim);
  EXPECT_EQ(std::string(std::istreambuf_iterator<char>(in), {}), "not the game's");
}

}  // namespace
}  // namespace crank::app
