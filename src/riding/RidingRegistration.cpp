/*
 * Publishes the riding layer by name: pedalling, stunt-camera and bike-camera methods as
 * operations, and control, pedal, camera and trick values as keys of a JSON state report. The
 * reporters capture nothing; on each call they look their component up in the runtime they are
 * handed, and leave their key out when it is missing. The two functions at the end add the track's
 * own operations and reporters to these.
 */
#include "riding/RidingRegistration.h"

#include "camera/BikeCamera.h"
#include "camera/StuntCamera.h"
#include "platform/bicycle/controlHub.h"
#include "platform/engine/Operations.h"
#include "platform/engine/Runtime.h"
#include "platform/engine/StateReport.h"
#include "riding/TrackRegistration.h"
#include "riding/TrickHud.h"
#include "riding/TrickScore.h"
#include "riding/TriggerManager.h"
#include "riding/pedalControls.h"

namespace crank {

namespace {

void registerStuntOperations() {
  using P = pedalControls;
  const std::string p = "pedalControls";
  Operations::add(p, "stuntOn", &P::stuntOn);
  Operations::add(p, "stuntOff", &P::stuntOff);
  Operations::add(p, "StuntHoldForOneSecond", &P::StuntHoldForOneSecond);
  Operations::add(p, "StuntBunnyHope", &P::StuntBunnyHope);
  Operations::add(p, "StuntBunnyShiftRight", &P::StuntBunnyShiftRight);
  Operations::add(p, "StuntBackFlip360", &P::StuntBackFlip360);
  Operations::add(p, "StuntTurnLeft180", &P::StuntTurnLeft180);
  Operations::add(p, "StuntManual", &P::StuntManual);
  Operations::add(p, "BackFlip", &P::BackFlip);
  Operations::add("StuntCamera", "RotateLeft", &StuntCamera::RotateLeft);
  Operations::add("StuntCamera", "RotateRight", &StuntCamera::RotateRight);
  Operations::add("StuntCamera", "ResetStunt", &StuntCamera::ResetStunt);
}

void registerCameraOperations() {
  using B = BikeCamera;
  const std::string b = "BikeCamera";
  // The HUD's camera button calls this as "BikeCamera.CameraSwitch", so both strings must keep
  // matching that text.
  Operations::add(b, "CameraSwitch", &B::CameraSwitch);
  Operations::add(b, "SetSlopeCameraView", &B::SetSlopeCameraView);
  Operations::add(b, "SetInitialProps", &B::SetInitialProps);
  Operations::add(b, "Stunt", &B::Stunt);
  Operations::add(b, "DisableAudioListener", &B::DisableAudioListener);
}

// The JSON type is the ordered one, so the report lists these values in the order they are
// assigned here.
nlohmann::ordered_json controlsState(const controlHub& h) {
  nlohmann::ordered_json c;
  c["Vertical"] = h.Vertical;
  c["Horizontal"] = h.Horizontal;
  c["VerticalMassShift"] = h.VerticalMassShift;
  c["HorizontalMassShift"] = h.HorizontalMassShift;
  c["rearBrakeOn"] = h.rearBrakeOn;
  c["restartBike"] = h.restartBike;
  c["fullRestartBike"] = h.fullRestartBike;
  c["reverse"] = h.reverse;
  return c;
}

void registerControlStateReporters() {
  StateReport::add("controls", [](Runtime& rt, nlohmann::ordered_json& j) {
    if (auto* h = rt.FindObjectOfType<controlHub>()) j["controls"] = controlsState(*h);
  });
  StateReport::add("pedals", [](Runtime& rt, nlohmann::ordered_json& j) {
    // The object of this name is asked first, and the scene-wide search runs only when it is not
    // found. If it is found but carries no pedalControls, there is no second try and "pedals"
    // stays out of the report.
    GameObject* crank = rt.Find("bicycle_pedals");
    auto* p = crank ? crank->GetComponent<pedalControls>() : rt.FindObjectOfType<pedalControls>();
    if (!p) return;
    nlohmann::ordered_json s;
    s["stuntIsOn"] = p->stuntIsOn;
    s["inStunt"] = p->rotationStuntRunning();
    s["energy"] = p->currentEnergy();
    j["pedals"] = std::move(s);
  });
  StateReport::add("camera", [](Runtime& rt, nlohmann::ordered_json& j) {
    auto* b = rt.FindObjectOfType<BikeCamera>();
    if (!b) return;
    nlohmann::ordered_json c;
    c["bound"] = b->bound();
    c["Switch"] = b->Switch;
    // Reads 0 when the follow camera has no camera component to ask.
    c["fieldOfView"] = b->camera() ? b->camera()->fieldOfView : 0.0f;
    // This array and slopeWanted both hold distance, height and angle in that order, so they can
    // be compared index by index.
    c["slope"] = {b->refCamDistance, b->refCamHeight, b->refCamAngle};
    c["slopeWanted"] = {b->tempDis, b->tempHeight, b->tempAngle};
    auto* t = rt.FindObjectOfType<TriggerManager>();
    // A scene without a TriggerManager reports false here instead of dropping the key.
    c["stuntView"] = t && t->viewRunning();
    j["camera"] = std::move(c);
  });
  StateReport::add("tricks", [](Runtime& rt, nlohmann::ordered_json& j) {
    auto* hud = rt.FindObjectOfType<TrickHud>();
    // A TrickHud decides which score is reported, even when its own is null; the search for a
    // TrickScore is used only without one.
    TrickScore* s = hud ? hud->score() : rt.FindObjectOfType<TrickScore>();
    if (!s) return;
    nlohmann::ordered_json t;
    t["landed"] = s->tricksLanded();
    t["last"] = s->lastTrick().name;
    t["points"] = s->lastTrick().points;
    t["sketchy"] = s->lastTrick().sketchy;
    t["combo"] = s->comboCount();
    t["score"] = s->totalScore();
    t["bestCombo"] = s->bestCombo();
    t["bestComboTricks"] = s->bestComboNames();
    j["tricks"] = std::move(t);
  });
}

}  // namespace

void registerRidingOperations() {
  registerStuntOperations();
  registerCameraOperations();
  registerTrackOperations();
}

void registerRidingStateReporters() {
  registerControlStateReporters();
  registerTrackStateReporters();
}

}  // namespace crank
