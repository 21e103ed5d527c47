#pragma once
// The gameplay scene's main camera: follows the chosen bike from behind and above, looking the
// way the bike is going (its path, and ahead into a bend rather than after it), keeps walls out
// of the line of sight, never sinks into the ground or under water, widens the view with speed
// and eases in extra distance, height and pitch on slopes; on the way down to a stunt ramp it
// keeps the ramp's lip in view under the HUD. It also cycles through fixed views (C key),
// watches the rider while the bike lies crashed and hands over to the stunt camera's orbit
// where the flight is big air.

#include <vector>

#include "camera/StuntCamera.h"
#include "camera/WaterSurfaces.h"
#include "platform/bicycle/BicycleModel.h"
#include "platform/engine/Component.h"
#include "platform/engine/ComponentRef.h"
#include "platform/engine/ObjectRef.h"
#include "platform/render/MeshRenderer.h"

namespace crank {

class BikeCamera : public Component {
 public:
  static constexpr float kFixedViewSmoothTime = 0.06f;
  static constexpr float kFixedViewTurn = 0.05f;  // per frame
  static constexpr float kBaseFieldOfView = 60.0f;
  static constexpr float kMaxFieldOfView = 90.0f;
  // The camera is kept this far from anything on the line-of-sight layers, so that its near
  // plane never cuts into a wall or a bank, and never comes closer than kNearest to the rider.
  static constexpr float kClearance = 0.3f;
  static constexpr float kNearest = 0.6f;
  // Into a bend the view turns this many seconds of the bike's turning ahead of its path
  // (on top of what the heading smoothing lags), at most kMostLead degrees.
  static constexpr float kLeadSeconds = 0.35f;
  static constexpr float kMostLead = 25.0f;
  // How high above water and ground the camera stays.
  static constexpr float kAboveSurface = 0.5f;
  // On the way to a stunt ramp, its lip is kept at least this far down the screen (0 top,
  // 1 bottom): under the clock and the instruction line.
  static constexpr float kLipScreenLine = 0.32f;
  static constexpr float kLipReach = 160.0f;  // metres ahead a lip is looked for

  int selectedTarget = 0;
  std::vector<ObjectRef> myCycles;  // scene: one bike per bike index
  std::vector<ObjectRef> bikerMan;  // scene: the rider of each bike
  ComponentRef<StuntCamera> stuntCam;
  float smooth = 0.3f;
  float lerpSmooth = 0.01f;
  float distance = 5.0f;
  float height = 1.0f;
  float Angle = 20.0f;
  std::vector<ObjectRef> cameraSwitchView;
  int lineOfSightMask = 0;  // no layers; the scene sets the track's and the walls' layers
  float refCamHeight = 0.0f, refCamDistance = 0.0f, refCamAngle = 0.0f;
  float tempDis = 0.0f, tempHeight = 0.0f, tempAngle = 0.0f;
  float yVelocity = 0.0f;
  int Switch = 0;

  void Start() override;
  void LateUpdate() override;

  void SetInitialProps(int indexValue);
  void CameraSwitch();
  void SetSlopeCameraView(float _distance, float _height, float _angle);
  void LerpValues(float disLerp, float heightLerp, float angleLerp);
  void Stunt();
  void DisableAudioListener();
  float AdjustLineOfSight(Vec3 target, Vec3 direction);

  bool bound() const { return valueAssigned; }
  // Degrees the view is turned ahead of the bike's path by the bend lead (signed, right positive).
  float bendLead() const { return leadYaw_; }
  GameObject* followed() const { return target.get(); }
  Camera* camera() const { return currentCamera.get(); }

 private:
  void crashView();
  void fixedView(const GameObject& view);
  void followView(const GameObject& bike);
  float wantedYaw(const GameObject& bike);
  float lipPitchFix(const Vec3& eye, float pitch, float travelYaw) const;
  void keepAboveSurfaces(const Vec3& lookAt, bool eased);
  float surfaceUnder(const Vec3& eye, float from) const;
  void collectLevel();
  void stuntTakeOff(GameObject& bike);
  Routine EndSlowMotionWithoutSwitcher();

  ObjectRef target;
  ObjectRef BikerMan;
  ComponentRef<BicycleModel> bikeScript;
  bool valueAssigned = false;
  ComponentRef<Camera> currentCamera;
  Vec3 zeroVector{0.0f};
  RoutineId slowMotionRoutine_ = 0;

  float yawRate_ = 0.0f;     // the bike's turning, filtered, degrees per second
  float leadYaw_ = 0.0f;
  float travelYaw_ = 0.0f;
  float pitchFix_ = 0.0f, pitchFixVelocity_ = 0.0f;
  float sight_ = -1.0f;      // follow distance in use; eases back out after an obstruction
  float lift_ = 0.0f;        // metres the follow view is raised over water or ground
  bool levelCollected_ = false;
  WaterSurfaces water_;
  std::vector<ObjectRef> lips_;  // the stunt ramps' exit volumes
  Vec3 lastBikePosition_{0.0f};
  bool followedOnce_ = false;
  bool stuntAwaitingTakeOff_ = false;
  float sinceStunt_ = 0.0f;
};

}  // namespace crank
