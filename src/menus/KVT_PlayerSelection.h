#pragma once
// Bike selection: one bike of the roster at a time with its four rating bars, paging through
// the roster, buying a locked bike with coins, and starting the ride on an owned one.

#include <memory>
#include <vector>

#include "core/Scenes.h"
#include "menus/PlayerAttributes.h"
#include "menus/Selection_Elements.h"
#include "platform/engine/Component.h"
#include "platform/engine/ObjectRef.h"
#include "platform/engine/Scene.h"
#include "services/PlayerSelectionPort.h"

namespace crank {

class Text;

class KVT_PlayerSelection : public Component, public PlayerSelectionPort {
 public:
  ObjectRef BuyBtn;  // first child: the price label
  std::vector<Text*> coins;
  ObjectRef players;  // the showroom with every bike model
  Scenes PreviousScene = Scenes::LevelSelection;
  Scenes NextScene = Scenes::GamePlay;
  Selection_Elements Selection_UI;
  std::vector<PlayerAttributes> Players;
  bool LoadingSequence = false;
  ObjectRef congrats_screen;
  Text* buy_question = nullptr;  // the buy confirmation's question: which bike, for how much

  void Start() override;
  void Update() override;

  void Previous();
  void Next();
  void Buy();
  void PlayLevel();
  void BackBtn();
  void ShowRateUs();
  void GetPlayerInfo();
  void CheckCoins() override;

  int shownBike() const { return current; }
  bool loading() const { return async != nullptr; }

 private:
  Routine LevelStart();
  // Buy and Play of the shown bike, by ownership and the balance.
  void refreshBuyAndPlay();
  int current = 0;
  std::shared_ptr<AsyncOperation> async;
};

}  // namespace crank
