#include <gtest/gtest.h>

#include <algorithm>

#include "RidingFixture.h"
#include "platform/input/Input.h"
#include "platform/physics/BoxCollider.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/RenderEffects.h"
#include "riding/RideEffects.h"

namespace crank {
namespace {

GameObject& volume(Runtime& rt, const std::string& tag, float z) {
  auto& o = rt.CreateObject(tag);
  o.setTag(tag);
  o.transform().setPosition({0, 1, z});
  o.AddComponent<BoxCollider>().isTrigger = true;
  o.transform().setLocalScale({10, 2, 1});
  return o;
}

// A real ride down the kit's test track: through a checkpoint, over a fail zone with water
// under it, off the kicker and down onto the landing. Headless, nothing advances the effects,
// so everything they were asked for is still there to look at.
TEST(RideEffects, ACheckpointFlashesWaterSplashesAndAHardLandingRaisesDustAndShakes) {
  test::TrackRide ride;
  Runtime& rt = ride.world.rt();
  ride.bike.root->AddComponent<RideEffects>();
  volume(rt, "CheckPoint", 12);
  volume(rt, "GameFail", 25);
  auto& water = rt.CreateObject("Creek");
  water.transform().setPosition({0, -0.2f, 25});
  auto& surface = water.AddComponent<MeshRenderer>();
  surface.size = {12, 0.1f, 4};
  surface.material = "water";
  RenderEffects& fx = RenderEffects::of(rt);

  Input::of(rt).setAxis("Vertical", 1.0f);
  float flashAt12 = 0.0f;
  size_t particlesBeforeLanding = 0;
  float shakeAtLanding = 0.0f;
  while (ride.world.rt().time().time < 14.0 && ride.position().z < 80.0f) {
    ride.world.frames(1);
    const float z = ride.position().z;
    if (z < 14.0f) flashAt12 = std::max(flashAt12, fx.flashColor().a);
    if (z < TestTrack::kRampEnd) particlesBeforeLanding = fx.particles().size();
    shakeAtLanding = std::max(shakeAtLanding, fx.shakeStrength());
  }
  ASSERT_GT(ride.position().z, 70.0f) << "the ride got over the gap";
  EXPECT_GT(flashAt12, 0.2f) << "the checkpoint flashed";

  const auto& all = fx.particles();
  const bool splashed = std::any_of(all.begin(), all.begin() + static_cast<long>(particlesBeforeLanding), [](const Particle& p) {
    return p.gravity > 5.0f && std::abs(p.position.z - 25.0f) < 2.0f && std::abs(p.position.y + 0.15f) < 0.5f;
  });
  EXPECT_TRUE(splashed) << "a splash on the water's surface at the fail zone";
  const bool dustOnLanding = std::any_of(all.begin() + static_cast<long>(particlesBeforeLanding), all.end(),
                                         [](const Particle& p) { return p.position.z > TestTrack::kGapEnd - 2.0f; });
  EXPECT_TRUE(dustOnLanding) << "dust where the bike came down";
  EXPECT_GT(shakeAtLanding, 0.0f) << "the view shook on the hard landing";
}

TEST(RenderEffects, ParticlesAgeOutTheFlashFadesAndTheShakeSettles) {
  test::TestWorld w;
  RenderEffects& fx = RenderEffects::of(w.rt());
  fx.dust({0, 0, 0}, 1.0f);
  fx.flash(Color{1, 1, 1, 1}, 0.4f);
  fx.shake(1.0f, 0.4f);
  ASSERT_FALSE(fx.particles().empty());
  EXPECT_GT(glm::length(fx.shakeOffset() + Vec3(1e-3f)), 0.0f);
  fx.advance(0.2f);
  EXPECT_LT(fx.flashColor().a, 1.0f);
  EXPECT_GT(fx.flashColor().a, 0.0f);
  fx.shake(0.1f);  // a weaker shake does not cut the running one short
  EXPECT_GT(fx.shakeStrength(), 0.4f);
  for (int i = 0; i < 20; ++i) fx.advance(0.1f);
  EXPECT_TRUE(fx.particles().empty());
  EXPECT_EQ(fx.flashColor().a, 0.0f);
  EXPECT_EQ(fx.shakeOffset(), Vec3(0.0f));
  // However much the game asks for, the list stays bounded.
  for (int i = 0; i < 200; ++i) fx.splash({0, 0, 0}, 4.0f);
  EXPECT_EQ(fx.particles().size(), RenderEffects::kMaxParticles);
}

}  // namespace
}  // namespace crank
