#include "riding/TrickHud.h"

#include <cctype>
#include <cstdio>

#include "core/GameManager.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Time.h"
#include "riding/TrickScore.h"

namespace crank {

namespace {
constexpr int kFreeStuntsMode = 3;

std::string upper(std::string s) {
  for (char& c : s) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  return s;
}
}  // namespace

TrickScore* TrickHud::score() {
  if (TrickScore* s = score_.get())
    if (s->gameObject().activeInHierarchy()) return s;
  score_ = nullptr;
  for (const ObjectRef& b : bikes)
    if (GameObject* bike = b.get(); bike && bike->activeInHierarchy())
      if (auto* s = bike->GetComponent<TrickScore>()) score_ = s;
  return score_.get();
}

void TrickHud::Update() {
  const TrickScore* s = score();
  const float now = Time::time();
  std::string trick, combo;
  if (s && s->tricksLanded() > 0 && now - s->lastTrickTime() < kShowSeconds) {
    const TrickScore::Trick& t = s->lastTrick();
    trick = (t.sketchy ? "SKETCHY " : "") + upper(t.name) + "  +" + std::to_string(t.points);
    if (s->comboCount() > 1) combo = "COMBO x" + std::to_string(s->comboCount()) + "  " + std::to_string(s->comboPoints());
  } else if (s && now - s->comboLostTime() < kShowSeconds) {
    trick = "COMBO LOST";
  }
  // What the rider does now comes before what he did: a stunt waiting for the lip, one that
  // never saw it, a manual being ridden.
  if (const pedalControls* p = s ? s->pedals.get() : nullptr) {
    const std::string kept = p->keptStunt();
    const bool flip = kept == "StuntBackFlip360";
    if (!kept.empty() && p->keptHeld())
      trick = flip ? "FLIP READY" : "HALF TURN READY";
    else if (!kept.empty())
      trick = flip ? "HOLD TO FLIP" : "HOLD TO TURN";
    else if (now - p->tooEarlyTime() < kShowSeconds && p->tooEarlyTime() > s->lastTrickTime())
      trick = "TOO EARLY";
  }
  if (s && s->manualSeconds() >= kManualShown) {
    char line[32];
    std::snprintf(line, sizeof line, "MANUAL %.1f S", s->manualSeconds());
    trick = line;
  }
  if (Text* t = trickText.get()) t->text = trick;
  if (Text* t = comboText.get()) t->text = combo;

  const bool freeStunts = GameManager::Instance().CurrentMode == kFreeStuntsMode;
  if (GameObject* card = scoreCard.get())
    if (card->activeSelf() != freeStunts) card->SetActive(freeStunts);
  if (Text* t = scoreText.get()) t->text = "SCORE " + std::to_string(s ? s->totalScore() : 0);
  if (Text* t = bestComboText.get())
    t->text = s && s->bestCombo() > 0
                  ? "Best combo: " + s->bestComboNames() + "  " + std::to_string(s->bestCombo())
                  : "No tricks landed this ride";
}

}  // namespace crank
