#pragma once
// The track component on the player's bike. It acts on the tags of the trigger volumes the bike
// enters and of the objects it touches: finish points report the objective, checkpoints move
// the respawn pose, fail zones and hazards revive the rider or end the attempt, ramps raise the
// pedalling power and put the rider into a stunt pose with slow motion, slopes steer the follow
// camera, props are pushed away. Every frame it ends the attempt once the revive budget is
// spent.

#include <string>
#include <vector>

#include "platform/audio/Audio.h"
#include "platform/engine/Component.h"
#include "platform/engine/ComponentRef.h"
#include "platform/engine/ObjectRef.h"

namespace crank {

class Animator;
class BicycleModel;
class BikeCamera;
class controlHub;
class pedalControls;
class RiderRig;
class ScreenNote;

class bikeCollisionCheck : public Component {
 public:
  bikeCollisionCheck();

  Vec3 respawnPos{0.0f};
  bool passedCheckpoint = false;  // the respawn pose is a checkpoint's, not the start
  int checkpointsPassed = 0;      // this ride, for the split times
  int gatesPassed = 0;            // finish points, likewise
  Quat respawnRot{math::identity()};
  ObjectRef spawnPoint;
  ComponentRef<AudioSource> src;
  std::vector<AudioClip> clips;  // stunt sounds; entries 0 to 4 are played
  ComponentRef<BikeCamera> bikeCamera;
  ObjectRef bikePedal;
  ComponentRef<controlHub> ControlHub;
  bool valueAssign = false;
  int temp_Anim = 0;
  ObjectRef cutScene;
  ObjectRef fadingCanvas;
  ComponentRef<ScreenNote> note;  // the gate and checkpoint note
  ObjectRef Canvases;
  ObjectRef controlsCanvas;
  bool failCheck;

  // Slow motion from a stunt-ramp exit; the stunt view switcher (or, without one, the follow
  // camera) brings the time scale back to 1.
  static constexpr float kSlowMotion = 0.7f;
  static constexpr int kReviveBudget = 3;  // the failure that reaches it ends the attempt
  static constexpr float kUsualLegsPower = 800.0f;
  static constexpr float kLandedSeconds = 0.4f;  // on both wheels after a ramp's flight

  void Start() override;
  void Update() override;
  void OnTriggerEnter(GameObject& other) override;
  void OnCollisionEnter(const Collision& collision) override;

  // The revive step: back to the respawn pose with a short notice.
  void reviveFunc();
  // What every revive and respawn does to the bike: stands it up at the respawn pose, still
  // and no longer crashed (rider back on it), and ends slow motion, the stunt view and any
  // stunt pose, so that it rides on at once.
  void standUpAtRespawn();

 private:
  void triggerStep(GameObject& volume, const std::string& tag);
  void finishPoint();
  void checkPoint(GameObject& volume);
  void showGateNote();
  void failZone();
  void stuntRampExit();
  void poseZoneExit();
  void hazardHit();

  Routine CutScene(bool lastGate);
  Routine RetireCheckPoint(ObjectRef checkpoint);
  Routine RearmFailCheck();
  Routine StuntSound();
  Routine ReviveRoutine();
  Routine EndRampStunt();
  void endStuntState();
  RoutineId rampStunt_ = 0;

  BicycleModel* model() const;
  pedalControls* pedals() const;
  GameObject* rider() const;
  Animator* riderAnimator() const;
  RiderRig* riderRig() const;
  void setLegsPower(float power) const;
  void setStuntIsOn(bool on) const;
  void showHud(float hudAlpha, bool hudInteractable, float controlsAlpha) const;
  void releasePose() const;
};

}  // namespace crank
