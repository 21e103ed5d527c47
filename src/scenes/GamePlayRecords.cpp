/*
 * Sets up the timing of a ride and the widgets that show it. One root object carries both the
 * recorder, which is given the controller, countdown and bikes, and the display, which is given
 * that recorder and text widgets created empty. The level-complete panel must be built before this
 * runs, since the ride card becomes its child.
 */
#include "scenes/GamePlayRecords.h"

#include <string>

#include "level/KVT_GameController.h"
#include "platform/engine/Runtime.h"
#include "platform/widgets/WidgetFactory.h"
#include "riding/RideRecordHud.h"
#include "riding/RideRecorder.h"
#include "riding/RidingContent.h"
#include "ui/CountDown.h"

namespace crank::scenes::gameplay {

namespace {
constexpr Color kHudCard{0.05f, 0.07f, 0.12f, 0.72f};
constexpr Color kRideCard{0.09f, 0.12f, 0.2f, 1.0f};
constexpr Color kGold{1.0f, 0.82f, 0.2f, 1.0f};
constexpr int kSplitLines = 8;
}  // namespace

void buildRideRecords(Runtime& rt, KVT_GameController& gc, const RidingScene& riding) {
  GameObject& root = rt.CreateObject("RideRecords");
  auto& recorder = root.AddComponent<RideRecorder>();
  recorder.controller = gc;
  recorder.countdown = riding.countdown;
  for (GameObject* bike : riding.bikes) recorder.bikes.emplace_back(bike);

  auto& hud = root.AddComponent<RideRecordHud>();
  hud.recorder = recorder;
  // Left of the level clock.
  Transform* parent = riding.hud ? &riding.hud->transform() : nullptr;
  // Boxes are in canvas coordinates, not relative to the parent, so card and text share one box;
  // it ends at 410 + 140 = 550, ten short of the clock.
  GameObject& split = widgets::panel(rt, parent, "SplitCard", {410, 14, 140, 56}, kHudCard);
  hud.splitCard = split;
  hud.splitText =
      widgets::label(rt, &split.transform(), "SplitText", {410, 14, 140, 56}, "", 30.0f);
  split.SetActive(false);

  // Beside the level-complete card, on its dimmed screen.
  GameObject* complete = gc.Game_Elements.LevelComplete.get();
  // Without that panel the recorder and split card still work, but the ride card's fields stay
  // unset.
  if (!complete) return;
  GameObject& card =
      widgets::panel(rt, &complete->transform(), "RideCard", {906, 150, 300, 440}, kRideCard);
  hud.rideCard = card;
  Transform* c = &card.transform();
  widgets::label(rt, c, "RideTitle", {906, 162, 300, 36}, "YOUR RIDE", 26.0f, kGold);
  hud.medalText = widgets::label(rt, c, "MedalText", {906, 202, 300, 48}, "", 38.0f);
  hud.timeText = widgets::label(rt, c, "TimeText", {916, 254, 280, 32}, "", 24.0f);
  hud.bestText =
      widgets::label(rt, c, "BestText", {916, 288, 280, 30}, "", 20.0f, {0.8f, 0.85f, 0.95f, 1.0f});
  // The card ends at 150 + 440 = 590, so eight lines fit only while 330 + 7 * pitch + 28 stays
  // within it.
  for (int i = 0; i < kSplitLines; ++i)
    hud.splitLines.emplace_back(&widgets::label(
        rt, c, "SplitLine" + std::to_string(i + 1),
        {926, 330.0f + RideRecordHud::kSplitLinePitch * static_cast<float>(i), 260, 28}, "", 19.0f,
        Color::white(), TextAnchor::Left));
}

}  // namespace crank::scenes::gameplay
