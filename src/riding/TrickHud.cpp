/*
 * Polls the active bike's TrickScore every frame and turns what has changed into messages.
 * Landings, lost combos and early stunts are one-off events, found by comparing a counter or a
 * time with the value last seen. A waiting stunt and a manual are live messages: each keeps a
 * ticket, so that its text can be replaced in place and taken down when it ends. A ticket of 0
 * means there is nothing to update or take down.
 */
#include "riding/TrickHud.h"

#include <cctype>
#include <cstdio>

#include "core/GameManager.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Time.h"
#include "riding/TrickScore.h"
#include "ui/ScreenNote.h"

namespace crank {

namespace {
constexpr int kFreeStuntsMode = 3;

std::string upper(std::string s) {
  // toupper is undefined for negative values, which a plain char may hold, hence the cast.
  for (char& c : s) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  return s;
}
}  // namespace

TrickScore* TrickHud::score() {
  // The cached score is kept only while its bike is active. Otherwise the list is searched again,
  // and the last active bike that has a TrickScore wins.
  if (TrickScore* s = score_.get())
    if (s->gameObject().activeInHierarchy()) return s;
  score_ = nullptr;
  for (const ObjectRef& b : bikes)
    if (GameObject* bike = b.get(); bike && bike->activeInHierarchy())
      if (auto* s = bike->GetComponent<TrickScore>()) score_ = s;
  return score_.get();
}

int TrickHud::post(const std::string& message, const std::string& detail, float seconds) {
  if (ScreenNote* l = line.get()) return l->post(ScreenNote::Kind::Trick, message, detail, seconds);
  // Without a message line the texts are set as they are.
  if (Text* t = trickText.get()) t->text = message;
  if (Text* t = comboText.get()) t->text = detail;
  return 0;
}

void TrickHud::dismiss(int& ticket) {
  if (ticket == 0) return;
  if (ScreenNote* l = line.get()) l->dismiss(ticket);
  ticket = 0;
}

void TrickHud::showLive(int& ticket, const std::string& message) {
  ScreenNote* l = line.get();
  // With no ticket yet, or when update returns false, a fresh note is posted and its ticket kept.
  if (l && ticket != 0 && l->update(ticket, message)) return;
  ticket = post(message, "", kLiveSeconds);
}

void TrickHud::hint(const std::string& message) { post(message, ""); }

void TrickHud::Update() {
  const TrickScore* s = score();
  if (s && s->tricksLanded() != landedSeen_) {
    landedSeen_ = s->tricksLanded();
    const TrickScore::Trick& t = s->lastTrick();
    // A single trick shows no combo text. A clean back flip and then a clean half turn, 1000 + 500
    // with two different tricks, read "COMBO x2  3000".
    const std::string combo = s->comboCount() > 1
                                  ? "COMBO x" + std::to_string(s->comboMultiplier()) + "  " +
                                        std::to_string(s->comboPoints())
                                  : "";
    post((t.sketchy ? "SKETCHY " : "") + upper(t.name) + "  +" + std::to_string(t.points), combo);
  }
  if (s && s->comboLostTime() != lostSeen_) {
    lostSeen_ = s->comboLostTime();
    // A loss noticed later than kShowSeconds after it happened is marked as seen but not shown.
    if (Time::time() - lostSeen_ < kShowSeconds) post("COMBO LOST", "");
  }
  // What the rider does now, beside what he did: a stunt waiting for the lip, one that never
  // saw it, a manual being ridden.
  if (const pedalControls* p = s ? s->pedals.get() : nullptr) {
    const std::string kept = p->keptStunt();
    const bool flip = kept == "StuntBackFlip360";
    if (kept.empty())
      dismiss(readyTicket_);
    else if (p->keptHeld())
      showLive(readyTicket_, flip ? "FLIP READY" : "HALF TURN READY");
    else
      showLive(readyTicket_, flip ? "HOLD TO FLIP" : "HOLD TO TURN");
    if (p->tooEarlyTime() != tooEarlySeen_) {
      tooEarlySeen_ = p->tooEarlyTime();
      if (Time::time() - tooEarlySeen_ < kShowSeconds) hint("TOO EARLY");
    }
  }
  if (s && s->manualSeconds() >= kManualShown) {
    char text[32];
    std::snprintf(text, sizeof text, "MANUAL %.1f S", s->manualSeconds());
    showLive(manualTicket_, text);
  } else {
    dismiss(manualTicket_);
  }

  const bool freeStunts = GameManager::Instance().CurrentMode == kFreeStuntsMode;
  if (GameObject* card = scoreCard.get())
    if (card->activeSelf() != freeStunts) card->SetActive(freeStunts);
  if (Text* t = scoreText.get()) t->text = "SCORE " + std::to_string(s ? s->totalScore() : 0);
  if (Text* t = bestComboText.get())
    t->text = s && s->bestCombo() > 0
                  ? "Best combo: " + describeCombo(s->bestComboParts(), kBestComboChars) + "  " +
                        std::to_string(s->bestCombo())
                  : "No tricks landed this ride";
}

}  // namespace crank
