#pragma once
// Worlds for the riding tests: a crank with its parts and a bike model whose speed the test
// sets (no physics), and a real bike on the kit's test track with the game's input bridge
// and pedalling component wired as the gameplay scene wires them.

#include <cmath>

#include "platform/bicycle/BicycleModel.h"
#include "platform/bicycle/BikeBuilder.h"
#include "platform/bicycle/RiderRig.h"
#include "platform/bicycle/TestTrack.h"
#include "platform/bicycle/controlHub.h"
#include "platform/engine/Runtime.h"
#include "platform/physics/Rigidbody.h"
#include "riding/pedalControls.h"
#include "riding/riderInput.h"
#include "support/TestWorld.h"

namespace crank::test {

// Signed turn of an object about its own X axis, degrees, from its rest orientation.
inline float turnAboutX(const Transform& t) {
  const Quat q = t.localRotation();
  return 2.0f * std::atan2(q.x, q.w) * math::kRad2Deg;
}

// One physics step per frame; the bike model has no body, so its speed stays what the test sets.
struct CrankBench {
  TestWorld world{50.0f};
  controlHub* hub = nullptr;
  BicycleModel* bike = nullptr;
  pedalControls* pedals = nullptr;
  GameObject* crank = nullptr;
  GameObject* left = nullptr;
  GameObject* right = nullptr;
  GameObject* com = nullptr;
  GameObject* rider = nullptr;

  CrankBench() {
    Log::setStderrMinimum(LogLevel::Error);  // the body-less bike model warns at start
    world.load("bench", [&](Runtime& rt) {
      hub = &rt.CreateObject("gameScenario").AddComponent<controlHub>();
      GameObject& body = rt.CreateObject("bike");
      bike = &body.AddComponent<BicycleModel>();
      crank = &rt.CreateObject("bicycle_pedals", &body.transform());
      left = &rt.CreateObject("pedal_left", &crank->transform());
      right = &rt.CreateObject("pedal_right", &crank->transform());
      com = &rt.CreateObject("CoM", &body.transform());
      rider = &rt.CreateObject("rider", &body.transform());
      pedals = &crank->AddComponent<pedalControls>();
      pedals->linkToBike = bike;
      pedals->pedalLeft = left;
      pedals->pedalRight = right;
      pedals->CoM = com;
      pedals->veloMan = rider;
      pedals->stuntBike = body;
    });
    world.frames(1);  // starts
  }
  float crankAngle() const { return turnAboutX(crank->transform()); }
  // One physics step; returns how far the crank turned in it.
  float step() {
    const float before = crankAngle();
    world.frames(1);
    return math::deltaAngle(before, crankAngle());
  }
};

// A real bike standing on the kit's test track, driven through the game's components.
struct TrackRide {
  TestWorld world;
  controlHub* hub = nullptr;
  riderInput* input = nullptr;
  pedalControls* pedals = nullptr;
  BikeParts bike;

  explicit TrackRide(float fps = 60.0f) : world(fps) {
    world.load("track", [&](Runtime& rt) {
      TestTrack::build(rt);
      auto& scenario = rt.CreateObject("gameScenario");
      hub = &scenario.AddComponent<controlHub>();
      input = &scenario.AddComponent<riderInput>();
      bike = BikeBuilder::build(rt, BikeDesign{});
      pedals = &bike.crank->AddComponent<pedalControls>();
      pedals->linkToBike = bike.model;
      pedals->linkToRider = bike.rig;
      pedals->pedalLeft = &bike.pedalLeft->gameObject();
      pedals->pedalRight = &bike.pedalRight->gameObject();
      pedals->CoM = &bike.centreOfMass->gameObject();
      pedals->veloMan = &bike.riderBody->gameObject();
      pedals->stuntBike = bike.root;
    });
  }
  Rigidbody& body() { return *bike.body; }
  Vec3 position() { return bike.root->transform().position(); }
};

}  // namespace crank::test
