/*
 * Plays a whole career level from a script and checks the result, down to the coins in the saved
 * game. firstPedals builds the level in code and scriptText reads the commands; play then replays
 * them frame by frame through the input axes and the named operations. Each of those frames goes
 * through frame(), which records things that are gone by the end, such as slow motion and where a
 * revive put the bike. The level's geometry, the script's timing and the expected numbers depend
 * on each other, so a change to one usually means changing the others.
 */
#include <cstdlib>
#include <fstream>
#include <sstream>

#include <nlohmann/json.hpp>

#include "platform/engine/Operations.h"
#include "platform/input/Input.h"
#include "riding/TrackFixture.h"

namespace crank {
namespace {

// Career level 1 as the shipped file lays it out, built here so that the ride does not hang on
// the file: a speed strip, a kicker over a creek (the fail zone), a checkpoint, a hill with its
// slope zones, hazards and props beside the road, and the gate.
LevelDefinition firstPedals() {
  auto piece = [](const char* name, Vec3 pos, Vec3 size, const char* tag, bool trigger = false) {
    LevelPiece p;
    p.name = name;
    p.tag = tag;
    p.position = pos;
    p.size = size;
    p.trigger = trigger;
    return p;
  };
  // A yaw of 180 degrees turns the slope round. HillUp and HillDown are the same wedge and differ
  // just in that, so one climbs to the flat top and the other descends from it.
  auto wedge = [&](const char* name, Vec3 pos, Vec3 size, float yaw = 0.0f) {
    LevelPiece p = piece(name, pos, size, "Track");
    p.shape = MeshShape::Wedge;
    p.rotation = {0.0f, yaw, 0.0f};
    return p;
  };
  LevelDefinition d;
  d.isTimeBased = true;
  d.Minutes = 2;
  d.GiveReward = true;
  // The bands are percentages of the clock left at the finish. The scripted ride ends in the 40 to
  // 69 band and so earns 100 coins.
  d.RewardLevels = {{0, 39, {{RewardTypes::Coins, 50}}}, {40, 69, {{RewardTypes::Coins, 100}}},
                    {70, 100, {{RewardTypes::Coins, 150}}}};
  d.start.position = {0.0f, 0.5f, 0.0f};
  d.objectives.push_back({std::string("Read the riding tips"), std::nullopt});
  d.objectives.push_back({std::string("Ride to the yellow gate"), piece("Gate", {0, 2, 140}, {8, 4, 1}, "FinishPoint", true)});
  d.tutorial = {"Pedal.", "Lean.", "Reach the gate."};
  // Positions are centres, so Road spans z from -10 to 60 and Landing from 64 to 190. The 4 m
  // between them is the gap, which the Creek fail zone at 62 fills exactly. The hill's parts meet
  // at z 105 and 115, with the flat top at y 2, level with the upper edges of both wedges.
  d.sections.push_back({"track",
                        {piece("Ground", {0, -0.6f, 20}, {120, 0.2f, 80}, "Track"),
                         piece("GroundBeyond", {0, -0.6f, 132}, {120, 0.2f, 136}, "Track"),
                         piece("Road", {0, -0.25f, 25}, {8, 0.5f, 70}, "Track"),
                         piece("Landing", {0, -0.25f, 127}, {8, 0.5f, 126}, "Track"),
                         wedge("HillUp", {0, 1, 100}, {8, 2, 10}),
                         piece("HillTop", {0, 1.75f, 110}, {8, 0.5f, 10}, "Track"),
                         wedge("HillDown", {0, 1, 120}, {8, 2, 10}, 180.0f)}});
  d.sections.push_back({"speedZones",
                        {piece("SpeedStrip", {0, 1.5f, 18}, {8, 3, 4}, "triggerEnter", true),
                         piece("SpeedStripEnd", {0, 1.5f, 32}, {8, 3, 1}, "speedExit", true)}});
  // The kicker runs from z 50 to 60, so its far edge lies where the road ends and the gap begins.
  LevelPiece kicker = wedge("Kicker", {0, 0.6f, 55}, {8, 1.2f, 10});
  kicker.params = {{"runUp", 6}, {"poseZone", 22}};
  d.sections.push_back({"stuntRamps", {kicker}});
  d.sections.push_back({"failZones", {piece("Creek", {0, -2, 62}, {120, 2.6f, 4}, "GameFail", true)}});
  LevelPiece checkpoint = piece("CheckPoint", {0, 2, 72}, {8, 4, 0.5f}, "CheckPoint", true);
  // The respawn pose is relative to the piece: (0, 2, 72) plus (0, -1.5, 13) gives (0, 0.5, 85).
  // That point is written out again in frame() and in the test, so moving the checkpoint means
  // changing all three.
  checkpoint.respawn = LevelPose{{0.0f, -1.5f, 13.0f}, {0.0f, 0.0f, 0.0f}};
  d.sections.push_back({"checkpoints", {checkpoint}});
  // The four zones are centred on the joints of the hill, at z 95, 105, 115 and 125.
  d.sections.push_back({"slopes",
                        {piece("HillStart", {0, 1.5f, 95}, {8, 3, 1}, "SlopeEnter", true),
                         piece("HillCrest", {0, 3.5f, 105}, {8, 3, 1}, "SlopeExit", true),
                         piece("HillDrop", {0, 3.5f, 115}, {8, 3, 1}, "DownSlopeEnter", true),
                         piece("HillFoot", {0, 1.5f, 125}, {8, 3, 1}, "SlopeExit", true)}});
  LevelPiece blade = piece("Blade", {14, 4, 92.6f}, {0.3f, 7, 0.3f}, "hitProps");
  blade.params = {{"delay", 3}, {"rotateAxis", "Z"}, {"rotateSpeed", 40}};
  d.sections.push_back({"hazards", {blade, piece("Nettles", {-10, 0, 110}, {4, 1, 6}, "hitProps", true)}});
  LevelPiece crate = piece("Crate", {6, 0, 45}, {1, 1, 1}, "Props");
  crate.params = {{"mass", 8}, {"force", 4}};
  d.sections.push_back({"props", {crate}});
  return d;
}

std::string scriptText() {
  // Without the variable the path is relative to the working directory. A file that can't be
  // opened gives an empty string, which the test catches before the ride starts.
  const char* root = std::getenv("CRANKSET_SOURCE_DIR");
  std::ifstream in(std::string(root ? root : ".") + "/tests/scripts/riding_first_pedals.script");
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

class Ride : public test::TrackFixture {
 protected:
  // What the ride went through, sampled every frame.
  float lowestTimeScale = 1.0f;
  bool controlsUsableAt45 = false;
  int revivesAtTheCheckpoint = 0;
  int lastCount = 0;

  void frame() {
    world.frames(1);
    lowestTimeScale = std::min(lowestTimeScale, Time::timeScale());
    // A revive is noticed by the change of the count, and the bike is measured in that same frame,
    // before it can ride out of the 0.3 m radius.
    if (gm().ReviveCount != lastCount) {
      lastCount = gm().ReviveCount;
      if (glm::distance(bike().transform().position(), Vec3(0.0f, 0.5f, 85.0f)) < 0.3f) ++revivesAtTheCheckpoint;
    }
  }
  // Plays the headless program's script commands against this world, frame by frame.
  void play(const std::string& text) {
    std::istringstream lines(text);
    std::string line;
    double clock = 0.0;
    while (std::getline(lines, line)) {
      // Text after # is dropped. Without one, find returns npos and substr keeps the whole line.
      const auto words = Operations::tokenize(line.substr(0, line.find('#')));
      if (words.empty()) continue;
      if (words[0] == "wait") {
        const double until = clock + std::stod(words[1]);
        // The small margin absorbs rounding in the summed frame times. With frames of 0.02 s, a
        // wait of 0.1 is five frames; a sum of 0.0999999 would otherwise add a sixth and shift the
        // rest of the script.
        while (clock + 1e-6 < until) {
          frame();
          clock += world.frameDelta();
          // Half a frame on either side picks out the one frame nearest to 4.5 s.
          if (std::fabs(clock - 4.5) < world.frameDelta() / 2)
            controlsUsableAt45 = riding.touchCanvas->GetComponent<CanvasGroup>()->interactable;
        }
      } else if (words[0] == "axis") {
        Input::of(world.rt()).setAxis(words[1], std::stof(words[2]));
      } else if (words[0] == "call") {
        const auto r = Operations::call(world.rt(), words[1], {words.begin() + 2, words.end()});
        EXPECT_TRUE(r.ok) << line << ": " << r.error;
      } else if (words[0] == "quit") {
        return;
      } else {
        // ASSERT_EQ returns from play alone, so an unknown command ends the replay but the test's
        // own checks still run.
        ASSERT_EQ(words[0], "state") << "the ride script only waits, steers, calls and reports";
      }
    }
  }
};

TEST_F(Ride, ScriptedRideJumpsFallsTwiceAndFinishesTheLevel) {
  const std::string script = scriptText();
  ASSERT_FALSE(script.empty()) << "tests/scripts/riding_first_pedals.script";
  playableLevels = 2;  // not the last level: no final bonus
  startRide(firstPedals());
  play(script);

  EXPECT_TRUE(controlsUsableAt45) << "the countdown handed over the controls";
  EXPECT_EQ(track().respawnPos, Vec3(0.0f, 0.5f, 85.0f)) << "the checkpoint's marker";
  EXPECT_LT(lowestTimeScale, 0.5f) << "slow motion off the kicker";
  EXPECT_EQ(revivesAtTheCheckpoint, 2);
  EXPECT_EQ(gm().ReviveCount, 2);
  EXPECT_EQ(gm().Objectives, 0);
  EXPECT_TRUE(shown(ui.complete));
  EXPECT_FALSE(shown(ui.failed));

  std::ifstream file(world.dataDir() / "SavedGame.json");
  // Parsing with exceptions off turns a missing or broken file into a discarded value, which fails
  // the next check and does not throw.
  const auto saved = nlohmann::json::parse(file, nullptr, false);
  ASSERT_FALSE(saved.is_discarded());
  EXPECT_EQ(saved["Coins"], 200) << "100 for 40-69 % of the clock left, plus the level bonus";
}

}  // namespace
}  // namespace crank
