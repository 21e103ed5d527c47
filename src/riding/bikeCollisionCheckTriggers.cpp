// The trigger step of bikeCollisionCheck: what each tagged volume does, in the order tested.

#include "camera/BikeCamera.h"
#include "core/GameManager.h"
#include "level/KVT_GameController.h"
#include "platform/bicycle/BicycleModel.h"
#include "platform/bicycle/RiderRig.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Log.h"
#include "platform/engine/Random.h"
#include "platform/engine/Runtime.h"
#include "platform/engine/Time.h"
#include "platform/render/Animator.h"
#include "riding/bikeCollisionCheck.h"
#include "riding/fadeInOut.h"
#include "riding/pedalControls.h"
#include "ui/ScreenNote.h"

namespace crank {

namespace {
constexpr float kRunUpLegsPower = 1000.0f;
}  // namespace

void bikeCollisionCheck::triggerStep(GameObject& volume, const std::string& tag) {
  if (tag == "FinishPoint") {
    finishPoint();
  } else if (tag == "CheckPoint") {
    checkPoint(volume);
  } else if (tag == "GameFail" && failCheck) {
    failZone();
  } else if (tag == "triggerEnter") {
    setLegsPower(kRunUpLegsPower);
  } else if (tag == "triggerExit") {
    stuntRampExit();
  } else if (tag == "AnimExit") {
    poseZoneExit();
  }

  BikeCamera* cam = bikeCamera.get();
  if (tag == "SlopeEnter" && cam) cam->SetSlopeCameraView(2.5f, 0.1f, -20.0f);
  if (tag == "SlopeExit") {
    setLegsPower(kUsualLegsPower);
    if (cam) cam->SetSlopeCameraView(0, 0, 0);
  }
  if (tag == "DownSlopeEnter" && cam) cam->SetSlopeCameraView(2.5f, 0.4f, 25.0f);
  if (tag == "speedExit") setLegsPower(kUsualLegsPower);
  if (tag == "hitProps") hazardHit();
}

void bikeCollisionCheck::finishPoint() {
  showHud(0.0f, false, 0.0f);
  GameManager& gm = GameManager::Instance();
  ++gatesPassed;
  gm.TaskComplete();
  // A gate with objectives after it does not end the ride: without this the HUD and the
  // on-screen controls would stay hidden for the rest of the level, and a touch player could
  // not ride on. Only the last finish point hides them for good, and only it celebrates:
  // the others get a short note that clears itself.
  const bool lastGate = !(gm.Objectives > 0 && gm.GameStatus.empty());
  if (!lastGate) {
    showHud(1.0f, true, 1.0f);
    showGateNote();
  } else if (GameObject* particles = runtime().FindWithTag("Particles")) {
    if (particles->transform().childCount() > 0) particles->transform().child(0).gameObject().SetActive(true);
  }
  // Only the finish fades the view; a gate on the way flashes the scene (RideEffects) and
  // leaves the HUD as it was.
  if (GameObject* canvas = fadingCanvas.get(); canvas && lastGate) {
    canvas->SetActive(true);
    if (auto* fade = canvas->GetComponent<fadeInOut>()) fade->fadeIn();
  }
  StartCoroutine(CutScene(lastGate));
}

void bikeCollisionCheck::showGateNote() {
  ScreenNote* n = note.get();
  if (!n) return;
  GameObject* controller = runtime().FindWithTag("GameController");
  auto* gc = controller ? controller->GetComponent<KVT_GameController>() : nullptr;
  if (!gc || gc->currentLevelNumber() < 1) {
    n->Show("Checkpoint");
    return;
  }
  // The controller has armed the next gate: the one before it was just passed.
  const int total = static_cast<int>(gc->currentLevelData().Objectives.size());
  n->Show("Gate " + std::to_string(gc->finishCount() - 1) + " of " + std::to_string(total));
}

Routine bikeCollisionCheck::CutScene(bool lastGate) {
  co_await WaitForSeconds{0.4f};
  if (GameObject* scene = cutScene.get(); scene && lastGate) scene->SetActive(true);
  co_await WaitForSeconds{0.15f};
  if (GameObject* canvas = fadingCanvas.get())
    if (auto* fade = canvas->GetComponent<fadeInOut>()) fade->fadeOut();
}

void bikeCollisionCheck::checkPoint(GameObject& volume) {
  if (auto* sound = volume.GetComponent<AudioSource>()) sound->Play();
  Transform* holder = volume.transform().parent();
  if (!holder || holder->childCount() < 2) {
    // A volume without its respawn marker still counts as passed; the pose stays where it was.
    Log::warning("CheckPoint \"" + volume.name() + "\" has no respawn marker (second child of its parent)");
    return;
  }
  const Transform& marker = holder->child(1);
  if (ScreenNote* n = note.get()) n->Show("Checkpoint");
  passedCheckpoint = true;
  ++checkpointsPassed;
  respawnPos = marker.position();
  respawnRot = marker.rotation();
  StartCoroutine(RetireCheckPoint(ObjectRef(holder->gameObject())));
}

Routine bikeCollisionCheck::RetireCheckPoint(ObjectRef checkpoint) {
  co_await WaitForSeconds{1.0f};
  if (GameObject* cp = checkpoint.get()) cp->SetActive(false);
}

void bikeCollisionCheck::failZone() {
  GameManager& gm = GameManager::Instance();
  if (gm.attemptEnded()) return;  // past the outcome a fall neither counts nor moves the bike
  failCheck = false;
  ++gm.ReviveCount;
  if (gm.ReviveCount == kReviveBudget)
    gm.GameLoose(0);
  else
    reviveFunc();
  StartCoroutine(RearmFailCheck());
}

Routine bikeCollisionCheck::RearmFailCheck() {
  co_await WaitForSeconds{2.0f};
  failCheck = true;
}

void bikeCollisionCheck::stuntRampExit() {
  Time::setTimeScale(kSlowMotion);
  setStuntIsOn(true);
  if (BikeCamera* cam = bikeCamera.get()) cam->Stunt();
  // Only the two poses; the draw leaves out the back-flip outcome (see the level README).
  temp_Anim = Random::Range(1, 3);
  setLegsPower(kUsualLegsPower);
  GameObject* r = rider();
  if (r) r->SetActive(true);
  if (!rampStunt_) rampStunt_ = StartCoroutine(EndRampStunt());
  if (valueAssign) return;
  valueAssign = true;
  Log::message("temp " + std::to_string(temp_Anim));
  StartCoroutine(StuntSound());
  Animator* anim = riderAnimator();
  RiderRig* rig = riderRig();
  if (temp_Anim == 1) {
    if (anim) anim->SetBool("upper", true);
    if (rig) rig->useIk = false;
  } else {
    if (anim) anim->SetBool("sideBike", true);
    if (rig) rig->useFootOnly = false;
  }
}

void bikeCollisionCheck::poseZoneExit() {
  valueAssign = false;
  if (Animator* anim = riderAnimator()) {
    if (temp_Anim == 1) anim->SetBool("upper", false);
    if (temp_Anim == 2) anim->SetBool("sideBike", false);
  }
  releasePose();
  setStuntIsOn(false);
}

}  // namespace crank
