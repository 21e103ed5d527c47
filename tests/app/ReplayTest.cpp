// A ride kept as its inputs and ridden again: the bot's ride of a level, replayed headless,
// ends where the ride ended, bit for bit; a replay that cannot be the same ride is refused.

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <sstream>

#include "app/headless/Autoplay.h"
#include "app/headless/HeadlessProgram.h"
#include "app/replay/ReplayRide.h"
#include "app/replay/RideRecording.h"
#include "app/replay/RideStart.h"
#include "support/TestWorld.h"

namespace crank::app {
namespace {

namespace fs = std::filesystem;

std::string assetsDir() {
  const char* root = std::getenv("CRANKSET_SOURCE_DIR");
  return (fs::path(root ? root : ".") / "assets").string();
}

ProgramOptions botRide(const test::TestWorld& world, int mode, int level) {
  ProgramOptions o;
  o.headless = true;
  o.autoplay = true;
  o.dataDir = world.dataDir().string();
  o.assetsDir = assetsDir();
  o.mode = mode;
  o.level = level;
  return o;
}

ProgramOptions replayOf(const fs::path& file) {
  ProgramOptions o;
  o.headless = true;
  o.assetsDir = assetsDir();
  o.replay = file.string();
  return o;
}

// The bot's ride, kept as a replay in its data folder.
struct KeptRide {
  AutoplayResult ride;
  fs::path file;
};
KeptRide rideAndKeep(const test::TestWorld& world, int mode, int level) {
  std::ostringstream out;
  KeptRide k{rideWithBot(botRide(world, mode, level), out),
             replayFileOf(world.dataDir(), mode, level)};
  return k;
}

TEST(Replay, TheBotsRideRiddenAgainEndsTheSameBitForBit) {
  struct Case {
    int mode, level;
    const char* what;
  };
  const Case cases[] = {
      {1, 1, "Career 1: tips dismissed in the ride, gates, a creek"},
      {2, 1, "Mega Ramp 1: the drop-in, a 10 m kicker and a flip in the air"},
      {1, 5, "Career 5: rollers and S-bends over water"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    test::TestWorld world;
    const KeptRide kept = rideAndKeep(world, c.mode, c.level);
    ASSERT_EQ(kept.ride.exitCode, 0) << kept.ride.outcome;
    ASSERT_TRUE(fs::is_regular_file(kept.file));

    std::ostringstream out;
    const ReplayResult again = replayRide(replayOf(kept.file), out);
    ASSERT_EQ(again.exitCode, 0) << again.error << "\n" << out.str();
    EXPECT_EQ(again.outcome, kept.ride.outcome);
    for (size_t i = 0; i < again.finalPose.size(); ++i)
      EXPECT_EQ(again.finalPose[i], kept.ride.finalPose[i]) << "pose component " << i;
    EXPECT_NE(kept.ride.finalPose[2], 0.0f) << "the bike went somewhere";
    EXPECT_TRUE(again.endsAsRecorded);
  }
}

TEST(Replay, ARideReachedThroughTheMenusIsKeptAndRiddenAgain) {
  // The ride starts mid-run: clocks, random draws and the save stand where the menus left them.
  test::TestWorld world;
  const char* root = std::getenv("CRANKSET_SOURCE_DIR");
  ProgramOptions o;
  o.headless = true;
  o.fps = 70.0f;  // frames that do not divide the physics step: the ride starts mid-step
  o.dataDir = world.dataDir().string();
  o.assetsDir = assetsDir();
  o.script =
      (fs::path(root ? root : ".") / "tests/scripts/replay_career1_from_menus.script").string();
  std::istringstream in;
  std::ostringstream out, err;
  ASSERT_EQ(runHeadless(o, in, out, err), 0) << out.str() << err.str();
  const fs::path file = replayFileOf(world.dataDir(), 1, 1);
  const ReplayRead kept = readReplay(file);
  ASSERT_TRUE(kept.ok) << kept.error;
  EXPECT_GT(kept.recording.clocks.time, 5.0) << "the menus ran first";
  EXPECT_TRUE(kept.recording.hadSave);
  EXPECT_NE(kept.recording.outcome.find("Outcome: completed Career level 1"), std::string::npos)
      << kept.recording.outcome;

  std::ostringstream again;
  const ReplayResult r = replayRide(replayOf(file), again);
  ASSERT_EQ(r.exitCode, 0) << r.error << "\n" << again.str();
  EXPECT_EQ(r.outcome, kept.recording.outcome);
  ASSERT_EQ(kept.recording.endPose.size(), 7u);
  EXPECT_TRUE(r.endsAsRecorded) << again.str();
}

TEST(Replay, ARideThatCannotBeTheSameIsRefusedWithItsReason) {
  test::TestWorld world;
  const KeptRide kept = rideAndKeep(world, 1, 1);
  ASSERT_EQ(kept.ride.exitCode, 0) << kept.ride.outcome;
  const ReplayRead read = readReplay(kept.file);
  ASSERT_TRUE(read.ok) << read.error;

  struct Case {
    const char* what;
    void (*change)(RideRecording&);
    const char* says;
  };
  const Case cases[] = {
      {"the level file changed since",
       [](RideRecording& r) { r.levelDigest[0] = r.levelDigest[0] == '0' ? '1' : '0'; },
       "has changed since this ride was recorded"},
      {"the level file is gone", [](RideRecording& r) { r.levelFile = "career_99.json"; },
       "cannot be read"},
      {"a button that is not there",
       [](RideRecording& r) {
         r.frames[10].actions.push_back({true, {"press", "Level_1/NoSuchButton"}});
       },
       "went another way at frame 11: there is no button Level_1/NoSuchButton"},
      {"an action of another program",
       [](RideRecording& r) {
         r.frames[3].actions.push_back({false, {"teleport", "0", "0"}});
       },
       "does not know (teleport)"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    RideRecording changed = read.recording;
    c.change(changed);
    const fs::path file = world.dataDir() / "changed.replay";
    ASSERT_EQ(writeReplay(file, changed), "");
    std::ostringstream out;
    const ReplayResult r = replayRide(replayOf(file), out);
    EXPECT_EQ(r.exitCode, 2);
    EXPECT_NE(r.error.find(c.says), std::string::npos) << r.error;
  }
}

TEST(Replay, DamagedReplayFilesAreRefusedNotRidden) {
  const std::string good =
      R"("replay":1,"program":"0.1","mode":1,"level":1,"bike":0,"sky":1,)"
      R"("level_file":"career_01.json","level_sha256":"ab","seed":1,"draws":0,)";
  const std::string cases[][2] = {
      {"not json", "not a JSON object"},
      {R"({"replay":2})", "format is not 1"},
      {"{" + good + R"("frames":[{"dt":-1}]})", "time step"},
      {"{" + good + R"("frames":[{"dt":0.02,"repeat":99999999999}]})", "more frames"},
      {"{" + good + R"("frames":[{"dt":0.02,"do":[["sideways","key","A","1"]]}]})",
       "neither before nor in"},
      {"{" + good + R"("frames":[{"dt":0.02,"do":[["in"]]}]})", "short list of words"},
      {R"({"replay":1,"program":"0.1","mode":1,"level":1,"bike":0,"sky":1,"level_file":"../../etc/passwd",)"
       R"("level_sha256":"ab","seed":1,"draws":0,"frames":[]})",
       "plain file name"},
      {R"({"replay":1,"program":"0.1","mode":7,"level":1,"bike":0,"sky":1,"level_file":"a.json",)"
       R"("level_sha256":"ab","seed":1,"draws":0,"frames":[]})",
       "out of range"},
      {"{" + good + R"("frames":[{"dt":"fast"}]})", "not a replay this program can ride"},
  };
  for (const auto& [text, says] : cases) {
    const ReplayRead r = parseReplay(text);
    EXPECT_FALSE(r.ok) << text;
    EXPECT_NE(r.error.find(says), std::string::npos) << text << " -> " << r.error;
  }
  // And one that is whole reads back as it was written.
  const ReplayRead whole =
      parseReplay("{" + good +
                  R"("frames":[{"dt":0.02,"repeat":3},)"
                  R"({"dt":0.015,"do":[["before","axis","Vertical","0x1p-1"]]}]})");
  ASSERT_TRUE(whole.ok) << whole.error;
  ASSERT_EQ(whole.recording.frames.size(), 4u);
  EXPECT_EQ(parseReplay(replayText(whole.recording)).recording.frames.size(), 4u);
  EXPECT_EQ(whole.recording.frames[3].dt, 0.015f);
}

}  // namespace
}  // namespace crank::app
