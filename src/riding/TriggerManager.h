#pragma once
// On the bike: when it leaves a stunt ramp (a volume tagged "triggerExit") it slows the game to
// 0.4 for 4.5 s of real time, then returns the time scale to 1. Where the flight is big air
// (Mega Ramp, Free Stunts) and long enough, it also switches the main camera off once the bike
// is off the lip and shows the stunt camera rig orbiting the bike, timed to be back behind the
// rider before touchdown. Career kickers keep the follow camera.

#include "camera/StuntViewPlan.h"
#include "camera/StuntViewSwitch.h"
#include "platform/engine/ComponentRef.h"
#include "platform/render/Animator.h"
#include "platform/render/MeshRenderer.h"

namespace crank {

// Its timings are the switch's (camera/StuntViewSwitch.h), which the follow camera reads too.
class TriggerManager : public StuntViewSwitch {
 public:
  ComponentRef<Animator> stuntCamera;  // scene: the animator of the stunt camera rig

  void Start() override;
  void OnTriggerEnter(GameObject& other) override;
  void Update() override;

  // Ends a running stunt view at once (a revive): main camera on, rig hidden, time scale 1.
  void EndView();

  bool viewBlocked() const { return isFlip; }
  bool viewRunning() const { return stuntState; }
  const StuntViewPlan& lastPlan() const { return plan_; }

 private:
  void StartStuntView();
  void watchTakeOff();
  void showOrbit();
  Routine EndStuntView();

  ComponentRef<Camera> mainCamera;
  bool isFlip = false;
  bool stuntState = false;
  bool slowMotionPending_ = false;
  bool awaitingTakeOff_ = false;
  float sinceExit_ = 0.0f;
  StuntViewPlan plan_;
  RoutineId endRoutine_ = 0;
};

}  // namespace crank
