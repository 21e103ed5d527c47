/*
 * Rides a bike over the test track and checks what it reports to the audio side. Continuous sound
 * is read from RideAudio::state() after frames have run, while one-off sounds such as landings and
 * crashes are looked up in AudioLog. Both are reached through static calls, so a test clears the
 * log or restores the time scale before its next step.
 */
#include <gtest/gtest.h>

#include "BikeRide.h"
#include "platform/audio/Audio.h"
#include "platform/audio/RideAudio.h"
#include "platform/bicycle/BikeSounds.h"
#include "platform/render/MeshRenderer.h"

namespace crank::test {
namespace {

// Walks the whole log without stopping, so the latest match wins; null means the clip never
// played. The result points at a log entry, so use it before AudioLog::clear().
const AudioEvent* lastOf(const std::string& clip) {
  const AudioEvent* found = nullptr;
  for (const AudioEvent& e : AudioLog::events())
    if (e.clip == clip) found = &e;
  return found;
}

// Over the test track's kicker: the roll follows the speed, the bike flies, lands with a
// thump as loud as the landing was hard.
TEST(BikeSounds, RollFollowsTheSpeedAndALandingThumpsByItsImpact) {
  BikeRide r;
  r.ride(1.0f, 2.0);
  const RideSound rolling = RideAudio::state();
  // bikeSpeed is in km/h and rollSpeed in metres per second: 36 km/h should give 10.
  EXPECT_NEAR(rolling.rollSpeed, r.model().bikeSpeed / 3.6f, 0.05f);
  EXPECT_GT(rolling.rollSpeed, 3.0f);
  EXPECT_FALSE(rolling.freewheeling) << "pedalling";
  EXPECT_FALSE(rolling.airborne);
  bool flew = false;
  // Starts above zero, so the check below fails unless some airborne frame reported no roll.
  float flyingRoll = 1.0f;
  while (Time::time() < 14.0f && r.position().z < 75.0f) {
    r.world.frames(1);
    if (RideAudio::state().airborne) {
      flew = true;
      flyingRoll = std::min(flyingRoll, RideAudio::state().rollSpeed);
    }
  }
  EXPECT_TRUE(flew);
  EXPECT_EQ(flyingRoll, 0.0f) << "no tyre roll in the air";
  r.ride(0.0f, 1.0);
  const AudioEvent* thump = lastOf("bike_land");
  ASSERT_NE(thump, nullptr) << "the landing";
  EXPECT_GT(thump->volume, 0.5f) << "a drop of a few metres is a big landing";
  EXPECT_TRUE(RideAudio::state().freewheeling) << "coasting on";

  // Drops the landing's thump, so the null check covers only the next half second.
  AudioLog::clear();
  r.ride(0.0f, 0.5);
  EXPECT_EQ(lastOf("bike_land"), nullptr) << "rolling on level ground never thumps";
}

TEST(BikeSounds, ACrashSoundsOnceAndAMutedOrPausedRideIsSilent) {
  BikeRide r;
  r.ride(1.0f, 1.5);
  r.bike.root->GetComponent<BikeSounds>()->source->mute = true;  // as the finish mutes the bike
  r.world.frames(1);
  EXPECT_EQ(RideAudio::state().rollSpeed, 0.0f);
  r.bike.root->GetComponent<BikeSounds>()->source->mute = false;
  r.world.frames(1);
  EXPECT_GT(RideAudio::state().rollSpeed, 1.0f);
  Time::setTimeScale(0.0f);  // a frozen result panel
  r.world.frames(1);
  EXPECT_EQ(RideAudio::state().rollSpeed, 0.0f);
  // The crash below needs time running again, or the wait for it would get nowhere.
  Time::setTimeScale(1.0f);

  r.pose().setRotation(math::fromEuler(Vec3(0, 0, 85)));  // on its side
  ASSERT_TRUE(r.world.until([&] { return r.model().crashed; }, 1.0));
  r.world.frames(2);
  EXPECT_EQ(AudioLog::count("bike_crash"), 1);
  r.seconds(1.0);
  EXPECT_EQ(AudioLog::count("bike_crash"), 1) << "lying there makes no more crashes";
  r.bike.root->SetActive(false);
  // No frame runs after SetActive(false), so deactivation itself has to silence the state.
  EXPECT_EQ(RideAudio::state().wheelSpeed, 0.0f) << "a bike put away is silent";
}

TEST(BikeSounds, WaterIsKnownByItsNameOrItsMaterial) {
  TestWorld w;
  GameObject *sea = nullptr, *pond = nullptr, *gap = nullptr;
  w.load("s", [&](Runtime& rt) {
    sea = &rt.CreateObject("Water");
    pond = &rt.CreateObject("Pond");
    // Pond can match only by material and Water only by name; Gap_12 has neither.
    pond->AddComponent<MeshRenderer>().material = "water";
    gap = &rt.CreateObject("Gap_12");
  });
  EXPECT_TRUE(BikeSounds::isWater(*sea));
  EXPECT_TRUE(BikeSounds::isWater(*pond));
  EXPECT_FALSE(BikeSounds::isWater(*gap));
}

}  // namespace
}  // namespace crank::test
