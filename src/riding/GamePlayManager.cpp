/*
 * Picks the bike the player chose, puts it back upright during a ride and carries out commands
 * from the controls. Start() looks up the bike and its body once and keeps them for the later
 * commands. Revive() and Respawn() both end up in placeAtRespawn(); the first counts the revive,
 * the second also lifts the freeze and the lost status. Choices and counters live in the
 * GameManager singleton, where other components read them.
 */
#include "riding/GamePlayManager.h"

#include "core/GameManager.h"
#include "level/KVT_GameController.h"
#include "platform/audio/Audio.h"
#include "platform/bicycle/controlHub.h"
#include "platform/engine/Log.h"
#include "platform/engine/Runtime.h"
#include "platform/engine/Time.h"
#include "platform/render/MeshRenderer.h"
#include "riding/RiderLookup.h"
#include "riding/bikeCollisionCheck.h"
#include "ui/CountDown.h"

namespace crank {

void GamePlayManager::Start() {
  applySky();
  bikePedal = runtime().Find("bicycle_pedals");
  if (auto* countdown = gameObject().GetComponent<CountDown>()) countdown->StartWork();
  PlayerCar = chosenCar();
  player_car_rb = PlayerCar ? PlayerCar->GetComponent<Rigidbody>() : nullptr;
}

void GamePlayManager::applySky() {
  const int env = GameManager::Instance().current_env;
  // Environments count from 1 and the list from 0: with three skies, 2 takes skyboxes[1], while 0
  // and 4 leave the sky alone.
  if (env < 1 || env > static_cast<int>(skyboxes.size())) {
    Log::warning("No sky for environment " + std::to_string(env) + ": the scene keeps its sky");
    return;
  }
  Skybox* sky = runtime().FindObjectOfType<Skybox>(true);
  if (!sky) sky = &gameObject().AddComponent<Skybox>();
  sky->material = skyboxes[static_cast<size_t>(env - 1)];
}

GameObject* GamePlayManager::chosenCar() const {
  const int index = GameManager::Instance().CurrentPlayer;
  if (index < 0 || index >= static_cast<int>(Cars.size())) {
    Log::warning("No bike for bike index " + std::to_string(index));
    return nullptr;
  }
  return Cars[static_cast<size_t>(index)].get();
}

void GamePlayManager::Revive() {
  GameManager& gm = GameManager::Instance();
  if (gm.ReviveCount > kReviveButtonLimit) return;
  // Counted before the label is written, so the first revive reads "1/5" and the fifth also
  // disables the button below.
  ++gm.ReviveCount;
  if (Text* label = ReviveText.get()) label->text = std::to_string(gm.ReviveCount) + "/5";
  if (GameObject* crank = bikePedal.get()) rider_lookup::clearPoseBool(crank);
  placeAtRespawn();
  if (controlHub* hub = ControlHub.get()) hub->fullRestartBike = true;
  if (gm.ReviveCount >= kReviveButtonLimit)
    if (GameObject* btn = ReviveBtn.get())
      if (auto* button = btn->GetComponent<Button>()) button->interactable = false;
}

void GamePlayManager::Respawn() {
  // A lost attempt may have stopped game time and sound, so both are set running before the bike
  // is placed.
  Time::setTimeScale(1.0f);
  AudioListener::setPause(false);
  GameManager& gm = GameManager::Instance();
  // ReviveOffer watches this status; with "Loose" gone it no longer sees a lost attempt.
  gm.GameStatus.clear();
  auto* gc = gameObject().GetComponent<KVT_GameController>();
  if (gm.Music && gc) gc->EnableAudio();
  placeAtRespawn();
  if (gc)
    if (GameObject* offer = gc->Game_Elements.ReviveLevel.get()) offer->SetActive(false);
}

void GamePlayManager::RewardedVideoCompleted() { Respawn(); }

// The bike stands up at the respawn pose, still and back on its wheels with the rider on it,
// and rides on at once: a crashed bike would otherwise lie there until its own crash time ran
// out, with the camera still at the crash.
void GamePlayManager::placeAtRespawn() {
  GameObject* car = PlayerCar.get();
  auto* track = car ? car->GetComponent<bikeCollisionCheck>() : nullptr;
  // Without a track component there is no respawn pose to use, so the bike only loses its speed
  // where it is; stop() accepts a null body.
  if (track)
    track->standUpAtRespawn();
  else
    rider_lookup::stop(player_car_rb.get());
}

void GamePlayManager::CheckSound() {
  sound = runtime().Find("MainMenu-SFX");
  if (GameObject* menuSound = sound.get()) runtime().Destroy(*menuSound);
  const GameManager& gm = GameManager::Instance();
  // Both settings off silences the whole listener. With only music off the listener must keep
  // running for the effects, so the level controller is told to disable its audio instead.
  if (!gm.Music && !gm.Sound) {
    AudioListener::setPause(true);
    return;
  }
  AudioListener::setPause(false);
  if (!gm.Music && gm.Sound)
    if (auto* gc = gameObject().GetComponent<KVT_GameController>()) gc->DisableAudio();
}

void GamePlayManager::SetCar() {
  PlayerCar = chosenCar();
  if (GameObject* car = PlayerCar.get()) car->SetActive(true);
}

void GamePlayManager::ChangeControl() {
  GameManager& gm = GameManager::Instance();
  gm.ControlSteer = !gm.ControlSteer;
}

void GamePlayManager::NitroPower() {
  Rigidbody* rb = player_car_rb.get();
  GameObject* car = PlayerCar.get();
  // The push is added to the current velocity on each call and is not scaled by frame time, unlike
  // the view below.
  if (rb && car) rb->setVelocity(rb->velocity() + car->transform().forward() * forward_nitro_push);
  if (GameObject* camObj = runtime().FindWithTag("MainCamera"))
    if (auto* cam = camObj->GetComponent<Camera>())
      cam->fieldOfView = math::lerp(cam->fieldOfView, kNitroFieldOfView, 2.0f * Time::deltaTime());
}

}  // namespace crank
