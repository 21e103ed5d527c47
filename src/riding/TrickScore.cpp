/*
 * Follows the bike through each physics step and turns flights and manuals into scored tricks.
 * FixedUpdate sums the rotation while the bike is off the ground; when the bike's landing count
 * changes, land names the flight from those sums and award pays it into the combo in hand. The
 * order of the step matters: an expired combo is banked first, then a crash is handled, then the
 * flight, then the manual. Points stay in the combo until bankCombo moves them to the bank, and a
 * crash before that drops them.
 */
#include "riding/TrickScore.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "platform/engine/GameObject.h"
#include "platform/engine/Runtime.h"
#include "platform/engine/Time.h"
#include "platform/physics/Rigidbody.h"

namespace crank {

namespace {
// Points per trick, before a sketchy landing halves them.
constexpr TrickPoints kBackFlip = 1000, kFrontFlip = 1000, kDoubleFlip = 2500, kFullTurn = 900,
                      kHalfTurn = 500;
constexpr TrickPoints kSideHop = 150, kBunnyHop = 100, kHold = 200, kAir = 50,
                      kManualPerSecond = 100;
// The limits lie below the full angles because the bike may touch down before the turn is
// complete: 300 degrees already counts as a flip, 660 as a double.
constexpr float kFlipDegrees = 300.0f, kDoubleFlipDegrees = 660.0f;
constexpr float kFullTurnDegrees = 330.0f, kHalfTurnDegrees = 150.0f;
constexpr float kLongManual = 3.0f, kEndlessManual = 6.0f;  // s
constexpr float kAirSeconds = 0.8f;
constexpr float kManualSpeed = 5.0f;  // km/h

// Scores add up and multiply without ever wrapping round: a score that big stays the biggest.
// (Points are never negative.)
constexpr TrickPoints kMaxPoints = std::numeric_limits<TrickPoints>::max();
TrickPoints satAdd(TrickPoints a, TrickPoints b) { return a > kMaxPoints - b ? kMaxPoints : a + b; }
TrickPoints satMul(TrickPoints a, TrickPoints b) {
  // Dividing the limit instead of multiplying first keeps the test itself from overflowing; b is
  // checked for zero before the division.
  return b != 0 && a > kMaxPoints / b ? kMaxPoints : a * b;
}

GameObject* findInTree(Transform& t, const char* name) {
  if (t.gameObject().name() == name) return &t.gameObject();
  for (Transform* c : t.children())
    if (GameObject* g = findInTree(*c, name)) return g;
  return nullptr;
}
}  // namespace

std::string describeCombo(const std::vector<ComboPart>& parts, size_t maxChars) {
  std::string text;
  for (size_t i = 0; i < parts.size(); ++i) {
    std::string part = parts[i].name;
    if (parts[i].count > 1) part += " x" + std::to_string(parts[i].count);
    // With maxChars 30, "Bunny hop x37" (13) is followed by "Back flip" and "Half turn". The
    // summary " + 2 more" needs 9, which leaves 21; 13 + 3 + 9 = 25 does not fit, so the result is
    // "Bunny hop x37 + 2 more". The first part goes in whatever its length.
    const std::string more = " + " + std::to_string(parts.size() - i) + " more";
    // Room is kept for the summary unless this is the last part.
    const size_t room =
        i + 1 == parts.size() ? maxChars : maxChars - std::min(maxChars, more.size());
    if (!text.empty() && text.size() + 3 + part.size() > room) return text + more;
    text += text.empty() ? part : " + " + part;
  }
  return text;
}

int TrickScore::repeatShare(int repeat) {
  return repeat <= 0 ? 100 : repeat == 1 ? 50 : repeat == 2 ? 25 : 10;
}

void TrickScore::Start() {
  if (!bike) bike = gameObject().GetComponent<BicycleModel>();
  if (!pedals)
    if (GameObject* crank = findInTree(transform(), "bicycle_pedals")) pedals = crank->GetComponent<pedalControls>();
  // Landings counted before this component started are not scored.
  if (BicycleModel* m = bike.get()) landingsSeen_ = m->landingCount();
}

void TrickScore::FixedUpdate() {
  BicycleModel* m = bike.get();
  Rigidbody* rb = m ? m->body() : nullptr;
  if (!rb) return;
  const float now = Time::time();
  const float dt = runtime().time().fixedDeltaTime;
  // This runs before the crash check, so a combo whose window has already passed is banked even if
  // the bike crashes in this step.
  if (comboCount_ > 0 && now - lastTime_ > kComboWindow) bankCombo();

  if (m->crashed) {
    if (!wasCrashed_ && comboCount_ > 0) {
      comboCount_ = 0;  // lost, not banked
      comboSum_ = 0;
      combo_.clear();
      lostTime_ = now;
    }
    wasCrashed_ = true;
    inFlight_ = false;
    manual_ = 0.0f;
    // Marks the landings up to the crash as seen, so that none is scored once the ride goes on.
    landingsSeen_ = m->landingCount();
    return;
  }
  wasCrashed_ = false;
  const pedalControls* p = pedals.get();

  if (!m->isGrounded()) {
    if (!inFlight_) {
      inFlight_ = true;
      holdInFlight_ = false;
      flightStart_ = now;
      takeOffAt_ = rb->position();
      pitch_ = yaw_ = 0.0f;
      // Remembered at take-off, as the rider may start another stunt in the air. A stunt started
      // more than kHopWindow earlier did not cause this flight.
      takeOffStunt_ = p && now - p->lastStuntTime() <= kHopWindow ? p->lastStunt() : std::string();
    }
    const Vec3 spin = rb->angularVelocity();
    // Degrees turned in this step are added with their sign, so turning back cancels out. At 6
    // rad/s and a step of 0.02 s that is about 6.9 degrees.
    pitch_ -= glm::dot(spin, transform().right()) * dt * math::kRad2Deg;  // nose-up positive
    yaw_ += spin.y * dt * math::kRad2Deg;
    if (p && p->lastStunt() == "StuntHoldForOneSecond" && p->lastStuntTime() >= flightStart_) holdInFlight_ = true;
  }
  // A flight ends with a new landing, or unscored once both wheels are down without one. With one
  // wheel down and no new landing it stays open and keeps its sums.
  if (m->landingCount() != landingsSeen_) {
    landingsSeen_ = m->landingCount();
    if (inFlight_) land(m->lastLanding(), now, rb->position());
    inFlight_ = false;
  } else if (m->front.grounded && m->rear.grounded) {
    inFlight_ = false;  // a hop too short to be judged
  }

  // A manual: on the back wheel alone, rolling, long enough.
  if (m->rear.grounded && !m->front.grounded && m->bikeSpeed > kManualSpeed) {
    manual_ += dt;
  } else {
    // Paid only when the front wheel comes down: lifting the rear wheel as well, or slowing to
    // kManualSpeed with the front still up, drops the manual. 4.2 s gives "Long manual" and 420
    // points.
    if (manual_ >= kManualMinimum && m->front.grounded) {
      // Named and paid by its length.
      const char* name = manual_ >= kEndlessManual ? "Endless manual" : manual_ >= kLongManual ? "Long manual" : "Manual";
      award({name, std::llround(std::min(manual_, 3600.0f) * kManualPerSecond), false}, now);
    }
    manual_ = 0.0f;
  }
}

void TrickScore::land(BicycleModel::Landing how, float now, const Vec3& at) {
  if (how == BicycleModel::Landing::Crash || how == BicycleModel::Landing::None) return;
  Trick t;
  // Off the ground in place is no trick: a rider earns his points by riding.
  const Vec3 moved = at - takeOffAt_;
  // Only distance along the ground counts, not height: a flight of 2 s must cover at least 2.8 m.
  if (std::hypot(moved.x, moved.z) < kRollingSpeed * (now - flightStart_)) return;
  auto add = [&t](const char* name, TrickPoints points) {
    t.name += t.name.empty() ? name : std::string(" + ") + name;
    t.points = satAdd(t.points, points);
  };
  // The larger angle is tested first, or a double flip would be named a single one.
  if (pitch_ >= kDoubleFlipDegrees) add("Double back flip", kDoubleFlip);
  else if (pitch_ >= kFlipDegrees) add("Back flip", kBackFlip);
  else if (pitch_ <= -kDoubleFlipDegrees) add("Double front flip", kDoubleFlip);
  else if (pitch_ <= -kFlipDegrees) add("Front flip", kFrontFlip);
  const float turn = std::fabs(yaw_);
  if (turn >= kFullTurnDegrees) add("Full turn", kFullTurn);
  else if (turn >= kHalfTurnDegrees) add("Half turn", kHalfTurn);
  // A hop is named only when the flight had no flip or turn; "Hold" adds to whatever is there, and
  // "Air" is the last resort for a long flight with no name.
  if (t.name.empty()) {
    if (takeOffStunt_ == "StuntBunnyShiftRight") add("Side hop", kSideHop);
    else if (takeOffStunt_ == "StuntBunnyHope") add("Bunny hop", kBunnyHop);
  }
  if (holdInFlight_) add("Hold", kHold);
  if (t.name.empty() && now - flightStart_ >= kAirSeconds) add("Air", kAir);
  if (t.name.empty()) return;
  t.sketchy = how == BicycleModel::Landing::Sketchy;
  if (t.sketchy) t.points /= 2;
  award(std::move(t), now);
}

void TrickScore::award(Trick t, float now) {
  // Banking an empty combo adds nothing, so the first trick may pass through here too.
  if (comboCount_ == 0 || now - lastTime_ > kComboWindow) bankCombo();
  auto part = std::find_if(combo_.begin(), combo_.end(),
                           [&](const ComboPart& p) { return p.name == t.name; });
  if (part == combo_.end()) part = combo_.insert(combo_.end(), ComboPart{t.name, 0, 0});
  // The count is still that of earlier landings. The third clean back flip in a combo finds 2 and
  // pays 1000 * 25 / 100 = 250. The whole name is compared, so "Back flip + Half turn" is no
  // repeat of "Back flip".
  t.points = t.points * repeatShare(part->count) / 100;
  ++part->count;
  part->paid = satAdd(part->paid, t.points);
  ++comboCount_;
  comboSum_ = satAdd(comboSum_, t.points);
  // The parts are copied together with the score, because the combo itself is cleared when it is
  // banked or lost.
  if (comboPoints() > best_) {
    best_ = comboPoints();
    bestParts_ = combo_;
  }
  ++landed_;
  last_ = std::move(t);
  lastTime_ = now;
}

int TrickScore::comboMultiplier() const {
  return std::min(static_cast<int>(combo_.size()), kMaxMultiplier);
}
TrickPoints TrickScore::comboPoints() const { return satMul(comboSum_, comboMultiplier()); }
TrickPoints TrickScore::totalScore() const { return satAdd(banked_, comboPoints()); }

void TrickScore::bankCombo() {
  // Must come before the clearing, since comboPoints reads both the sum and the parts. The total
  // score is the same before and after.
  banked_ = satAdd(banked_, comboPoints());
  comboCount_ = 0;
  comboSum_ = 0;
  combo_.clear();
}

}  // namespace crank
