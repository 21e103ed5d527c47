// The ghost of a level's best ride: the bot's ride of Career 1 is kept as a ghost, and the next
// ride shows it as a see-through bike and rider standing where the first ride's bike stood at
// the same ride time; the settings switch hides it, and a damaged ghost is refused.

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>

#include "app/headless/Autoplay.h"
#include "core/GhostFile.h"
#include "core/SaveData.h"
#include "platform/engine/DataDir.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Rigidbody.h"
#include "platform/render/MeshRenderer.h"
#include "riding/GamePlayManager.h"
#include "riding/GhostRecorder.h"
#include "riding/GhostRider.h"
#include "support/TestWorld.h"

namespace crank::app {
namespace {

namespace fs = std::filesystem;

ProgramOptions career1(const test::TestWorld& world) {
  const char* root = std::getenv("CRANKSET_SOURCE_DIR");
  ProgramOptions o;
  o.headless = true;
  o.autoplay = true;
  o.dataDir = world.dataDir().string();
  o.assetsDir = (fs::path(root ? root : ".") / "assets").string();
  o.mode = 1;
  o.level = 1;
  return o;
}

// Where the bike stood after each frame, by the ghost steps recorded so far.
using Track = std::map<size_t, Vec3>;

AutoplayResult ride(const test::TestWorld& world, const std::function<void(Runtime&)>& look) {
  std::ostringstream out;
  AutoplayResult r = rideWithBot(career1(world), out, look);
  SaveData::Instance().reset();
  return r;
}

Track rideAndTrack(const test::TestWorld& world) {
  Track track;
  const AutoplayResult r = ride(world, [&track](Runtime& rt) {
    const auto* rec = rt.FindObjectOfType<GhostRecorder>();
    const auto* gm = rt.FindObjectOfType<GamePlayManager>();
    if (rec && gm && gm->PlayerBike() && rec->stepsRecorded() > 0)
      track[rec->stepsRecorded()] = gm->PlayerBike()->transform().position();
  });
  EXPECT_EQ(r.exitCode, 0) << r.outcome;
  return track;
}

std::string bytesOf(const fs::path& file) {
  std::ifstream in(file, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), {}};
}

TEST(Ghost, TheBestRideRidesBesideTheNextRideWhereItsBikeStood) {
  test::TestWorld world;
  const Track first = rideAndTrack(world);
  const fs::path file = GhostFile::of(world.dataDir(), 1, 1);
  const GhostRead kept = GhostFile::read(file);
  ASSERT_TRUE(kept.ok) << kept.error;
  EXPECT_EQ(kept.ride.mode, 1);
  EXPECT_EQ(kept.ride.level, 1);
  ASSERT_GT(kept.ride.steps.size(), 100u);
  EXPECT_LT(fs::file_size(file), 64 + kept.ride.steps.size() * 40) << "compact: 40 bytes a step";

  int compared = 0, shownSteps = 0;
  const AutoplayResult second = ride(world, [&](Runtime& rt) {
    const auto* ghost = rt.FindObjectOfType<GhostRider>();
    ASSERT_NE(ghost, nullptr);
    ASSERT_TRUE(ghost->hasGhost());
    const int step = ghost->shownStep();
    GameObject* bike = ghost->bikeCopy();
    GameObject* rider = ghost->riderCopy();
    if (step < 0) return;
    ++shownSteps;
    ASSERT_TRUE(bike && rider);
    ASSERT_TRUE(bike->activeInHierarchy() && rider->activeInHierarchy());
    // Step k shows the pose the first ride's bike had when k steps were recorded, give or take
    // the step the frame ended in.
    float nearest = 1e9f;
    for (size_t k : {static_cast<size_t>(step), static_cast<size_t>(step) + 1})
      if (auto it = first.find(k); it != first.end())
        nearest = std::min(nearest, glm::length(it->second - bike->transform().position()));
    if (nearest < 1e9f) {
      ++compared;
      EXPECT_LT(nearest, 0.02f) << "ghost step " << step;
    }
    EXPECT_LT(glm::length(rider->transform().position() - bike->transform().position()), 2.0f);
  });
  ASSERT_EQ(second.exitCode, 0) << second.outcome;
  EXPECT_GT(compared, 100);
  EXPECT_GE(shownSteps, 100);

  // The copies are pictures only, see-through, with nothing that rides or collides.
  test::TestWorld look;
  fs::create_directories(GhostFile::of(look.dataDir(), 1, 1).parent_path());
  fs::copy_file(file, GhostFile::of(look.dataDir(), 1, 1));
  bool checked = false;
  ride(look, [&checked](Runtime& rt) {
    const auto* ghost = rt.FindObjectOfType<GhostRider>();
    if (checked || !ghost || ghost->shownStep() < 0) return;
    checked = true;
    for (GameObject* copy : {ghost->bikeCopy(), ghost->riderCopy()}) {
      const auto meshes = copy->GetComponentsInChildren<MeshRenderer>();
      EXPECT_GT(meshes.size(), 3u) << copy->name();
      for (const MeshRenderer* m : meshes) EXPECT_FLOAT_EQ(m->color.a, GhostRider::kAlpha);
      EXPECT_TRUE(copy->GetComponentsInChildren<Rigidbody>(true).empty());
      EXPECT_TRUE(copy->GetComponentsInChildren<Collider>(true).empty());
      for (const Transform* part : copy->transform().children())
        EXPECT_EQ(part->gameObject().GetComponents<Component>().size(), 1u)
            << "a mesh and nothing else";
    }
  });
  EXPECT_TRUE(checked);
}

TEST(Ghost, AFasterRideReplacesTheKeptGhostASlowerOneDoesNot) {
  test::TestWorld world;
  rideAndTrack(world);
  const fs::path file = GhostFile::of(world.dataDir(), 1, 1);
  const GhostRead kept = GhostFile::read(file);
  ASSERT_TRUE(kept.ok) << kept.error;
  const size_t steps = kept.ride.steps.size();

  struct Case {
    const char* what;
    size_t keptSteps;
    bool replaced;
  };
  const Case cases[] = {
      {"a kept ghost 10 steps faster stays", steps - 10, false},
      {"a kept ghost 10 steps slower is replaced", steps + 10, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    GhostRide other = kept.ride;
    other.steps.resize(c.keptSteps, other.steps.back());
    ASSERT_EQ(GhostFile::write(file, other), "");
    // The ghost shows from GO and is hidden once its own ride is over.
    bool shown = false, hiddenAfter = false;
    ride(world, [&](Runtime& rt) {
      const auto* ghost = rt.FindObjectOfType<GhostRider>();
      if (!ghost || !ghost->bikeCopy()) return;
      const bool on = ghost->bikeCopy()->activeInHierarchy();
      EXPECT_EQ(on, ghost->shownStep() >= 0);
      shown = shown || on;
      hiddenAfter = hiddenAfter || (shown && !on);
    });
    EXPECT_TRUE(shown);
    if (c.keptSteps < steps) {
      EXPECT_TRUE(hiddenAfter) << "the faster ghost's ride ended first";
    }
    const GhostRead now = GhostFile::read(file);
    ASSERT_TRUE(now.ok) << now.error;
    EXPECT_EQ(now.ride.steps.size() == c.keptSteps, !c.replaced) << now.ride.steps.size();
  }
}

TEST(Ghost, NoGhostRidesWhenSwitchedOffOrItsFileIsDamaged) {
  std::string good;
  {
    test::TestWorld world;
    rideAndTrack(world);
    good = bytesOf(GhostFile::of(world.dataDir(), 1, 1));
    ASSERT_GT(good.size(), 1000u);
  }
  std::string nanPosition = good;
  const float nan = std::nanf("");
  std::memcpy(&nanPosition[24 + 40 * 5], &nan, 4);
  std::string otherLevel = good;
  otherLevel[12] = 7;
  struct Case {
    const char* what;
    std::string bytes;
    bool switchedOff;
    const char* says;  // the warning, empty for none
  };
  const Case cases[] = {
      {"switched off in the settings", good, true, ""},
      {"cut short", good.substr(0, good.size() - 7), false, "steps take"},
      {"not a ghost at all", "{\"ghost\": true}" + std::string(40, ' '), false, "not a ghost"},
      {"a position that is not a number", nanPosition, false, "broken pose at step 6"},
      {"the ghost of another level", otherLevel, false, "another level"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    test::TestWorld world;
    DataDir::set(world.dataDir());
    if (c.switchedOff) GhostSetting::set(false);
    const fs::path file = GhostFile::of(world.dataDir(), 1, 1);
    fs::create_directories(file.parent_path());
    std::ofstream(file, std::ios::binary) << c.bytes;
    bool anyGhost = false;
    const AutoplayResult r = ride(world, [&anyGhost](Runtime& rt) {
      const auto* ghost = rt.FindObjectOfType<GhostRider>();
      anyGhost =
          anyGhost || (ghost && ghost->hasGhost()) || rt.Find("GhostBike") || rt.Find("GhostRider");
    });
    EXPECT_EQ(r.exitCode, 0) << r.outcome;
    EXPECT_FALSE(anyGhost);
    if (*c.says) {
      EXPECT_TRUE(world.log().contains(LogLevel::Warning, c.says));
    }
  }
}

}  // namespace
}  // namespace crank::app
