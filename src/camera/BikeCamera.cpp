#include "camera/BikeCamera.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "camera/CameraSmoothing.h"
#include "camera/StuntCamera.h"
#include "camera/StuntRigOrbit.h"
#include "camera/StuntViewPlan.h"
#include "camera/StuntViewSwitch.h"
#include "core/GameManager.h"
#include "platform/audio/Audio.h"
#include "platform/bicycle/BicycleModel.h"
#include "platform/engine/Runtime.h"
#include "platform/engine/Time.h"
#include "platform/input/Input.h"
#include "platform/physics/Physics.h"
#include "platform/physics/Rigidbody.h"

namespace crank {

namespace {

const Vec3 kWorldUp{0.0f, 1.0f, 0.0f};

constexpr float kPitchFixSmoothTime = 0.35f;
constexpr float kSightEaseTime = 0.4f;    // seconds
constexpr float kLiftEaseTime = 0.3f;     // seconds
constexpr float kYawRateFilter = 0.15f;   // seconds
constexpr float kPathFromSpeed = 1.5f;    // m/s: below it the heading leads the view
constexpr float kPathFullSpeed = 4.0f;    // m/s: from it the path does
constexpr float kProbeAbove = 0.5f;
constexpr float kCutDistance = 10.0f;     // metres the bike moves in one frame only when put back
constexpr float kLipBelowVolume = 1.0f;   // the exit volume's centre stands a metre over the lip
constexpr float kLipNearest = 6.0f;       // metres: closer than that the lip is being ridden
constexpr float kLipCone = 30.0f;         // degrees either side of the path
constexpr float kDropSlope = 0.09f;       // sine of the path's slope that counts as a drop (5 degrees)

float yawOf(const Vec3& v) { return std::atan2(v.x, v.z) * math::kRad2Deg; }

// An exit volume nested in another of a ramp's zones is no lip of its own.
bool insideRampZone(const GameObject& volume) {
  const Transform* parent = volume.transform().parent();
  if (!parent) return false;
  const GameObject& p = parent->gameObject();
  return p.compareTag("triggerEnter") || p.compareTag("triggerExit") || p.compareTag("AnimExit");
}

float smoothstep(float from, float to, float x) {
  const float u = std::clamp((x - from) / (to - from), 0.0f, 1.0f);
  return u * u * (3.0f - 2.0f * u);
}

bool switcherInScene(Runtime& rt) {
  for (StuntViewSwitch* s : rt.FindObjectsOfType<StuntViewSwitch>())
    if (s->isActiveAndEnabled()) return true;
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
  // A stunt-view switcher in the scene shows the orbit and owns the slow motion; without one
  // this camera does both.
  if (switcherInScene(runtime())) return;
  if (stuntCam.get()) {
    stuntAwaitingTakeOff_ = true;
    sinceStunt_ = 0.0f;
  }
  // The track slows the game down at every stunt-ramp exit and leaves the way back to the
  // stunt-view switcher. A scene without one would stay in slow motion for good.
  if (slowMotionRoutine_) StopCoroutine(slowMotionRoutine_);
  slowMotionRoutine_ = StartCoroutine(EndSlowMotionWithoutSwitcher());
}

// The orbit is judged once the bike is off the lip, from the flight ahead of it.
void BikeCamera::stuntTakeOff(GameObject& bike) {
  sinceStunt_ += Time::deltaTime();
  BicycleModel* model = bikeScript.get();
  if (model && model->isGrounded()) {
    if (sinceStunt_ > StuntViewSwitch::kTakeOffWait) stuntAwaitingTakeOff_ = false;
    return;
  }
  stuntAwaitingTakeOff_ = false;
  StuntCamera* rig = stuntCam.get();
  const StuntViewPlan plan = StuntViewPlan::forBike(bike);
  if (!rig || !plan.orbit) return;
  rig->gameObject().SetActive(true);
  if (auto* orbit = rig->gameObject().GetComponent<StuntRigOrbit>())
    orbit->begin(plan.orbitSeconds, bike.transform(), transform());
  rig->ManagerStunt(&bike.transform());
}

Routine BikeCamera::EndSlowMotionWithoutSwitcher() {
  co_await WaitForSecondsRealtime{StuntViewSwitch::kStuntViewSeconds};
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
  // The level's pieces are all placed by the first frame; they are looked up once.
  if (!levelCollected_) collectLevel();
  if (stuntAwaitingTakeOff_) stuntTakeOff(*bike);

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
  keepAboveSurfaces(target, false);
}

void BikeCamera::fixedView(const GameObject& view) {
  Transform& t = transform();
  const float dt = Time::deltaTime();
  t.setPosition(camera_smoothing::smoothDamp(t.position(), view.transform().position(), zeroVector,
                                             kFixedViewSmoothTime, dt));
  t.setRotation(camera_smoothing::nlerp(t.rotation(), view.transform().rotation(), kFixedViewTurn));
  if (GameObject* bike = target.get()) keepAboveSurfaces(bike->transform().position(), false);
}

void BikeCamera::followView(const GameObject& bike) {
  Transform& t = transform();
  const float dt = Time::deltaTime();
  const float wanted = wantedYaw(bike);
  // A revive puts the bike somewhere else in one frame: the view cuts there rather than
  // swinging round across the level.
  const Vec3 at = bike.transform().position();
  const bool cut = followedOnce_ && glm::length(at - lastBikePosition_) > kCutDistance;
  followedOnce_ = true;
  lastBikePosition_ = at;
  if (cut) {
    t.setEulerAngles(Vec3(t.eulerAngles().x, wanted, 0.0f));
    yVelocity = 0.0f;
    sight_ = -1.0f;
  }
  const float yaw = camera_smoothing::smoothDampAngle(t.eulerAngles().y, wanted, yVelocity, smooth, dt);

  const float basePitch = Angle + refCamAngle;
  pitchFix_ = math::smoothDamp(pitchFix_, lipPitchFix(t.position(), basePitch, travelYaw_), pitchFixVelocity_,
                               kPitchFixSmoothTime, std::numeric_limits<float>::infinity(), dt);
  t.setEulerAngles(Vec3(basePitch + pitchFix_, yaw, 0.0f));
  const Vec3 back = t.rotation() * Vec3(0.0f, 0.0f, -1.0f);
  const Vec3 pivot = bike.transform().position() + Vec3(0.0f, height + refCamHeight, 0.0f);
  // Pulled in at once by what stands in the way, eased back out once it is passed.
  const float clear = AdjustLineOfSight(pivot, back);
  if (sight_ < 0.0f || clear <= sight_ || dt <= 0.0f)
    sight_ = clear;
  else
    sight_ += (clear - sight_) * (1.0f - std::exp(-dt / kSightEaseTime));
  t.setPosition(pivot + back * sight_);
  keepAboveSurfaces(pivot, true);
}

// Where the view should look: the way the bike travels once it rolls (its heading when it
// stands, rolls backwards or hangs upside down in a flip), turned ahead by its turning.
float BikeCamera::wantedYaw(const GameObject& bike) {
  const float dt = Time::deltaTime();
  const Vec3 fwd = bike.transform().forward();
  const Vec3 flatFwd(fwd.x, 0.0f, fwd.z);
  BicycleModel* model = bikeScript.get();
  const Rigidbody* body = model ? model->body() : nullptr;
  const Vec3 v = body ? body->velocity() : Vec3(0.0f);
  const Vec3 flatV(v.x, 0.0f, v.z);
  const float speed = glm::length(flatV);
  const bool airborne = model && body && !model->isGrounded();
  const float heading = glm::length(flatFwd) > 0.2f ? yawOf(flatFwd) : travelYaw_;
  float byPath = smoothstep(kPathFromSpeed, kPathFullSpeed, speed);
  if (!airborne && glm::length(flatFwd) > 0.2f && speed > 1e-3f)
    byPath *= smoothstep(-0.2f, 0.3f, glm::dot(flatFwd / glm::length(flatFwd), flatV / speed));
  travelYaw_ = heading + byPath * (speed > 1e-3f ? math::deltaAngle(heading, yawOf(flatV)) : 0.0f);

  // Turning on the ground; in the air the path does not bend, whatever the bike spins.
  const float rate = body && !airborne ? body->angularVelocity().y * math::kRad2Deg : 0.0f;
  if (dt > 0.0f) yawRate_ += (rate - yawRate_) * (1.0f - std::exp(-dt / kYawRateFilter));
  leadYaw_ = std::clamp(yawRate_ * (smooth + kLeadSeconds) * byPath, -kMostLead, kMostLead);
  return travelYaw_ + leadYaw_;
}

// How much less the camera should look down so that the lip of the stunt ramp ahead stays
// below the HUD: 0 when it already does or no ramp is ahead.
float BikeCamera::lipPitchFix(const Vec3& eye, float pitch, float travelYaw) const {
  // Only on the way down: on the flat and up a ramp's face the usual pitch shows the lip.
  BicycleModel* model = bikeScript.get();
  const Rigidbody* body = model ? model->body() : nullptr;
  if (!body || !model->isGrounded()) return 0.0f;
  const Vec3 v = body->velocity();
  if (v.y > -kDropSlope * glm::length(v)) return 0.0f;
  const Camera* cam = currentCamera.get();
  const float halfFov = 0.5f * (cam ? cam->fieldOfView : kBaseFieldOfView) * math::kDeg2Rad;
  const Vec3 way(std::sin(travelYaw * math::kDeg2Rad), 0.0f, std::cos(travelYaw * math::kDeg2Rad));
  float fix = 0.0f;
  for (const ObjectRef& ref : lips_) {
    const GameObject* lip = ref.get();
    if (!lip || !lip->activeInHierarchy()) continue;
    const Vec3 to = lip->transform().position() - Vec3(0.0f, kLipBelowVolume, 0.0f) - eye;
    const float ahead = glm::dot(Vec3(to.x, 0.0f, to.z), way);
    const float flat = glm::length(Vec3(to.x, 0.0f, to.z));
    if (ahead < kLipNearest || flat > kLipReach || ahead < flat * std::cos(kLipCone * math::kDeg2Rad)) continue;
    // Degrees below the horizon; the screen line lies that far under the view's centre.
    const float below = std::atan2(-to.y, flat) * math::kRad2Deg;
    const float line = std::atan((1.0f - 2.0f * kLipScreenLine) * std::tan(halfFov)) * math::kRad2Deg;
    fix = std::min(fix, below + line - pitch);
  }
  return fix;
}

// Water has no collider and the ground may rise behind the bike: the camera stays above both,
// turned to keep looking at the same point. The follow view eases down again where the
// surface under it falls away (past a ramp's top) instead of dropping in one frame.
void BikeCamera::keepAboveSurfaces(const Vec3& lookAt, bool eased) {
  Transform& t = transform();
  Vec3 eye = t.position();
  const float need = std::max(0.0f, surfaceUnder(eye, std::max(eye.y, lookAt.y)) + kAboveSurface - eye.y);
  const float dt = Time::deltaTime();
  if (!eased || need >= lift_ || dt <= 0.0f)
    lift_ = need;
  else
    lift_ = need + (lift_ - need) * std::exp(-dt / kLiftEaseTime);
  if (lift_ <= 0.0f) return;
  eye.y += lift_;
  t.setPosition(eye);
  const Vec3 look = lookAt - eye;
  if (glm::length(look) > 1e-4f) t.setRotation(math::lookRotation(look, kWorldUp));
}

float BikeCamera::surfaceUnder(const Vec3& eye, float from) const {
  float top = water_.topAt(eye.x, eye.z, -std::numeric_limits<float>::infinity());
  RaycastHit hit;
  const Vec3 start(eye.x, from + kProbeAbove, eye.z);
  if (lineOfSightMask && Physics::Raycast(start, Vec3(0.0f, -1.0f, 0.0f), &hit, start.y - eye.y + kAboveSurface,
                                          lineOfSightMask))
    top = std::max(top, hit.point.y);
  return top;
}

void BikeCamera::collectLevel() {
  levelCollected_ = true;
  water_.collect(runtime());
  lips_.clear();
  for (GameObject* lip : runtime().FindGameObjectsWithTag("triggerExit"))
    if (!insideRampZone(*lip)) lips_.emplace_back(lip);
}

}  // namespace crank
