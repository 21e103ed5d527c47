#pragma once
// On the bike: when it leaves a stunt ramp (a volume tagged "triggerExit") it switches the
// main camera off, shows the stunt camera rig orbiting the bike and slows the game to 0.4 for
// 4.5 s of real time, then puts everything back and returns the time scale to 1.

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

  ComponentRef<Animator> stuntCamera;  // scene: the animator of the stunt camera rig

  void Start() override;
  void OnTriggerEnter(GameObject& other) override;
  void Update() override;

  // Ends a running stunt view at once (a revive): main camera on, rig hidden, time scale 1.
  void EndView();

  bool viewBlocked() const { return isFlip; }
  bool viewRunning() const { return stuntState; }

 private:
  void StartStuntView();
  Routine EndStuntView();

  ComponentRef<Camera> mainCamera;
  bool isFlip = false;
  bool stuntState = false;
  bool slowMotionPending_ = false;
  RoutineId endRoutine_ = 0;
};

}  // namespace crank
