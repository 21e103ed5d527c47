#pragma once
// A bike on the test track with its control record, ridden at 60 frames a second.

#include <cmath>
#include <string>

#include "platform/bicycle/BicycleModel.h"
#include "platform/bicycle/BikeBuilder.h"
#include "platform/bicycle/StuntStateSource.h"
#include "platform/bicycle/TestTrack.h"
#include "platform/bicycle/controlHub.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Runtime.h"
#include "platform/physics/Rigidbody.h"
#include "support/TestWorld.h"

namespace crank::test {

// Stands in for the game's pedalling component: says whether a stunt is running.
struct StuntSwitch : Component, StuntStateSource {
  bool on = false;
  bool isStuntOn() const override { return on; }
};

// Stands in for the game's input bridge: rewrites the restart flags every frame, as it does.
struct RestartFlagsRewriter : Component {
  controlHub* hub = nullptr;
  bool restartHeld = false;
  void Update() override {
    hub->restartBike = restartHeld;
    hub->fullRestartBike = false;
  }
};

struct BikeRide {
  TestWorld world{60.0f};
  controlHub* hub = nullptr;
  RestartFlagsRewriter* bridge = nullptr;
  StuntSwitch* stunt = nullptr;
  BikeParts bike;

  explicit BikeRide(const BikeDesign& design = {}, bool withBridge = false) {
    world.load("track", [&](Runtime& rt) {
      TestTrack::build(rt);
      auto& scenario = rt.CreateObject("gameScenario");
      hub = &scenario.AddComponent<controlHub>();
      if (withBridge) {
        bridge = &scenario.AddComponent<RestartFlagsRewriter>();
        bridge->hub = hub;
      }
      bike = BikeBuilder::build(rt, design);
      stunt = &bike.crank->AddComponent<StuntSwitch>();
    });
  }

  BicycleModel& model() { return *bike.model; }
  Rigidbody& body() { return *bike.body; }
  Transform& pose() { return bike.root->transform(); }
  Vec3 position() { return pose().position(); }
  float speed() { return glm::length(body().velocity()); }
  float heading() {
    const Vec3 f = pose().forward();
    return std::atan2(f.x, f.z) * math::kRad2Deg;
  }
  // Angle between the bike's up and the world's up, degrees.
  float tilt() { return math::angleBetween(pose().up(), Vec3(0, 1, 0)); }

  void seconds(double s) { world.seconds(s); }
  void ride(float vertical, double s, float horizontal = 0.0f) {
    hub->Vertical = vertical;
    hub->Horizontal = horizontal;
    world.seconds(s);
  }
  std::string describe() {
    const Vec3 p = position();
    const Vec3 e = pose().eulerAngles();
    char buf[200];
    std::snprintf(buf, sizeof buf,
                  "t=%5.2fs speed=%5.1f km/h pos=(%6.2f %5.2f %7.2f) rot=(%6.1f %6.1f %6.1f)%s%s",
                  Time::time(), model().bikeSpeed, p.x, p.y, p.z, e.x, e.y, e.z,
                  model().crashed ? " crashed" : "", model().isGrounded() ? "" : " airborne");
    return buf;
  }
};

}  // namespace crank::test
