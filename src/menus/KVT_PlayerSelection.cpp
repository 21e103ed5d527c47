/*
 * Drives the bike shop: one roster index decides which model is visible, what the bars and price
 * say, and whether Buy or Play is open. Start takes that index from GameManager, paging moves it,
 * and a move redraws the screen through GetPlayerInfo. Buy changes the save and then refreshes
 * both the bike view and the balance. PlayLevel writes the index back to GameManager before it
 * starts the background load, whose progress Update shows.
 */
#include "menus/KVT_PlayerSelection.h"

#include <sstream>
#include <string>

#include "core/GameManager.h"
#include "core/GameStartup.h"
#include "core/KVT_SaveLoad.h"
#include "core/SaveData.h"
#include "menus/SceneLoading.h"
#include "platform/audio/Audio.h"
#include "platform/engine/Application.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Log.h"
#include "platform/engine/Time.h"
#include "platform/widgets/Widgets.h"
#include "services/AnalyticsLogger.h"
#include "services/KVT_AdsManager.h"
#include "services/StoreLinks.h"
#include "ui/LoadingProgress.h"

namespace crank {
namespace {

// Stream formatting drops trailing zeros: 1.0f becomes "1", where std::to_string would give
// "1.000000".
std::string volumeText(float v) {
  std::ostringstream s;
  s << v;
  return s.str();
}

void fill(Image* bar, int rating) {
  // The cast comes before the division: a rating of 75 fills 0.75, while integer division would
  // give 0 for anything under 100.
  if (bar) bar->fillAmount = static_cast<float>(rating) / 100.0f;
}

void show(Button* b, bool on) {
  if (b) b->gameObject().SetActive(on);
}

}  // namespace

void KVT_PlayerSelection::Start() {
  Log::message(volumeText(AudioListener::volume()));
  AudioListener::setPause(false);
  AudioListener::setVolume(1.0f);
  Log::message("after " + volumeText(AudioListener::volume()));
  Time::setTimeScale(1.0f);
  if (Selection_UI.FillBar) Selection_UI.FillBar->setValue(0.0f);
  if (Selection_UI.LoadingScreen) Selection_UI.LoadingScreen->SetActive(false);
  KVT_AdsManager::HideBanner();
  // Must come before the next step, which dereferences SaveData to ask about ownership.
  if (!GameManager::Instance().Initialized || !SaveData::Instance()) InitializeGame();
  // Back in the shop on the bike the player rides, not on the first of the roster.
  const int ridden = GameManager::Instance().CurrentPlayer;
  // The range is tested before ownership, so playerOwned is asked only about bikes in the roster.
  // With five bikes a stored index of 7, a negative one or an unowned bike falls back to 0.
  current = ridden >= 0 && ridden < static_cast<int>(Players.size()) && SaveData::Instance()->playerOwned(ridden) ? ridden : 0;
  GetPlayerInfo();
  CheckCoins();
  AnalyticsLogger::Event("car_selection_started", "car_selection_started", "started");
}

void KVT_PlayerSelection::Update() {
  // The handle is null until the loading routine has begun its load, so the bar keeps the 0 set in
  // Start until then.
  if (async) showLoadProgress(async->progress(), Selection_UI.FillBar, Selection_UI.progress_text);
}

// The paging and buy buttons are hidden or locked where these would go wrong, but scripts call
// the operations directly, so they keep to the roster and the balance themselves.
void KVT_PlayerSelection::Previous() {
  if (current <= 0) return;
  --current;
  GetPlayerInfo();
}

void KVT_PlayerSelection::Next() {
  // The size is cast to int to keep the comparison signed; an empty roster gives 1 >= 0 and stays
  // put.
  if (current + 1 >= static_cast<int>(Players.size())) return;
  ++current;
  GetPlayerInfo();
}

void KVT_PlayerSelection::GetPlayerInfo() {
  if (Players.empty() || current < 0 || current >= static_cast<int>(Players.size())) return;
  for (size_t i = 0; i < Players.size(); ++i)
    if (Players[i].PlayerObject) Players[i].PlayerObject->SetActive(static_cast<int>(i) == current);
  const PlayerAttributes& bike = Players[static_cast<size_t>(current)];
  fill(Selection_UI.Speed_Bar, bike.Speed);
  fill(Selection_UI.Handling_Bar, bike.Handling);
  fill(Selection_UI.Acceleration_Bar, bike.Acceleration);
  fill(Selection_UI.Race_Bar, bike.Race);

  if (BuyBtn) {
    const auto& kids = BuyBtn->transform().children();
    if (!kids.empty())
      if (auto* price = kids.front()->gameObject().GetComponentInChildren<Text>(true))
        price->text = std::to_string(bike.Price);
  }
  // An unnamed bike priced at 500 reads "Buy this bike for 500 coins?".
  if (buy_question)
    buy_question->text = "Buy " + (bike.Name.empty() ? "this bike" : bike.Name) + " for " + std::to_string(bike.Price) + " coins?";
  refreshBuyAndPlay();
  if (current == 0) {
    show(Selection_UI.PrevBtn, false);
    show(Selection_UI.NextBtn, true);
  } else {
    show(Selection_UI.PrevBtn, true);
    // On the last bike there is nothing further to page to: with five bikes, index 4 hides Next.
    show(Selection_UI.NextBtn, current != static_cast<int>(Players.size()) - 1);
  }
}

void KVT_PlayerSelection::refreshBuyAndPlay() {
  if (Players.empty() || current < 0 || current >= static_cast<int>(Players.size()) || !SaveData::Instance()) return;
  const PlayerAttributes& bike = Players[static_cast<size_t>(current)];
  const SaveData& save = *SaveData::Instance();
  Button* buy = BuyBtn ? BuyBtn->GetComponent<Button>() : nullptr;
  // Ownership switches the two buttons in opposite directions: an unowned bike locks Play and
  // shows Buy, which can be pressed once the balance at least equals the price.
  if (!save.playerOwned(current)) {
    if (Selection_UI.PlayBtn) Selection_UI.PlayBtn->interactable = false;
    if (buy) buy->interactable = save.Coins >= bike.Price;
    if (BuyBtn) BuyBtn->SetActive(true);
  } else {
    if (Selection_UI.PlayBtn) Selection_UI.PlayBtn->interactable = true;
    if (BuyBtn) BuyBtn->SetActive(false);
  }
}

void KVT_PlayerSelection::CheckCoins() {
  const std::string balance = SaveData::Instance() ? std::to_string(SaveData::Instance()->Coins) : "0";
  for (Text* t : coins)
    if (t) t->text = balance;
  // Called after every change of the balance: a bike may have become affordable.
  refreshBuyAndPlay();
}

void KVT_PlayerSelection::Buy() {
  if (current < 0 || current >= static_cast<int>(Players.size())) return;
  SaveData& save = *SaveData::Instance();
  const int price = Players[static_cast<size_t>(current)].Price;
  if (save.playerOwned(current) || save.Coins < price) {
    Log::warning("Bike " + std::to_string(current) + " is owned already or costs more than the balance");
    return;
  }
  // Ownership and payment both change before the single save, so the stored progress does not hold
  // one without the other.
  save.setPlayerOwned(current, true);
  // Widened before the sign is flipped, so the negation cannot overflow an int; a price of 800 is
  // passed as -800.
  save.addCoins(-static_cast<long long>(price));
  KVT_SaveLoad::SaveProgress();
  Log::message("Bike " + std::to_string(current) + " bought for " + std::to_string(price) + " coins");
  // This swaps Buy for Play on the new bike; CheckCoins then brings the balance labels up to date.
  GetPlayerInfo();
  CheckCoins();
  if (congrats_screen) congrats_screen->SetActive(true);
}

void KVT_PlayerSelection::PlayLevel() {
  if (!SaveData::Instance()->playerOwned(current)) {
    Log::warning("Bike " + std::to_string(current) + " is not owned and cannot be ridden");
    return;
  }
  // Set before the load starts, so the choice is in place when the next scene comes up; Start
  // reads it too on a return to the shop.
  GameManager::Instance().CurrentPlayer = current;
  Log::message("Riding bike " + std::to_string(current));
  if (players) players->SetActive(false);
  if (Selection_UI.LoadingScreen) Selection_UI.LoadingScreen->SetActive(true);
  StartCoroutine(LevelStart());
  AnalyticsLogger::Event("car_selection_closed", "car_selection_closed", "closed");
}

Routine KVT_PlayerSelection::LevelStart() {
  // Only a LoadingSequence waits the three seconds, and in scaled time, which relies on the time
  // scale of 1 set in Start.
  return SceneLoading::inBackground(async, NextScene, LoadingSequence ? LoadWait::ScaledTime : LoadWait::None, 3.0f);
}

void KVT_PlayerSelection::BackBtn() { SceneLoading::now(PreviousScene); }

void KVT_PlayerSelection::ShowRateUs() { StoreLinks::open(StoreLinks::appDetails(Application::identifier())); }

}  // namespace crank
