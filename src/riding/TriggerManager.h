#pragma once
// On the bike: when it leaves a stunt ramp (a volume tagged "triggerExit") it slows the game to
// 0.4 for 4.5 s of real time, then returns the time scale to 1. Where the flight is big air
// (Mega Ramp, Free Stunts) and long enough, it also switches the main camera off once the bike
// is off the lip and shows the stunt camera rig orbiting the bike, timed to be back behind the
// rider before touchdown. Career kickers keep the follow camera.

#include "camera/StuntViewPlan.h"
#include "platform/engine/Component.h"
#include "platform/engine/ComponentRef.h"
#include "platform/render/Animator.h"
#include "platform/render/MeshRenderer.h"

namespace crank {

class TriggerManager : public Component {
 public:
  static constexpr float kSlowMotion = 0.4f;
  static constexpr float kBlockSeconds = 0.5f;  // real time before another view may start
  static constexpr float kViewSeconds = 4.0f;   // real time after the block
  // The whole stunt view in real time; the track uses the same span to end its own slow
  // motion when no switcher is in the scene.
  static constexpr float kStuntViewSeconds = kBlockSeconds + kViewSeconds;
  // Game seconds after the exit within which the bike must have left the ground for an orbit.
  static constexpr float kTakeOffWait = 0.5f;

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
