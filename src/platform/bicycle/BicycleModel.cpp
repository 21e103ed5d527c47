#include "platform/bicycle/BicycleModel.h"

#include <algorithm>
#include <cmath>

#include "platform/bicycle/AirControl.h"
#include "platform/bicycle/BikeBalance.h"
#include "platform/bicycle/StuntStateSource.h"
#include "platform/bicycle/VisualPart.h"
#include "platform/bicycle/controlHub.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Log.h"
#include "platform/engine/Runtime.h"
#include "platform/physics/Rigidbody.h"

namespace crank {

namespace {
constexpr float kNominalLegsPower = 800.0f;
constexpr float kDrivePerPower = 2.0f;      // N at the rear tyre per unit of LegsPower, full pedal
constexpr float kReverseDriveShare = 0.5f;
constexpr float kFrontBrakeShare = 0.7f;    // of the brake axis; the rest goes to the rear
constexpr float kRollingResistance = 0.02f; // of a wheel's load
constexpr float kAirDrag = 0.35f;           // N per (m/s)^2
constexpr float kGrip = 1.1f;               // tyre friction coefficient
constexpr float kSideGrip = 0.6f;           // share of a tyre's sideways slip taken out per step
constexpr float kSteerRate = 240.0f;        // degrees per second the bar turns at most
constexpr float kWheelbase = 1.1f;
// The steering lock narrows with speed so that a full turn asks for about 40 degrees of lean.
constexpr float kTurnBudget = 8.0f;         // m/s^2 of sideways pull at full lock
constexpr float kStandstill = 1.0f / 3.6f;  // 1 km/h, in m/s
constexpr float kCrashDwell = 0.1f;         // seconds past the crash tilt before it counts
constexpr float kStallSpeed = 1.0f;         // m/s ahead below which a bike on a steep face has stalled
constexpr float kStallPitch = 50.0f;        // degrees nose up or down that no rider stands on
constexpr float kLandingProbe = 25.0f;      // how far below an airborne bike the ground is sought
constexpr float kHardHit = 6.0f;            // m/s head-on into something that throws the rider
constexpr float kThrowSpin = 0.5f;          // rad/s of forward tumble per m/s of that hit
constexpr float kFreeSpin = 3.0f;           // rad/s from which a flying bike keeps its spin
constexpr float kSketchyWobble = 0.8f;      // rad/s of roll a sketchy landing throws in
constexpr int kReviveGraceSteps = 3;
constexpr float kLandingSpinKept = 0.05f;
constexpr float kLandingLookAhead = 4.0f;   // seconds of flight path searched for the ground
constexpr float kLandingPathStep = 0.05f;
constexpr char kRestartInvoke[] = "RequestRestart";

float round1(float v) { return std::round(v * 10.0f) / 10.0f; }
float signOf(float v) { return v > 0.0f ? 1.0f : (v < 0.0f ? -1.0f : 0.0f); }
float deg(float rad) { return rad * math::kRad2Deg; }

GameObject* findInTree(Transform& t, std::string_view name) {
  if (t.gameObject().name() == name && !t.gameObject().destroyed()) return &t.gameObject();
  for (Transform* c : t.children())
    if (GameObject* g = findInTree(*c, name)) return g;
  return nullptr;
}

// Heading (yaw, degrees) of a rotation, also when the bike stands on its nose or tail.
float headingOf(const Quat& r) {
  const Vec3 f = r * Vec3(0, 0, 1);
  if (f.x * f.x + f.z * f.z > 0.04f) return deg(std::atan2(f.x, f.z));
  const Vec3 u = r * Vec3(0, 1, 0) * (f.y < 0.0f ? 1.0f : -1.0f);
  return deg(std::atan2(u.x, u.z));
}
}  // namespace

// ---- lifecycle ---------------------------------------------------------------------------

void BicycleModel::Awake() { rb_ = gameObject().GetComponent<Rigidbody>(); }

void BicycleModel::OnEnable() {
  afterStep_ = PhysicsWorld::of(runtime()).afterStep.connect([this] { afterPhysicsStep(); });
}

void BicycleModel::OnDisable() { afterStep_.disconnect(); }

void BicycleModel::Start() {
  if (!rb_) rb_ = gameObject().GetComponent<Rigidbody>();
  if (!rb_) Log::warning("BicycleModel on '" + gameObject().name() + "' has no Rigidbody");
  startPos_ = transform().position();
  startRot_ = transform().rotation();
  if (rearWheel) rearWheelBase_ = rearWheel->localPosition();
  if (frontWheel) frontWheelBase_ = frontWheel->localPosition();
  if (fork) forkBase_ = fork->localRotation();
  front.reset();
  rear.reset();
}

// ---- lookups -----------------------------------------------------------------------------

controlHub* BicycleModel::hub() {
  if (GameObject* o = hubObject_.get())
    if (auto* h = o->GetComponent<controlHub>()) return h;
  if (lookupCooldown_ > 0) return nullptr;
  lookupCooldown_ = 25;  // a missing record is looked for twice a second, not every step
  GameObject* o = runtime().Find("gameScenario");
  hubObject_ = o;
  return o ? o->GetComponent<controlHub>() : nullptr;
}

bool BicycleModel::stuntIsOn() {
  const StuntStateSource* s = stunts();
  return s && s->isStuntOn();
}

const StuntStateSource* BicycleModel::stunts() {
  GameObject* o = pedalsObject_.get();
  if (!o || !o->activeInHierarchy()) {
    // This bike's own crank first: a scene may hold several bikes.
    o = findInTree(transform(), "bicycle_pedals");
    if (!o) o = runtime().Find("bicycle_pedals");
    pedalsObject_ = o;
  }
  return o ? o->GetComponent<StuntStateSource>() : nullptr;
}

// ---- the physics step --------------------------------------------------------------------

void BicycleModel::FixedUpdate() {
  if (lookupCooldown_ > 0) --lookupCooldown_;
  if (!rb_ || !rb_->inWorld()) return;
  const float dt = runtime().time().fixedDeltaTime;
  controlHub* h = hub();
  if ((h && h->restartBike) || ownRestartPending_) {
    restartNow(h && h->fullRestartBike);
    return;
  }
  Controls c;
  if (h) {
    c.throttle = std::clamp(h->Vertical, -1.0f, 1.0f);
    c.steer = std::clamp(h->Horizontal, -1.0f, 1.0f);
    c.shiftForward = std::clamp(h->VerticalMassShift, -1.0f, 1.0f);
    c.shiftSide = std::clamp(h->HorizontalMassShift, -1.0f, 1.0f);
    c.rearBrake = h->rearBrakeOn;
  }
  const bool stunt = stuntIsOn();
  if (reviveGraceSteps_ > 0) --reviveGraceSteps_;
  followCentreOfMass();
  const Frame f = frame();
  const float flight = airTime_;
  senseWheels(f, dt);
  checkCrash(f, dt);
  if (isGrounded() && flight > 0.0f) judgeLanding(f, flight);
  if (crashed)
    c = Controls{};
  else
    manageReverse(c);
  driveAndGrip(c, f, dt);
  if (!crashed) balance(c, f, stunt, dt);
  const bool braking = (c.throttle < 0.0f && !(isReverseOn && f.forwardSpeed < kStandstill)) ||
                       c.rearBrake;
  if (crashed)
    rb_->angularDrag = 0.5f;
  else if (isGrounded())
    rb_->angularDrag = braking ? (stunt ? 0.2f : 3.0f) : 0.4f;
  else  // a flip or turn in full swing keeps turning once its stunt has let go
    rb_->angularDrag = stunt || glm::length(f.spin) > kFreeSpin ? 0.05f : 0.3f;
  updateVisuals();
  roundSpeed();
}

void BicycleModel::afterPhysicsStep() {
  if (rb_ && rb_->inWorld()) roundSpeed();
}

void BicycleModel::roundSpeed() { bikeSpeed = round1(glm::length(rb_->velocity()) * 3.6f); }

BicycleModel::Frame BicycleModel::frame() const {
  Frame f;
  const Quat r = rb_->rotation();
  f.pos = rb_->position();
  f.com = rb_->worldCenterOfMass();
  f.fwd = r * Vec3(0, 0, 1);
  f.right = r * Vec3(1, 0, 0);
  f.up = r * Vec3(0, 1, 0);
  f.velocity = rb_->velocity();
  f.spin = rb_->angularVelocity();
  f.forwardSpeed = glm::dot(f.velocity, f.fwd);
  return f;
}

void BicycleModel::followCentreOfMass() {
  if (!centreOfMass) return;
  const Vec3 local = glm::inverse(transform().rotation()) *
                     (centreOfMass->position() - transform().position());
  const Vec3 com = glm::clamp(local, Vec3(-1.0f, -0.5f, -1.0f), Vec3(1.0f, 2.0f, 1.0f));
  // The marker is read back through the bike's pose; ignore the rounding that brings.
  if (glm::distance(com, rb_->centerOfMass()) > 1e-5f) rb_->setCenterOfMass(com);
}

void BicycleModel::senseWheels(const Frame& f, float dt) {
  PhysicsWorld& world = PhysicsWorld::of(runtime());
  down_ = glm::normalize(world.gravity() + Vec3(0.0f, -1e-6f, 0.0f));
  gravity_ = glm::length(world.gravity());
  const Quat r = rb_->rotation();
  // Level and square to the heading: the way a slope across the bike's path pushes it sideways.
  Vec3 across = glm::cross(Vec3(0, 1, 0), f.fwd);
  across = glm::length(across) > 1e-3f ? glm::normalize(across) : Vec3(0.0f);
  for (BikeWheel* w : {&front, &rear}) {
    w->sense(world, *rb_, f.pos + r * w->setup.mount, f.up, dt, groundMask);
    if (w->grounded) {
      // The ground pushes back square to itself; on a leaning bike that push, off to the side of
      // the centre of mass, is what tips it further over. On a slope across the path the push
      // also leans sideways: that part acts at the height of the centre of mass, as the tyres'
      // sideways grip that holds against it does, or a bike standing upright across a slope
      // would be tipped over uphill.
      const Vec3 push = w->normal * w->load;
      const Vec3 sideways = across * glm::dot(push, across);
      rb_->AddForceAtPosition(push - sideways, w->contact);
      rb_->AddForceAtPosition(sideways, w->contact + f.up * glm::dot(f.com - w->contact, f.up));
    }
    w->stopAtEndOfTravel(*rb_, f.up, dt);
  }
  airTime_ = isGrounded() ? 0.0f : airTime_ + dt;
}

void BicycleModel::checkCrash(const Frame& f, float dt) {
  lean_ = BikeBalance::lean(f.right);
  if (crashed) return;
  // Tilt against the ground under the wheels, so that a steep ramp or a wall is no crash; with
  // no wheel down against what the frame lies on (a bike on its side on a wall is down), and
  // touching nothing against the world's up.
  Vec3 surface(0.0f);
  for (const BikeWheel* w : {&front, &rear})
    if (w->grounded) surface += w->surfaceNormal;
  if (glm::length(surface) < 0.1f && frameContacts_ > 0) surface = frameNormal_;
  surface = glm::length(surface) > 0.1f ? glm::normalize(surface) : Vec3(0, 1, 0);
  const bool tilted = math::angleBetween(f.up, surface) > crashAngle;
  // Leaning further than any rider holds it and propped on its frame: down, even where the tilt
  // against the ground stays under the crash angle (on its side across a slope, one wheel's ray
  // still finding the slope), or it would lie there for ever, never asking for a restart.
  // The lean that counts is against the ground under the wheels: square to a steep wall the
  // bike rides it, lying across it on its side it is down.
  const float lean = BikeBalance::leanOn(f.right, surface);
  const bool lyingOver = std::fabs(lean) > BikeBalance::kHoldAngle && frameContacts_ > 0;
  // A bike spinning through the air has not crashed yet; it has once it lies on something, and
  // a stunt is no excuse then: a flip that comes down on its back, or a bike sliding along on
  // its side after a ramp, is down.
  const bool touching = isGrounded() || frameContacts_ > 0;
  // On the back wheel alone, reared up too far against the ground under it: looped out, the
  // rider off the back.
  const bool loopedOut = rear.grounded && !front.grounded &&
                         std::asin(std::clamp(glm::dot(f.fwd, rear.surfaceNormal), -1.0f, 1.0f)) * math::kRad2Deg > kLoopOutAngle;
  // Stalled on its wheels, facing up or down something steeper than a rider stands on (the
  // foot of a wall, a climb that ran out of speed), or rolling back down it: over backwards, or
  // over the bars.
  const bool stalled = isGrounded() && f.forwardSpeed < kStallSpeed &&
                       std::fabs(f.fwd.y) > std::sin(kStallPitch * math::kDeg2Rad);
  tiltTime_ = ((tilted || lyingOver || loopedOut || stalled) && touching) ? tiltTime_ + dt : 0.0f;
  if (tiltTime_ >= kCrashDwell) crash();
}

void BicycleModel::crash() {
  crashed = true;
  tiltTime_ = 0.0f;
  const float every = std::max(crashTime, 0.1f);
  CancelInvoke(kRestartInvoke);
  InvokeRepeating(kRestartInvoke, every, every, [this] {
    if (!crashed) {
      CancelInvoke(kRestartInvoke);
      return;
    }
    // The request shows in the record for everyone who reads it, but the model keeps it too:
    // the input bridge rewrites the record's flag every frame, and at some frame rates every
    // request would land on a frame without a physics step and the bike would lie for ever.
    if (controlHub* h = hub()) h->restartBike = true;
    ownRestartPending_ = true;
  });
}

void BicycleModel::judgeLanding(const Frame& f, float flight) {
  if (flight < kJudgedFlight || crashed) return;
  ++landings_;
  lastFlight_ = flight;
  Vec3 surface(0.0f);
  for (const BikeWheel* w : {&front, &rear})
    if (w->grounded) surface += w->surfaceNormal;
  surface = glm::length(surface) > 0.1f ? glm::normalize(surface) : Vec3(0, 1, 0);
  const float tilt = math::angleBetween(f.up, surface);
  // Sideways slip: the heading against the way the bike travels, either way round (a half turn
  // lands rolling backwards, which is fine).
  Vec3 along = f.velocity - surface * glm::dot(f.velocity, surface);
  float slip = 0.0f;
  if (glm::length(along) > 1.0f) {
    const float a = math::angleBetween(f.fwd - surface * glm::dot(f.fwd, surface), along);
    slip = std::min(a, 180.0f - a);
  }
  if (tilt >= crashAngle) {
    lastLanding_ = Landing::Crash;
    crash();
    return;
  }
  // Wheels and rider soak up what is left of a flip's or a turn's spin; a bike still turning
  // hard as it touches down would bounce off its wheel and tumble on.
  rb_->setAngularVelocity(f.spin * kLandingSpinKept);
  if (tilt < kCleanLandingAngle && slip < kCleanLandingAngle) {
    lastLanding_ = Landing::Clean;
  } else {
    // Sketchy: the rider saves it but scrubs speed and wobbles.
    lastLanding_ = Landing::Sketchy;
    rb_->setVelocity(f.velocity * kSketchySpeedKept);
    rb_->AddTorque(-f.fwd * (kSketchyWobble * (slip > tilt ? signOf(glm::dot(f.right, along)) : 1.0f)),
                   ForceMode::VelocityChange);
  }
}

float BicycleModel::timeToLand() {
  if (!rb_ || !rb_->inWorld()) return 0.0f;
  if (isGrounded()) return 0.0f;
  PhysicsWorld& world = PhysicsWorld::of(runtime());
  QueryFilter filter;
  filter.layerMask = groundMask;
  filter.ignoreBody = rb_;
  // Along the flight path of the centre of mass, lowered to where it rides on its wheels.
  const Vec3 g = world.gravity();
  const Vec3 v = rb_->velocity();
  const Vec3 start = rb_->worldCenterOfMass() - Vec3(0.0f, std::max(rb_->centerOfMass().y, 0.3f), 0.0f);
  Vec3 from = start;
  for (float t = kLandingPathStep; t <= kLandingLookAhead + 1e-4f; t += kLandingPathStep) {
    const Vec3 to = start + v * t + 0.5f * g * t * t;
    const Vec3 d = to - from;
    const float len = glm::length(d);
    RaycastHit hit;
    if (len > 1e-4f && world.raycast(from, d / len, len, &hit, filter))
      return t - kLandingPathStep * (1.0f - hit.distance / len);
    from = to;
  }
  return kLandingLookAhead * 10.0f;
}

void BicycleModel::manageReverse(const Controls& c) {
  if (c.throttle > 0.0f)
    isReverseOn = false;
  else if ((c.throttle < 0.0f || c.rearBrake) && bikeSpeed < 1.0f)
    isReverseOn = true;
}

void BicycleModel::driveAndGrip(const Controls& c, const Frame& f, float dt) {
  const float vF = f.forwardSpeed;
  const float power = std::max(LegsPower, 0.0f);
  float drive = 0.0f, brakeFront = 0.0f, brakeRear = 0.0f;
  if (c.throttle > 0.0f) {
    const float top = std::max(0.5f, topSpeed / 3.6f * power / kNominalLegsPower);
    const float share = vF > 0.0f ? vF / top : 0.0f;
    drive = c.throttle * power * kDrivePerPower * acceleration * std::max(0.0f, 1.0f - share * share);
  } else if (c.throttle < 0.0f) {
    if (isReverseOn && vF < kStandstill) {
      const float share = std::max(0.0f, -vF) / std::max(0.1f, reverseSpeed / 3.6f);
      drive = c.throttle * power * kDrivePerPower * kReverseDriveShare * acceleration *
              std::max(0.0f, 1.0f - share);
    } else {
      brakeFront = -c.throttle * brakeDeceleration * kFrontBrakeShare;
      brakeRear = -c.throttle * brakeDeceleration * (1.0f - kFrontBrakeShare);
    }
  }
  if (c.rearBrake) brakeRear += rearBrakeDeceleration;
  if (crashed) brakeFront = brakeRear = 2.0f;  // a bike on the ground skids to a halt

  const float h = std::max(handling, 0.0f);
  const float lock = std::clamp(
      deg(std::atan(kWheelbase * kTurnBudget * h / std::max(vF * vF, 1e-3f))),
      maxSteerFast, maxSteerSlow * std::max(h, 0.2f));
  steer_ = math::moveTowards(steer_, c.steer * lock, kSteerRate * dt * std::max(handling, 0.2f));
  const Vec3 heading = math::angleAxis(steer_, f.up) * f.fwd;
  tyre(rear, f.fwd, drive, brakeRear, dt);
  tyre(front, heading, 0.0f, brakeFront, dt);
  rb_->AddForce(-kAirDrag * glm::length(f.velocity) * f.velocity);
}

void BicycleModel::tyre(BikeWheel& w, const Vec3& heading, float longForce, float brakeDecel,
                        float dt) {
  if (!w.grounded) return;
  const Vec3 n = w.normal;
  Vec3 along = heading - n * glm::dot(heading, n);
  if (glm::length(along) < 1e-4f) return;
  along = glm::normalize(along);
  const Vec3 side = glm::cross(n, along);
  // Sideways grip acts at the height of the centre of mass (the lean is the balance's business)
  // and holds the slip of that point: a lean changing about the centre of mass swings both
  // contacts alike, and gripping there would turn that swing into a yaw.
  const Vec3 up = rb_->rotation() * Vec3(0, 1, 0);
  const Vec3 com = rb_->worldCenterOfMass();
  // With the rear wheel off the ground the front one trails like a castor: it guides the bike's
  // path but cannot swing the frame round (a rigid front wheel alone ahead of the centre of
  // mass would spin the bike about at speed).
  const bool castor = &w == &front && !rear.grounded;
  const Vec3 atCom = castor ? com : w.contact + up * glm::dot(com - w.contact, up);
  // Drive and brakes pull in line with the centre of mass: a rider's weight a little off the
  // frame's middle leans the bike, it does not steer it.
  const Vec3 inLine = w.contact + side * glm::dot(com - w.contact, side);
  const float vLong = glm::dot(rb_->GetPointVelocity(w.contact), along);
  const float vLat = glm::dot(rb_->GetPointVelocity(atCom), side);
  const float share = 0.5f * rb_->mass;
  // Brakes and rolling resistance slow the wheel down; they never turn it backwards. Each
  // wheel's brake share slows the whole bike.
  const float resist = brakeDecel * rb_->mass + kRollingResistance * w.load;
  float fLong = longForce - signOf(vLong) * std::min(resist, share * std::fabs(vLong) / dt);
  // The grip also holds against the weight's pull down a slope across the path, as much of it
  // as this wheel carries: taken out only after the fact, the pull would leave a bike standing
  // across a slope creeping sideways and turning downhill. It is the weight's pull, not the
  // load's: round a loop or a wall the ground presses far harder than gravity pulls sideways.
  const float loads = (front.grounded ? front.load : 0.0f) + (rear.grounded ? rear.load : 0.0f);
  const float carried = loads > 1.0f ? w.load / loads : 0.5f;  // this wheel's part of the weight
  const float slopePull = rb_->mass * carried * gravity_ * glm::dot(down_, side);
  float fLat = -vLat * share / dt * kSideGrip - slopePull;
  const float limit = kGrip * w.load;
  const float total = std::hypot(fLong, fLat);
  if (total > limit && total > 0.0f) {
    fLong *= limit / total;
    fLat *= limit / total;
  }
  rb_->AddForceAtPosition(along * fLong, inLine);
  rb_->AddForceAtPosition(side * fLat, atCom);
  w.spin = std::fmod(w.spin + deg(vLong * dt / w.setup.radius), 360.0f);
}

void BicycleModel::balance(const Controls& c, const Frame& f, bool stunt, float dt) {
  BalanceInput in;
  in.fwd = f.fwd;
  in.right = f.right;
  in.up = f.up;
  in.spin = f.spin;
  in.forwardSpeed = f.forwardSpeed;
  in.mass = rb_->mass;
  in.inertia = rb_->inertiaTensor();
  in.frontDown = front.grounded;
  in.rearDown = rear.grounded;
  in.groundNormal = groundNormal();
  const BikeWheel& base = rear.grounded ? rear : front;
  in.comHeight = glm::dot(f.com - base.contact, f.up);
  in.comSide = glm::dot(f.com - base.contact, f.right);
  in.stunt = stunt;
  in.airTime = airTime_;
  in.steer = c.steer;
  in.turnAccel = f.forwardSpeed * f.forwardSpeed * std::tan(steer_ * math::kDeg2Rad) / kWheelbase;
  in.shiftForward = c.shiftForward;
  in.shiftSide = c.shiftSide;
  in.handling = handling;
  in.maxLean = maxLean;
  if (isGrounded()) {
    pitchHeld_ = yawHeld_ = rollHeld_ = 0.0f;
    pitchDriven_ = yawDriven_ = false;
    rb_->AddTorque(BikeBalance::groundTorque(in));
    return;
  }
  // Each control's hold builds its rate up; a change of side starts it again.
  auto held = [dt](float& t, float now, float before) { t = now == 0.0f || now * before < 0.0f ? 0.0f : t + dt; };
  held(pitchHeld_, c.shiftForward, lastShiftForward_);
  held(yawHeld_, c.steer, lastSteer_);
  held(rollHeld_, c.shiftSide, lastShiftSide_);
  lastShiftForward_ = c.shiftForward;
  lastSteer_ = c.steer;
  lastShiftSide_ = c.shiftSide;
  if (c.shiftForward != 0.0f) pitchDriven_ = true;
  if (c.steer != 0.0f) yawDriven_ = true;
  in.pitchHeldFor = pitchHeld_;
  in.yawHeldFor = yawHeld_;
  in.rollHeldFor = rollHeld_;
  in.pitchDriven = pitchDriven_;
  in.yawDriven = yawDriven_;
  if (const StuntStateSource* s = stunts()) {
    in.flipThrown = s->flipThrown();
    in.turnThrown = s->turnThrown();
    in.flipHeld = s->flipHeld();
    in.turnHeld = s->turnHeld();
  }
  in.dt = dt;
  in.landingHeading = landingHeading(f);
  in.velocity = f.velocity;
  rb_->AddTorque(AirControl::torque(in));
}

Vec3 BicycleModel::groundNormal() const {
  Vec3 n(0.0f);
  for (const BikeWheel* w : {&front, &rear})
    if (w->grounded) n += w->normal;
  return glm::length(n) > 0.1f ? glm::normalize(n) : Vec3(0, 1, 0);
}

Vec3 BicycleModel::landingHeading(const Frame& f) {
  QueryFilter filter;
  filter.layerMask = groundMask;
  filter.ignoreBody = rb_;
  RaycastHit hit;
  const Vec3 flat = glm::normalize(Vec3(f.fwd.x, 0.0f, f.fwd.z) + Vec3(0.0f, 0.0f, 1e-6f));
  if (!PhysicsWorld::of(runtime()).raycast(f.com, Vec3(0, -1, 0), kLandingProbe, &hit, filter))
    return flat;
  const Vec3 along = flat - hit.normal * glm::dot(flat, hit.normal);
  return glm::length(along) > 1e-3f ? glm::normalize(along) : flat;
}

void BicycleModel::updateVisuals() {
  const Vec3 axle(1, 0, 0);
  if (rearWheel)
    VisualPart::place(*rearWheel, rearWheelBase_ + Vec3(0, rear.setup.travel - rear.length, 0),
                      math::angleAxis(rear.spin, axle));
  if (fork)
    VisualPart::place(*fork, fork->localPosition(), forkBase_ * math::angleAxis(steer_, Vec3(0, 1, 0)));
  if (frontWheel)
    VisualPart::place(*frontWheel, frontWheelBase_ + Vec3(0, front.setup.travel - front.length, 0),
                      math::angleAxis(front.spin, axle));
}

// ---- contacts and restarts ---------------------------------------------------------------

void BicycleModel::OnCollisionEnter(const Collision& c) {
  ++frameContacts_;
  frameNormal_ = c.normal;
  if (!rb_ || crashed || reviveGraceSteps_ > 0) return;
  // Coming down on the frame, upside down or on its side, with no wheel on the ground: a flip
  // that did not come round is down at once, not bounced back into the air to finish it.
  const Vec3 up = rb_->rotation() * Vec3(0, 1, 0);
  if (!isGrounded() && std::fabs(c.normal.y) > 0.5f && math::angleBetween(up, Vec3(0, 1, 0)) > crashAngle) {
    crash();
    return;
  }
  // A hard hit head-on stops the front, throws the rest of the bike over it and the rider off:
  // a crash, whatever the tilt.
  const Quat r = rb_->rotation();
  const Vec3 fwd = r * Vec3(0, 0, 1);
  const float closing = -glm::dot(c.relativeVelocity, c.normal);
  if (closing > kHardHit && std::fabs(c.normal.y) < 0.5f && glm::dot(c.normal, fwd) < -0.6f &&
      !stuntIsOn()) {
    const Vec3 right = r * Vec3(1, 0, 0);
    rb_->AddTorque(right * (closing * kThrowSpin), ForceMode::VelocityChange);
    rb_->AddForce(Vec3(0, closing * 0.3f, 0), ForceMode::VelocityChange);
    crash();
  }
}

void BicycleModel::OnCollisionExit(const Collision&) {
  frameContacts_ = std::max(0, frameContacts_ - 1);
}

void BicycleModel::restartNow(bool fromStartPose) {
  Vec3 at = fromStartPose ? startPos_ : transform().position();
  float heading = headingOf(fromStartPose ? startRot_ : transform().rotation());
  if (!fromStartPose && restartSpot)
    if (const auto spot = restartSpot(at)) {
      at = spot->position;
      heading = spot->heading;
    }
  if (rb_) {
    rb_->setVelocity(Vec3(0.0f));
    rb_->setAngularVelocity(Vec3(0.0f));
  }
  transform().setPositionAndRotation(at + Vec3(0, 1, 0), math::angleAxis(heading, Vec3(0, 1, 0)));
  clearCrashState();
  ++restarts_;
}

void BicycleModel::reviveAt(const Vec3& position, const Quat& rotation) {
  if (rb_) {
    rb_->setVelocity(Vec3(0.0f));
    rb_->setAngularVelocity(Vec3(0.0f));
  }
  transform().setPositionAndRotation(position, rotation);
  clearCrashState();
  reviveGraceSteps_ = kReviveGraceSteps;
}

void BicycleModel::clearCrashState() {
  bikeSpeed = 0.0f;
  crashed = false;
  steer_ = 0.0f;
  tiltTime_ = 0.0f;
  airTime_ = 0.0f;
  front.reset();
  rear.reset();
  CancelInvoke(kRestartInvoke);
  ownRestartPending_ = false;
  if (controlHub* h = hub()) h->clear();
}

}  // namespace crank
