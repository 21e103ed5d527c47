#pragma once
// The gameplay scene's riding manager, beside the level controller and the countdown on the
// object tagged "GameController". At start it dresses the sky for the chosen environment,
// finds the bike's crank, starts the countdown and takes the chosen bike out of the scene's
// bike list. It carries the revive button, the respawn after a revive offer and a few
// commands for on-screen controls (sound check, bike activation, control toggle, boost).

#include <string>
#include <vector>

#include "level/GamePlayManagerPort.h"
#include "platform/engine/Component.h"
#include "platform/engine/ComponentRef.h"
#include "platform/engine/ObjectRef.h"
#include "platform/physics/Rigidbody.h"
#include "platform/widgets/Widgets.h"

namespace crank {

class controlHub;

class GamePlayManager : public Component, public GamePlayManagerPort {
 public:
  static constexpr int kReviveButtonLimit = 5;
  static constexpr float kNitroFieldOfView = 120.0f;

  std::vector<ObjectRef> Cars;  // scene: one bike per bike index
  ObjectRef PlayerCar;
  ObjectRef ReviveBtn;               // scene: carries the Button
  ComponentRef<Text> ReviveText;     // scene
  ObjectRef bikePedal;
  ComponentRef<controlHub> ControlHub;  // scene
  ObjectRef sound;
  float forward_nitro_push = 0.0f;      // scene
  std::vector<std::string> skyboxes;    // scene: one sky per environment, in order

  void Start() override;

  void Revive();
  void Respawn();
  void RewardedVideoCompleted();
  void CheckSound();
  void SetCar();
  void ChangeControl();
  void NitroPower();

  GameObject* PlayerBike() const override { return PlayerCar.get(); }
  Rigidbody* playerBody() const { return player_car_rb.get(); }

 private:
  void applySky();
  GameObject* chosenCar() const;
  void placeAtRespawn();

  ComponentRef<Rigidbody> player_car_rb;
};

}  // namespace crank
