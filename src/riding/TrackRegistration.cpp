/*
 * Publishes the track side of the game by name: operations bound to member functions of the
 * gameplay manager and the screen fade, and two reporters that fill the bike and track sections of
 * the state report. Both reporters look for the ridden bike first and read its components without
 * changing them. A section whose component is not found is left out.
 */
#include "riding/TrackRegistration.h"

#include "core/GameManager.h"
#include "platform/bicycle/BicycleModel.h"
#include "platform/engine/Operations.h"
#include "platform/engine/Runtime.h"
#include "platform/engine/StateReport.h"
#include "platform/widgets/Widgets.h"
#include "riding/GamePlayManager.h"
#include "riding/ReviveOffer.h"
#include "riding/TrackPieces.h"
#include "riding/bikeCollisionCheck.h"
#include "riding/fadeInOut.h"

namespace crank {

namespace {

nlohmann::ordered_json vec(const Vec3& v) { return {v.x, v.y, v.z}; }

// The bike being ridden: the manager's choice, else the first active bike.
GameObject* ridden(Runtime& rt) {
  // A manager with no bike to offer does not end the search; control falls through to the model
  // lookup below.
  if (auto* m = rt.FindObjectOfType<GamePlayManager>())
    if (GameObject* car = m->PlayerBike()) return car;
  auto* model = rt.FindObjectOfType<BicycleModel>();
  return model ? &model->gameObject() : nullptr;
}

}  // namespace

void registerTrackOperations() {
  using M = GamePlayManager;
  const std::string m = "GamePlayManager";
  Operations::add(m, "Revive", &M::Revive);
  Operations::add(m, "Respawn", &M::Respawn);
  Operations::add(m, "RewardedVideoCompleted", &M::RewardedVideoCompleted);
  Operations::add(m, "CheckSound", &M::CheckSound);
  Operations::add(m, "SetCar", &M::SetCar);
  Operations::add(m, "ChangeControl", &M::ChangeControl);
  Operations::add(m, "NitroPower", &M::NitroPower);
  Operations::add("fadeInOut", "fadeIn", &fadeInOut::fadeIn);
  Operations::add("fadeInOut", "fadeOut", &fadeInOut::fadeOut);
  Operations::add("fadeInOut", "fadeOutForDelay", &fadeInOut::fadeOutForDelay);
  Operations::add("fadeInOut", "fadeInScenes", &fadeInOut::fadeInScenes);
  // The hook has to be in place before a level is built for that level's pieces to be dressed.
  TrackPieces::install();
}

void registerTrackStateReporters() {
  StateReport::add("bike", [](Runtime& rt, nlohmann::ordered_json& j) {
    GameObject* bike = ridden(rt);
    // Without a bike the key is absent rather than null, so a reader has to test for it.
    if (!bike) return;
    nlohmann::ordered_json b;
    b["name"] = bike->name();
    b["position"] = vec(bike->transform().position());
    b["rotation"] = vec(bike->transform().eulerAngles());
    if (auto* model = bike->GetComponent<BicycleModel>()) {
      b["bikeSpeed"] = model->bikeSpeed;
      b["crashed"] = model->crashed;
      b["LegsPower"] = model->LegsPower;
      b["isReverseOn"] = model->isReverseOn;
      b["grounded"] = model->isGrounded();
    }
    j["bike"] = std::move(b);
  });
  StateReport::add("track", [](Runtime& rt, nlohmann::ordered_json& j) {
    GameObject* bike = ridden(rt);
    // The scene-wide search covers only the case of no bike at all; a ridden bike lacking the
    // component yields no track section.
    auto* track = bike ? bike->GetComponent<bikeCollisionCheck>() : rt.FindObjectOfType<bikeCollisionCheck>();
    if (!track) return;
    nlohmann::ordered_json t;
    t["respawnPos"] = vec(track->respawnPos);
    t["respawnRot"] = vec(math::toEuler(track->respawnRot));
    t["ReviveCount"] = GameManager::Instance().ReviveCount;
    t["failCheck"] = track->failCheck;
    t["valueAssign"] = track->valueAssign;
    t["temp_Anim"] = track->temp_Anim;
    if (auto* offer = rt.FindObjectOfType<ReviveOffer>()) t["reviveOffered"] = offer->offered();
    GameObject* controls = track->controlsCanvas.get();
    auto* group = controls ? controls->GetComponent<CanvasGroup>() : nullptr;
    // Usable means both accepting input and visible. The finish point hides the controls through
    // alpha alone, so an interactable group at alpha 0 reports false, as does a missing canvas.
    t["controlsUsable"] = group && group->interactable && group->alpha > 0.0f;
    j["track"] = std::move(t);
  });
}

}  // namespace crank
