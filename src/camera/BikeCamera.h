#pragma once
// The gameplay scene's main camera: follows the chosen bike from behind and above, turns with
// its heading, keeps walls out of the line of sight, widens the view with speed and eases in
// extra distance, height and pitch on slopes. It also cycles through fixed views (C key),
// watches the rider while the bike lies crashed and hands over to the stunt camera.

#include <vector>

#include "platform/bicycle/BicycleModel.h"
#include "platform/engine/Component.h"
#include "platform/engine/ComponentRef.h"
#include "platform/engine/ObjectRef.h"
#include "platform/render/MeshRenderer.h"
#include "riding/StuntCamera.h"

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
  GameObject* followed() const { return target.get(); }
  Camera* camera() const { return currentCamera.get(); }

 private:
  void crashView();
  void fixedView(const GameObject& view);
  void followView(const GameObject& bike);
  Routine EndSlowMotionWithoutSwitcher();

  ObjectRef target;
  ObjectRef BikerMan;
  ComponentRef<BicycleModel> bikeScript;
  bool valueAssigned = false;
  ComponentRef<Camera> currentCamera;
  Vec3 zeroVector{0.0f};
  RoutineId slowMotionRoutine_ = 0;
};

}  // namespace crank
