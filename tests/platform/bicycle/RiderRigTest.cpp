/*
 * Checks how the rider's figure follows the bike: stunt clips, hands and feet pinned to bar and
 * pedals, leaning, and the ragdoll after a crash. Each test sets inputs on the hub, the animator
 * or the rig's own switches, runs frames so that the rig can answer, then measures world positions
 * or reads the rig's state. Limits are distances in metres, small where a limb must stay pinned
 * and large where it must have let go.
 */
#include <gtest/gtest.h>

#include "BikeRide.h"
#include "platform/bicycle/RiderRig.h"
#include "platform/render/Animator.h"

namespace crank::test {
namespace {

TEST(RiderRig, PlayStuntFiresEachStuntsTriggerAndPlaysItsClip) {
  // Stunt name first, then the trigger, which is also the clip and state name; bannyhope is the
  // pair whose names differ.
  const std::pair<const char*, const char*> stunts[] = {{"bannyhope", "bunnyHop"},
                                                        {"manual", "manual"},
                                                        {"backflip360", "backflip360"},
                                                        {"rightflip180", "rightflip180"}};
  for (const auto& [stunt, trigger] : stunts) {
    BikeRide r;
    r.world.frames(1);
    r.bike.rig->PlayStunt(stunt);
    // Read before another frame runs, so PlayStunt itself must have set the trigger.
    ASSERT_EQ(r.bike.animator->firedTriggers(), std::vector<std::string>{trigger}) << stunt;
    r.world.frames(1);
    EXPECT_EQ(r.bike.rig->playingClip(), trigger);
    EXPECT_EQ(r.bike.animator->currentState, trigger);
    r.seconds(3.0);
    EXPECT_EQ(r.bike.rig->playingClip(), "") << "every clip ends";
    EXPECT_EQ(r.bike.animator->currentState, "Riding");
  }
  BikeRide r;
  // Names must match exactly: wrong case, an empty string and the trigger's own name bunnyHop fire
  // nothing.
  for (const char* other : {"backflip", "BannyHope", "", "bunnyHop"}) r.bike.rig->PlayStunt(other);
  EXPECT_TRUE(r.bike.animator->firedTriggers().empty());
}

// The larger of the two foot-to-pedal distances, so one bound covers both feet; index 0 is left
// and 1 is right.
float farthest(RiderRig& rig, const BikeParts& bike) {
  float d = 0.0f;
  d = std::max(d, glm::distance(rig.footWorld(0), bike.pedalLeft->position()));
  d = std::max(d, glm::distance(rig.footWorld(1), bike.pedalRight->position()));
  return d;
}

float farthestHand(RiderRig& rig, const BikeParts& bike) {
  // Looked up under the fork, so the targets turn with the bar.
  const Transform* grips[2] = {bike.fork->find("grip_left"), bike.fork->find("grip_right")};
  return std::max(glm::distance(rig.handWorld(0), grips[0]->position()),
                  glm::distance(rig.handWorld(1), grips[1]->position()));
}

TEST(RiderRig, FeetFollowThePedalsAndHandsTheBarUntilUnpinned) {
  BikeRide r;
  RiderRig& rig = *r.bike.rig;
  r.hub->Horizontal = 1.0f;  // bar turned and rider leaning: the pins still hold
  for (int step = 0; step < 8; ++step) {
    // Eight steps of 45 degrees, 0 to 315, take the pedals once round.
    r.bike.crank->transform().setLocalRotation(math::angleAxis(45.0f * step, Vec3(1, 0, 0)));
    r.world.frames(3);
    ASSERT_LT(farthest(rig, r.bike), 0.02f) << "crank at " << 45 * step;
    ASSERT_LT(farthestHand(rig, r.bike), 0.02f);
  }
  // Clearing useFootOnly releases the feet alone; the hands stay pinned until useIk is cleared
  // too.
  rig.useFootOnly = false;
  r.bike.animator->SetBool("sideBike", true);
  r.seconds(1.0);
  EXPECT_GT(farthest(rig, r.bike), 0.2f) << "feet off the pedals";
  EXPECT_LT(farthestHand(rig, r.bike), 0.02f) << "hands still on the bar";
  EXPECT_TRUE(rig.sideBikePose());
  // Measured in the bike's own frame, where +X is right, so the left foot has to cross over to
  // pass 0.3.
  EXPECT_GT(r.bike.root->transform().inverseTransformPoint(rig.footWorld(0)).x, 0.3f)
      << "both legs off to the right";
  rig.useIk = false;
  r.bike.animator->SetBool("sideBike", false);
  r.bike.animator->SetBool("upper", true);
  r.seconds(1.0);
  EXPECT_GT(farthestHand(rig, r.bike), 0.3f) << "nothing pinned";
  EXPECT_GT(rig.handWorld(0).y, 1.6f) << "arms up and out";
}

TEST(RiderRig, LeansWithSteeringAndSideShiftAndMovesWithTheForwardShift) {
  BikeRide r;
  RiderRig& rig = *r.bike.rig;
  r.world.frames(2);
  const Vec3 hipsAtRest = rig.limbs.torso->position();
  r.hub->Horizontal = 1.0f;
  r.hub->HorizontalMassShift = 1.0f;
  r.world.frames(2);
  EXPECT_GT(rig.leanFrame->up().x, 0.3f) << "leaning right";
  r.hub->Horizontal = -1.0f;
  r.hub->HorizontalMassShift = -1.0f;
  r.world.frames(2);
  EXPECT_LT(rig.leanFrame->up().x, -0.3f);
  // Steering and side shift go back to zero, which leaves the forward shift as the input that
  // moves the hips.
  r.hub->Horizontal = r.hub->HorizontalMassShift = 0.0f;
  r.hub->VerticalMassShift = 1.0f;
  r.world.frames(2);
  EXPECT_GT(rig.limbs.torso->position().z, hipsAtRest.z + 0.08f) << "weight forward";
}

TEST(RiderRig, CrashThrowsOffARagdollThatTheRestartTakesAway) {
  BikeRide r;
  RiderRig& rig = *r.bike.rig;
  r.pose().setPosition(Vec3(-12, 0, -20));
  r.seconds(0.5);
  r.pose().setRotation(math::fromEuler(Vec3(0, 0, 85)));
  ASSERT_TRUE(r.world.until([&] { return rig.ragdoll() != nullptr; }, 1.0));
  EXPECT_TRUE(r.model().crashed);
  EXPECT_FALSE(rig.body->gameObject().activeSelf()) << "the riding rider is hidden";
  EXPECT_NE(rig.ragdoll()->GetComponent<Rigidbody>(), nullptr);
  r.seconds(0.5);
  // The player's restart key: the ragdoll goes as soon as the request is there.
  r.hub->restartBike = true;
  r.world.frames(1);
  EXPECT_EQ(rig.ragdoll(), nullptr);
  EXPECT_TRUE(rig.body->gameObject().activeSelf());
  EXPECT_FALSE(r.model().crashed);
  // And a crash that ends in the model's own restart does the same.
  r.pose().setRotation(math::fromEuler(Vec3(0, 0, -85)));
  ASSERT_TRUE(r.world.until([&] { return rig.ragdoll() != nullptr; }, 3.0));
  // The test makes no new request here; it waits for the crashed flag to clear by itself.
  ASSERT_TRUE(r.world.until([&] { return !r.model().crashed; }, 5.0));
  r.world.frames(1);
  EXPECT_EQ(rig.ragdoll(), nullptr);
  EXPECT_TRUE(rig.body->gameObject().activeSelf());
}

}  // namespace
}  // namespace crank::test
