#include "level/GameTutorial.h"

#include "core/GameManager.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Time.h"
#include "platform/widgets/Widgets.h"
#include "ui/ScreenNote.h"

namespace crank {

namespace {
constexpr float kNextMessageDelay = 3.0f;

void show(const ObjectRef& ref, bool on) {
  if (GameObject* obj = ref.get()) obj->SetActive(on);
}
}  // namespace

void GameTutorial::showMessage(int number, bool on) {
  if (number >= 1 && number <= static_cast<int>(Instruction.size()))
    show(Instruction[static_cast<size_t>(number - 1)], on);
}

std::string GameTutorial::messageText(int number) const {
  if (number < 1 || number > static_cast<int>(Instruction.size())) return {};
  const GameObject* msg = Instruction[static_cast<size_t>(number - 1)].get();
  const Text* t = msg ? msg->GetComponentInChildren<Text>(true) : nullptr;
  return t ? t->text : std::string();
}

void GameTutorial::Start() {
  ++x;
  present(1);
}

void GameTutorial::present(int number) {
  nextMsg = true;
  const bool underWay = rideUnderWay && rideUnderWay() && messageLine;
  onPanel_ = !underWay;
  if (onPanel_) {
    show(MsgPanel, true);
    showMessage(number, true);
    // Nothing is lost while the player reads: the clock stands still until OK.
    if (!holdsClock_ && !GameManager::Instance().attemptEnded()) {
      GameManager::Instance().PauseTimer();
      holdsClock_ = true;
    }
    return;
  }
  StartCoroutine(TipOnTheLine(number));
}

void GameTutorial::releaseClock() {
  if (!holdsClock_) return;
  holdsClock_ = false;
  // The outcome stops the clock for good; a tip dismissed behind its panel must not restart it.
  if (!GameManager::Instance().attemptEnded()) GameManager::Instance().ResumeTimer();
}

void GameTutorial::ShowInstruction(int count) {
  if (!nextMsg || x != count) return;
  x = count + 1;
  // A result panel freezes the game; dismissing a message behind it must not let time run.
  if (!GameManager::Instance().attemptEnded()) Time::setTimeScale(1.0f);
  show(MsgPanel, false);
  showMessage(count, false);
  if (ScreenNote* line = messageLine.get()) line->dismiss(ticket_);
  nextMsg = false;
  onPanel_ = false;
  // Before the ride the tips follow one another at once, and the clock waits on.
  if (rideUnderWay && !rideUnderWay() && count < static_cast<int>(Instruction.size())) {
    present(count + 1);
    return;
  }
  releaseClock();
  StartCoroutine(ShowNextMsg(count));
}

Routine GameTutorial::ShowNextMsg(int k) {
  co_await WaitForSeconds{kNextMessageDelay};
  if (k == static_cast<int>(Instruction.size())) {
    GameManager::Instance().TaskComplete();
    co_return;
  }
  present(k + 1);
}

Routine GameTutorial::TipOnTheLine(int k) {
  // Frame by frame rather than predicate waits: the scene may end while this waits.
  while (calmMoment && !calmMoment()) co_await NextFrame{};
  if (!nextMsg || x != k) co_return;  // dismissed while it waited for its moment
  ScreenNote* line = messageLine.get();
  if (!line) co_return;
  const int ticket = line->post(ScreenNote::Kind::Tip, messageText(k), "", tipSeconds);
  ticket_ = ticket;
  while (messageLine && !messageLine->done(ticket)) co_await NextFrame{};
  ShowInstruction(k);
}

}  // namespace crank
