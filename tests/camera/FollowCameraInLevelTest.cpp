#include <gtest/gtest.h>

#include "level/CheckpointFlag.h"
#include "level/LevelFileParser.h"
#include "riding/TrackFixture.h"
#include "riding/TrackPieces.h"

namespace crank {
namespace {

// A road with a plain track piece standing across it close behind the start (no "wall"
// flag: the camera must keep out of every track piece) and a checkpoint ahead.
const char* kLevel = R"({
  "mode": "Career", "index": 1, "Objectives": [ { "FinishPoint": { "position": [0, 2, 120] } } ],
  "track": [ { "name": "Road", "position": [0, -0.25, 50], "size": [8, 0.5, 120] },
             { "name": "Bank", "position": [0, 3, -4], "size": [30, 8, 1] } ],
  "checkpoints": [ { "position": [0, 2, 6], "respawn": { "position": [0, -1.5, 2] } } ]
})";

class FollowCameraInLevel : public test::TrackFixture {
 protected:
  void SetUp() override {
    TrackFixture::SetUp();
    TrackPieces::install();
    LevelParse parsed = LevelFileParser::parseText(kLevel, "bank.json");
    ASSERT_TRUE(parsed.ok()) << parsed.error;
    startRide(*parsed.level);
  }
};

TEST_F(FollowCameraInLevel, TheCameraInFrontOfAWallIsOnTheBikesSideOfIt) {
  world.seconds(1.0);
  const float bankFront = -3.5f;
  const Vec3 eye = riding.camera->transform().position();
  EXPECT_GT(eye.z, bankFront) << "the camera is inside or behind the bank";
  EXPECT_LT(eye.z, bike().transform().position().z) << "still behind the bike";
  // It looks at the bike, not at the bank.
  const Vec3 toBike = glm::normalize(bike().transform().position() - eye);
  EXPECT_GT(glm::dot(riding.camera->transform().forward(), toBike), 0.85f);
}

TEST_F(FollowCameraInLevel, CheckpointFlagsFlipForTheBikeAndStayAfterTheCheckpointRetires) {
  ASSERT_NE(world.rt().Find("CheckPoint_1_Flags"), nullptr);
  GameObject& flags = *world.rt().Find("CheckPoint_1_Flags");
  auto* flag = flags.GetComponent<CheckpointFlag>();
  ASSERT_NE(flag, nullptr);
  GameObject& volume = *world.rt().Find("Volume");
  auto* trigger = volume.GetComponent<CheckpointFlagTrigger>();
  ASSERT_NE(trigger, nullptr);
  GameObject& crate = world.rt().CreateObject("crate");
  trigger->OnTriggerEnter(crate);
  world.seconds(1.0);
  EXPECT_FALSE(flag->passed()) << "only a bike passes a checkpoint";

  trigger->OnTriggerEnter(bike());
  enter(volume);  // the bike's own side of the same entry: the checkpoint retires a second later
  world.seconds(1.5);
  EXPECT_FLOAT_EQ(flag->progress(), 1.0f);
  EXPECT_FALSE(volume.transform().parent()->gameObject().activeSelf());
  EXPECT_TRUE(flags.activeInHierarchy());
  for (const ObjectRef& hinge : flag->hinges) {
    EXPECT_NEAR(std::fabs(math::deltaAngle(0.0f, hinge->transform().localEulerAngles().y)), 180.0f, 0.5f);
    const Color cloth = hinge->transform().child(0).gameObject().GetComponent<MeshRenderer>()->color;
    EXPECT_NEAR(cloth.g, CheckpointFlag::kPassed.g, 1e-4f);
    EXPECT_NEAR(cloth.r, CheckpointFlag::kPassed.r, 1e-4f);
  }
}

}  // namespace
}  // namespace crank
