#pragma once
// The gameplay scene of the level tests (controller, plain panels, music) with the riding
// content on top: one bike on a code-built level, the manager, countdown, cameras, overlays.
// Trigger volumes are handed to the track component directly unless a test rides into them.

#include <gtest/gtest.h>

#include "level/GamePlayFixture.h"
#include "platform/bicycle/BicycleModel.h"
#include "platform/bicycle/RiderRig.h"
#include "platform/render/Animator.h"
#include "camera/BikeCamera.h"
#include "riding/GamePlayManager.h"
#include "riding/RidingContent.h"
#include "riding/RidingRegistration.h"
#include "riding/bikeCollisionCheck.h"
#include "riding/pedalControls.h"

namespace crank::test {

class TrackFixture : public GamePlayFixture {
 protected:
  RidingScene riding;
  std::vector<RosterBike> roster{{"Test Bike", 50, 50, 50}};  // what startRide rides on

  void SetUp() override {
    GamePlayFixture::SetUp();
    registerRidingOperations();
    tableSize = 1;
    playableLevels = 1;
  }

  // Level 1 of Career with the given definition (a stand-in road by default), bike 0.
  void startRide(std::optional<LevelDefinition> def = std::nullopt) {
    if (def) defs[1] = *def;
    auto& gm = GameManager::Instance();
    gm.CurrentMode = 1;
    gm.CurrentLevel = 1;
    gm.CurrentPlayer = 0;
    world.load("GamePlay", [this](Runtime& rt) {
      buildScene(rt);
      riding = RidingContent::build(rt, *gc, roster);
    });
    world.frames(1);
  }

  GameObject& bike() { return *riding.bikes.front(); }
  bikeCollisionCheck& track() { return *bike().GetComponent<bikeCollisionCheck>(); }
  BicycleModel& model() { return *bike().GetComponent<BicycleModel>(); }
  pedalControls& pedals() { return *bike().transform().find("bicycle_pedals")->gameObject().GetComponent<pedalControls>(); }
  GameObject& rider() { return bike().transform().find("rider")->gameObject(); }
  Animator& riderAnimator() { return *rider().GetComponent<Animator>(); }
  RiderRig& rig() { return *rider().GetComponent<RiderRig>(); }
  GameManager& gm() { return GameManager::Instance(); }

  // A tagged object the test hands to the track component as an entered volume.
  GameObject& volume(const std::string& tag, const Vec3& at = Vec3(0.0f)) {
    GameObject& v = world.rt().CreateObject(tag + "_volume");
    v.setTag(tag);
    v.transform().setPosition(at);
    return v;
  }
  void enter(GameObject& v) { track().OnTriggerEnter(v); }
  void enter(const std::string& tag) { enter(volume(tag)); }
  bool noticeShown() {
    GameObject* c = riding.fadingCanvas;
    return c->activeInHierarchy() && c->transform().child(1).gameObject().activeSelf() &&
           c->transform().child(2).gameObject().activeSelf();
  }
};

}  // namespace crank::test
