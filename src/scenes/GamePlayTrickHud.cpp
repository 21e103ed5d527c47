/*
 * Gives each bike of the ride a TrickScore and creates one TrickHud that holds those bikes and the
 * texts of the read-out. The trick and combo texts come from a ScreenNote if the scene has one,
 * otherwise from two labels made here. The ScreenNote and the complete panel are looked up once,
 * so they must exist before this call to be used.
 */
#include "scenes/GamePlayTrickHud.h"

#include "level/KVT_GameController.h"
#include "platform/engine/Runtime.h"
#include "platform/widgets/WidgetFactory.h"
#include "riding/RidingContent.h"
#include "riding/TrickHud.h"
#include "riding/TrickScore.h"
#include "ui/ScreenNote.h"

namespace crank::scenes::gameplay {

namespace {
constexpr Color kTrickGold{1.0f, 0.82f, 0.2f, 1.0f};
constexpr Color kScoreCard{0.05f, 0.07f, 0.12f, 0.72f};
}  // namespace

void buildTrickHud(Runtime& rt, KVT_GameController& gc, const RidingScene& riding) {
  for (GameObject* bike : riding.bikes) bike->AddComponent<TrickScore>();

  GameObject& root = rt.CreateObject("TrickHud");
  auto& hud = root.AddComponent<TrickHud>();
  for (GameObject* bike : riding.bikes) hud.bikes.emplace_back(bike);
  Transform* parent = riding.hud ? &riding.hud->transform() : nullptr;
  // Tricks share the ride's one message line with the gate notes and the tips.
  if (ScreenNote* line = rt.FindObjectOfType<ScreenNote>(true)) {
    hud.line = line;
    hud.trickText = line->text;
    hud.comboText = line->detail;
  } else {
    hud.trickText = widgets::label(rt, parent, "TrickText", {190, 134, 900, 50}, "", 36.0f, kTrickGold);
    hud.comboText = widgets::label(rt, parent, "ComboText", {190, 184, 900, 30}, "", 24.0f);
  }
  // Beside the level clock (Free Stunts rides have none).
  GameObject& card = widgets::panel(rt, parent, "ScoreCard", {730, 14, 210, 56}, kScoreCard);
  hud.scoreCard = card;
  // Rects are in screen coordinates even for a child, so the text repeats the card's rect. As a
  // child of the card it hides with it.
  hud.scoreText = widgets::label(rt, &card.transform(), "ScoreText", {730, 14, 210, 56}, "SCORE 0", 30.0f, kTrickGold);
  card.SetActive(false);

  if (GameObject* complete = gc.Game_Elements.LevelComplete.get()) {
    Transform* panel = complete->transform().find("Card");
    // Without a child named Card the line hangs on the complete panel itself.
    hud.bestComboText = widgets::label(rt, panel ? panel : &complete->transform(), "BestCombo",
                                       {410, 422, 460, 30}, "", 20.0f, kTrickGold);
  }
}

}  // namespace crank::scenes::gameplay
