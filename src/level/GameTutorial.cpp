/*
 * Steps through the messages with one counter and one flag: x is the number that may be dismissed
 * next, and nextMsg tells whether it is up. Start shows message 1. Each accepted dismissal hides
 * the panel and starts a wait, after which the next message appears or, past the last, the
 * objective is reported.
 */
#include "level/GameTutorial.h"

#include "core/GameManager.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Time.h"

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

void GameTutorial::Start() {
  show(MsgPanel, true);
  showMessage(1, true);
  nextMsg = true;
  ++x;
}

void GameTutorial::ShowInstruction(int count) {
  // Drops a second press during the wait and any press carrying another message's number.
  if (!nextMsg || x != count) return;
  x = count + 1;
  // A result panel freezes the game; dismissing a message behind it must not let time run.
  if (!GameManager::Instance().attemptEnded()) Time::setTimeScale(1.0f);
  show(MsgPanel, false);
  showMessage(count, false);
  nextMsg = false;
  StartCoroutine(ShowNextMsg(count));
}

Routine GameTutorial::ShowNextMsg(int k) {
  co_await WaitForSeconds{kNextMessageDelay};
  if (k == static_cast<int>(Instruction.size())) {
    GameManager::Instance().TaskComplete();
    co_return;
  }
  show(MsgPanel, true);
  showMessage(k + 1, true);
  nextMsg = true;
}

}  // namespace crank
