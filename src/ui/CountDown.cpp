/*
 * Runs the start countdown as one coroutine: StartWork finds the audio source, a short delayed
 * call starts the routine, and the routine counts down on the text, plays the clips and at last
 * enables the controls. started_ and finished_ mark its stages for outside callers. StartWork has
 * to come first for the clips to be heard, since Source is null until then.
 */
#include "ui/CountDown.h"

#include <string>

#include "core/GameManager.h"
#include "platform/engine/GameObject.h"
#include "platform/widgets/Widgets.h"

namespace crank {

void CountDown::StartWork() {
  Source = gameObject().GetComponent<AudioSource>();
  StartCountDownTimer();
}

void CountDown::StartCountDownTimer() { Invoke("CallCountDown", 0.1f, [this] { CallCountDown(); }); }

void CountDown::CallCountDown() { StartCoroutine(CountDownRoutine()); }

Routine CountDown::CountDownRoutine() {
  // Colours and clips are aligned to the end of their arrays; the scene gives counter + 1 of each.
  auto colorAt = [this](int fromEnd) {
    // With 4 colours, counter 3 gives index 0 and "GO" gives index 3. A short array makes the
    // signed index negative, and white is used.
    const int i = static_cast<int>(Colors.size()) - 1 - fromEnd;
    return i >= 0 ? Colors[static_cast<size_t>(i)] : Color::white();
  };
  auto play = [this](int fromEnd) {
    const int i = static_cast<int>(Clips.size()) - 1 - fromEnd;
    if (GameManager::Instance().Music && Source && i >= 0) Source->PlayOneShot(Clips[static_cast<size_t>(i)]);
  };
  auto textObject = [this]() -> GameObject* { return countdownText ? &countdownText->gameObject() : nullptr; };

  // Frame by frame rather than a predicate wait: the scene may end while this waits.
  while (holdWhile && holdWhile()) co_await NextFrame{};
  started_ = true;
  for (;;) {
    if (auto* o = textObject()) o->SetActive(true);
    // The loop is left only after the text is switched on again, since the previous number hid it
    // and "GO" needs it visible.
    if (counter <= 0) break;
    if (countdownText) {
      countdownText->color = colorAt(counter);
      countdownText->text = std::to_string(counter);
    }
    play(counter);
    co_await WaitForSeconds{1.0f};
    --counter;
    if (auto* o = textObject()) o->SetActive(false);
  }
  if (countdownText) {
    countdownText->color = colorAt(0);
    countdownText->text = "GO";
  }
  play(0);
  co_await WaitForSeconds{1.0f};
  if (auto* o = textObject()) o->SetActive(false);
  finished_ = true;
  if (GameObject* canvas = controlsCanvas.get())
    if (auto* group = canvas->GetComponent<CanvasGroup>()) {
      group->interactable = true;
      group->alpha = 1.0f;
    }
}

}  // namespace crank
