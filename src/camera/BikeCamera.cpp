#include "camera/BikeCamera.h"

#include <algorithm>

#include "camera/CameraSmoothing.h"
#include "core/GameManager.h"
#include "platform/audio/Audio.h"
#include "platform/bicycle/BicycleModel.h"
#include "platform/engine/Runtime.h"
#include "platform/engine/Time.h"
#include "platform/input/Input.h"
#include "platform/physics/Physics.h"
#include "riding/StuntCamera.h"
#include "riding/TriggerManager.h"

namespace crank {

namespace {

const Vec3 kWorldUp{0.0f, 1.0f, 0.0f};

bool switcherInScene(Runtime& rt) {
  for (TriggerManager* t : rt.FindObjectsOfType<TriggerManager>())
    if (t->isActiveAndEnabled()) return true;
  return false;
}

}  // namespace

void BikeCamera::Start() {
  selectedTarget = GameManager::Instance().CurrentPlayer;
  currentCamera = gameObject().GetComponent<Camera>();
  SetInitialProps(selectedTarget);
}

void BikeCamera::SetInitialProps(int indexValue) {
  if (indexValue < 0 || indexValue >= static_cast<int>(myCycles.size()) ||
      indexValue >= static_cast<int>(bikerMan.size()))
    return;  // nothing to follow: the camera stays where the scene put it
  GameObject* bike = myCycles[static_cast<size_t>(indexValue)].get();
  if (!bike) return;
  bike->SetActive(true);
  target = bike;
  BikerMan = bikerMan[static_cast<size_t>(indexValue)];
  bikeScript = bike->GetComponent<BicycleModel>();
  valueAssigned = true;
}

void BikeCamera::CameraSwitch() {
  ++Switch;
  if (Switch > static_cast<int>(cameraSwitchView.size())) Switch = 0;
}

void BikeCamera::SetSlopeCameraView(float _distance, float _height, float _angle) {
  if (_height > 0.0f) {
    tempDis = _distance;
    tempHeight = _height;
    tempAngle = _angle;
  } else {
    tempDis = tempHeight = tempAngle = 0.0f;
  }
}

void BikeCamera::LerpValues(float disLerp, float heightLerp, float angleLerp) {
  refCamDistance = math::lerp(refCamDistance, disLerp, lerpSmooth);
  refCamHeight = math::lerp(refCamHeight, heightLerp, lerpSmooth);
  refCamAngle = math::lerp(refCamAngle, angleLerp, lerpSmooth);
}

void BikeCamera::Stunt() {
  if (StuntCamera* rig = stuntCam.get()) {
    rig->gameObject().SetActive(true);
    GameObject* bike = target.get();
    rig->ManagerStunt(bike ? &bike->transform() : nullptr);
  }
  // The track slows the game down at every stunt-ramp exit and leaves the way back to the
  // stunt-view switcher. A scene without one would stay in slow motion for good.
  if (!switcherInScene(runtime())) {
    if (slowMotionRoutine_) StopCoroutine(slowMotionRoutine_);
    slowMotionRoutine_ = StartCoroutine(EndSlowMotionWithoutSwitcher());
  }
}

Routine BikeCamera::EndSlowMotionWithoutSwitcher() {
  co_await WaitForSecondsRealtime{TriggerManager::kStuntViewSeconds};
  slowMotionRoutine_ = 0;
  // Only slow motion is undone: a pause or a result panel keeps its frozen time.
  const float scale = Time::timeScale();
  if (scale > 0.0f && scale < 1.0f) Time::setTimeScale(1.0f);
}

void BikeCamera::DisableAudioListener() {
  // The scene's one listener sits on this camera; switching it off silences the world.
  AudioListener::setVolume(0.0f);
}

float BikeCamera::AdjustLineOfSight(Vec3 pivot, Vec3 direction) {
  const float reach = distance + refCamDistance;
  RaycastHit hit;
  // A sphere rather than a ray: the camera stops with room to spare in front of what it met.
  if (lineOfSightMask && Physics::SphereCast(pivot, kClearance, direction, &hit, reach, lineOfSightMask))
    return std::max(hit.distance, kNearest);
  return reach;
}

// ---- frame step ---------------------------------------------------------------------------

void BikeCamera::LateUpdate() {
  GameObject* bike = target.get();
  if (!bike || !valueAssigned) return;

  LerpValues(tempDis, tempHeight, tempAngle);

  BicycleModel* model = bikeScript.get();
  const float speed = model ? model->bikeSpeed : 0.0f;
  if (Camera* cam = currentCamera.get())
    cam->fieldOfView = std::clamp(speed / 10.0f + kBaseFieldOfView, kBaseFieldOfView, kMaxFieldOfView);

  if (Input::GetKeyDown("C")) CameraSwitch();

  if (model && model->crashed) {
    crashView();
    return;
  }
  if (Switch >= 1 && Switch <= static_cast<int>(cameraSwitchView.size())) {
    if (GameObject* view = cameraSwitchView[static_cast<size_t>(Switch - 1)].get()) {
      fixedView(*view);
      return;
    }
  }
  followView(*bike);
}

void BikeCamera::crashView() {
  Switch = 0;
  refCamHeight = refCamDistance = refCamAngle = 0.0f;
  GameObject* rider = BikerMan.get();
  if (!rider) return;
  Transform& t = transform();
  // The camera stays where the crash left it unless the track now hides the rider (a fall
  // over a bank into a creek): then it moves in along the line to the rider, to the near side.
  const Vec3 target = rider->transform().position();
  const Vec3 away = t.position() - target;
  const float reach = glm::length(away);
  RaycastHit hit;
  if (lineOfSightMask && reach > kNearest &&
      Physics::SphereCast(target, kClearance, away / reach, &hit, reach, lineOfSightMask))
    t.setPosition(target + away / reach * std::max(hit.distance, kNearest));
  const Vec3 look = target - t.position();
  if (glm::length(look) > 1e-5f) t.setRotation(math::lookRotation(look, kWorldUp));
}

void BikeCamera::fixedView(const GameObject& view) {
  Transform& t = transform();
  const float dt = Time::deltaTime();
  t.setPosition(camera_smoothing::smoothDamp(t.position(), view.transform().position(), zeroVector,
                                             kFixedViewSmoothTime, dt));
  t.setRotation(camera_smoothing::nlerp(t.rotation(), view.transform().rotation(), kFixedViewTurn));
}

void BikeCamera::followView(const GameObject& bike) {
  Transform& t = transform();
  const float yaw = camera_smoothing::smoothDampAngle(t.eulerAngles().y, bike.transform().eulerAngles().y,
                                                      yVelocity, smooth, Time::deltaTime());
  t.setEulerAngles(Vec3(Angle + refCamAngle, yaw, 0.0f));
  const Vec3 back = t.rotation() * Vec3(0.0f, 0.0f, -1.0f);
  const Vec3 pivot = bike.transform().position() + Vec3(0.0f, height + refCamHeight, 0.0f);
  t.setPosition(pivot + back * AdjustLineOfSight(pivot, back));
}

}  // namespace crank
