/*
 * Reacts to what the bike hits: props are pushed away, while hazards use up one of the attempt's
 * revives and either put the bike back at its respawn pose or end the attempt. The count lives in
 * GameManager, so Update can also end the attempt when the budget is reached by another route. A
 * revive has two halves: reviveFunc moves the bike and ends stunts at once, and ReviveRoutine
 * takes the fading canvas down a second later. Revives and finished ramp flights share
 * endStuntState, so the rider's pose, the legs' power and the stunt flag are reset in one place.
 */
#include "riding/bikeCollisionCheck.h"

#include "camera/BikeCamera.h"
#include "camera/StuntCamera.h"
#include "core/GameManager.h"
#include "platform/bicycle/BicycleModel.h"
#include "platform/bicycle/RiderRig.h"
#include "platform/bicycle/controlHub.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Log.h"
#include "platform/engine/Random.h"
#include "platform/engine/Time.h"
#include "platform/physics/Rigidbody.h"
#include "platform/render/Animator.h"
#include "platform/widgets/Widgets.h"
#include "riding/BackOntoRoad.h"
#include "riding/RiderLookup.h"
#include "riding/TriggerManager.h"
#include "riding/fadeInOut.h"
#include "riding/pedalControls.h"

namespace crank {

namespace {
constexpr float kPropPush = 2000.0f;

// A null interactable leaves that setting of the group as it is; showHud relies on this for the
// controls, where it changes only the alpha.
void setGroup(const ObjectRef& ref, float alpha, const bool* interactable) {
  GameObject* obj = ref.get();
  CanvasGroup* group = obj ? obj->GetComponent<CanvasGroup>() : nullptr;
  if (!group) return;
  group->alpha = alpha;
  if (interactable) group->interactable = *interactable;
}

void showChild(GameObject* parent, int index, bool on) {
  // A canvas with fewer children than expected is left alone instead of being indexed past its
  // end.
  if (parent && parent->transform().childCount() > index) parent->transform().child(index).gameObject().SetActive(on);
}
}  // namespace

bikeCollisionCheck::bikeCollisionCheck() : failCheck(true) {}

void bikeCollisionCheck::Start() {
  if (BicycleModel* m = model()) {
    m->isReverseOn = true;
    m->restartSpot = [m](const Vec3& at) {
      return BackOntoRoad::spotFor(m->runtime(), at, m->body());
    };
  }
  // The spawn point is the first respawn pose; without one, both values stay as they were.
  if (GameObject* spawn = spawnPoint.get()) {
    respawnPos = spawn->transform().position();
    respawnRot = spawn->transform().rotation();
  }
}

void bikeCollisionCheck::Update() {
  // GameManager refuses every call after the first; asking only while the attempt still runs
  // keeps its warning from filling the log every frame behind the failed panel.
  GameManager& gm = GameManager::Instance();
  if (gm.ReviveCount >= kReviveBudget && gm.GameStatus != "Loose" && !gm.attemptEnded()) gm.GameLoose(0);
}

void bikeCollisionCheck::OnTriggerEnter(GameObject& other) { triggerStep(other, other.tag()); }

void bikeCollisionCheck::OnCollisionEnter(const Collision& collision) {
  GameObject* o = collision.gameObject;
  if (!o) return;
  if (o->compareTag("Props")) {
    if (auto* sound = o->GetComponent<AudioSource>()) sound->Play();
    // The collider hit may sit on a child of the object that carries the body, so parents are
    // searched too. The push goes the way the bike faces, whatever side was touched.
    if (auto* body = o->GetComponentInParent<Rigidbody>())
      body->AddForce(transform().forward() * kPropPush, ForceMode::Force);
  } else if (o->compareTag("hitProps")) {
    hazardHit();
  }
}

void bikeCollisionCheck::hazardHit() {
  GameManager& gm = GameManager::Instance();
  if (gm.attemptEnded()) return;  // past the outcome a hit neither counts nor moves the bike
  // The hit is counted before the budget is compared, so the hit that reaches the budget gets no
  // revive. With a budget of 3, the first two hits would revive and the third would end the
  // attempt.
  ++gm.ReviveCount;
  Log::message("Revive is " + std::to_string(gm.ReviveCount));
  if (gm.ReviveCount < kReviveBudget)
    reviveFunc();
  else
    gm.GameLoose(0);
}

void bikeCollisionCheck::reviveFunc() {
  GameObject* canvas = fadingCanvas.get();
  if (canvas) canvas->SetActive(true);
  showChild(canvas, 1, true);
  showChild(canvas, 2, true);
  // The hint says where the bike is now.
  if (canvas && canvas->transform().childCount() > 2)
    if (auto* hint = canvas->transform().child(2).gameObject().GetComponent<Text>())
      hint->text = passedCheckpoint ? "Back at your last checkpoint" : "Back at the start";
  StartCoroutine(ReviveRoutine());
  Log::message("Revive is " + std::to_string(GameManager::Instance().ReviveCount));
  if (GameObject* crank = bikePedal.get()) rider_lookup::clearPoseBool(crank);
  standUpAtRespawn();
  if (controlHub* hub = ControlHub.get()) hub->fullRestartBike = true;
}

// Puts the bike at the respawn pose and ends whatever the interrupted ride had running: slow
// motion, the stunt view, the stunt camera and the rider's pose. The model moves itself through
// reviveAt; an object without one has its body and transform handled here.
void bikeCollisionCheck::standUpAtRespawn() {
  if (BicycleModel* m = model()) {
    m->reviveAt(respawnPos, respawnRot);
  } else {
    rider_lookup::stop(gameObject().GetComponent<Rigidbody>());
    transform().setPositionAndRotation(respawnPos, respawnRot);
  }
  // Slow motion from a ramp ends with the ride it belonged to; a pause keeps its frozen time.
  const float scale = Time::timeScale();
  if (scale > 0.0f && scale < 1.0f) Time::setTimeScale(1.0f);
  // Cancels the view's own timer as well, which would otherwise run on into the new ride.
  if (auto* views = gameObject().GetComponent<TriggerManager>()) views->EndView();
  if (BikeCamera* cam = bikeCamera.get())
    if (StuntCamera* rig = cam->stuntCam.get())
      if (rig->gameObject().activeSelf()) rig->ResetStunt();
  endStuntState();
}

// A stunt pose and the stunt flag end however the ride leaves the ramp's zone: through its
// "AnimExit", by landing and riding on, or by a revive.
void bikeCollisionCheck::endStuntState() {
  // A routine still waiting for the old flight to land would otherwise end the next ramp's stunt
  // too early.
  if (rampStunt_) StopCoroutine(rampStunt_);
  rampStunt_ = 0;
  // The animator is touched only while a pose is marked as set. The pose release and the flag
  // below are reset every time, so a second call does no harm.
  if (valueAssign) {
    if (Animator* anim = riderAnimator()) {
      anim->SetBool("sideBike", false);
      anim->SetBool("upper", false);
    }
    valueAssign = false;
  }
  releasePose();
  setStuntIsOn(false);
}

Routine bikeCollisionCheck::EndRampStunt() {
  BicycleModel* m = model();
  if (!m) co_return;
  // Off the lip, then back on both wheels for a moment: the flight is over.
  co_await WaitUntil{[m] { return !m->isGrounded(); }};
  // Time with both wheels down. It falls back to 0 whenever a wheel lifts, so a bounce starts the
  // wait again. The condition may hold it by reference because it lives in the coroutine's frame
  // for as long as the wait lasts.
  float down = 0.0f;
  co_await WaitUntil{[m, &down] {
    down = (m->front.grounded && m->rear.grounded) ? down + Time::deltaTime() : 0.0f;
    return down > kLandedSeconds;
  }};
  // Cleared first, because endStuntState stops the routine stored here, and that is the one now
  // running.
  rampStunt_ = 0;
  endStuntState();
}

Routine bikeCollisionCheck::ReviveRoutine() {
  // The HUD and the controls stay usable through the revive.
  showHud(1.0f, true, 1.0f);
  co_await WaitForSeconds{1.0f};
  if (GameObject* canvas = fadingCanvas.get()) {
    // The fade is called while the canvas is still active; the canvas is switched off last.
    if (auto* fade = canvas->GetComponent<fadeInOut>()) fade->fadeOutForDelay();
    showChild(canvas, 1, false);
    showChild(canvas, 2, false);
    canvas->SetActive(false);
  }
  setLegsPower(kUsualLegsPower);
  if (BikeCamera* cam = bikeCamera.get()) cam->SetSlopeCameraView(0, 0, 0);
  // The revive itself has already cleared valueAssign through endStuntState, so this applies only
  // to a pose set during the second of waiting.
  if (valueAssign) {
    if (Animator* anim = riderAnimator()) {
      if (temp_Anim == 2) anim->SetBool("sideBike", false);
      if (temp_Anim == 1) anim->SetBool("upper", false);
    }
    releasePose();
    setStuntIsOn(false);
  }
}

Routine bikeCollisionCheck::StuntSound() {
  co_await WaitForSeconds{0.5f};
  const int r = Random::Range(0, 5);
  AudioSource* source = src.get();
  // A draw beyond the end of clips plays nothing: with three clips, 0 to 2 make a sound and
  // anything higher stays silent.
  if (source && r < static_cast<int>(clips.size())) source->PlayOneShot(clips[static_cast<size_t>(r)]);
}

BicycleModel* bikeCollisionCheck::model() const { return gameObject().GetComponent<BicycleModel>(); }

pedalControls* bikeCollisionCheck::pedals() const {
  GameObject* crank = bikePedal.get();
  // Yields null without a crank or without the component, so callers such as setStuntIsOn test the
  // result and do nothing.
  return crank ? crank->GetComponent<pedalControls>() : nullptr;
}

GameObject* bikeCollisionCheck::rider() const { return rider_lookup::rider(bikePedal.get()); }
Animator* bikeCollisionCheck::riderAnimator() const { return rider_lookup::animator(bikePedal.get()); }
RiderRig* bikeCollisionCheck::riderRig() const { return rider_lookup::rig(bikePedal.get()); }

void bikeCollisionCheck::setLegsPower(float power) const {
  if (BicycleModel* m = model()) m->LegsPower = power;
}

void bikeCollisionCheck::setStuntIsOn(bool on) const {
  if (pedalControls* p = pedals()) p->stuntIsOn = on;
}

void bikeCollisionCheck::showHud(float hudAlpha, bool hudInteractable, float controlsAlpha) const {
  setGroup(Canvases, hudAlpha, &hudInteractable);
  setGroup(controlsCanvas, controlsAlpha, nullptr);
}

// Hands the rider's limbs back to the rig's IK after a pose. The legs' power is reset outside the
// test, so the bike gets it back even when no rig is found.
void bikeCollisionCheck::releasePose() const {
  if (RiderRig* rig = riderRig()) {
    rig->useIk = true;
    rig->useFootOnly = true;
  }
  setLegsPower(kUsualLegsPower);
}

}  // namespace crank
