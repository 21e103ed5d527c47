// The riding HUD on a real ride of Career 1: the stunt buttons where stunts happen, a sprint
// that cannot be stacked, one message line for everything, the rare controls on the pause
// screen.

#include <gtest/gtest.h>

#include "levels/StuntRide.h"
#include "platform/widgets/FocusHint.h"
#include "platform/widgets/Widgets.h"
#include "riding/SprintButton.h"
#include "riding/TrickHud.h"
#include "riding/bikeCollisionCheck.h"
#include "ui/ScreenNote.h"

namespace crank {
namespace {

GameObject* named(Runtime& rt, const std::string& name) {  // shown or hidden
  for (const auto& o : rt.objects())
    if (o->name() == name && !o->destroyed()) return o.get();
  return nullptr;
}

bool under(GameObject* obj, const std::string& ancestor) {
  for (Transform* t = obj ? obj->transform().parent() : nullptr; t; t = t->parent())
    if (t->gameObject().name() == ancestor) return true;
  return false;
}

TEST(RideHud, TheStuntButtonsShowNearARampAndInTheAirOnly) {
  test::StuntRide ride(test::kCareer1Kicker);
  ASSERT_TRUE(ride.ready());
  ride.waitForGo();
  GameObject* cluster = named(ride.rt(), "TouchStunts");
  ASSERT_NE(cluster, nullptr);
  EXPECT_FALSE(cluster->activeSelf()) << "on the flat at the start";
  ride.input().setAxis(keys::kVertical, 1.0f);
  ASSERT_TRUE(ride.until([&] { return cluster->activeSelf(); }, 10.0f)) << "on the run-up";
  EXPECT_LT(ride.position().z, ride.lipZ() - 10.0f) << "in time to press at the lip";
  ASSERT_TRUE(ride.until([&] { return !ride.model->isGrounded(); }, 10.0f)) << "off the lip";
  EXPECT_TRUE(cluster->activeSelf()) << "in the air";
  ride.placeAt({0.0f, 0.3f, 125.0f});
  ride.frames(2);
  EXPECT_FALSE(cluster->activeSelf()) << "back on the flat, far from the ramp";
}

// Each tap of the old boost added its push again (six taps: 153 km/h). The sprint boosts once
// every few seconds and never past the bike's own top speed.
TEST(RideHud, TheSprintNeitherStacksNorPassesTheBikesTopSpeed) {
  test::StuntRide ride(test::kCareer1Kicker);
  ASSERT_TRUE(ride.ready());
  GameObject* obj = named(ride.rt(), "SprintButton");
  ASSERT_NE(obj, nullptr);
  Button* button = obj->GetComponent<Button>();
  auto* sprint = obj->GetComponent<SprintButton>();
  ASSERT_TRUE(button && sprint);
  EXPECT_EQ(obj->GetComponent<Image>()->sprite, "hud_sprint");
  EXPECT_FALSE(sprint->press()) << "nothing moves the bike before GO";
  ride.waitForGo();

  const float top = ride.model->topSpeed;
  float fastest = 0.0f;
  int boosts = 0;
  for (int tap = 0; tap < 6; ++tap) {
    const float before = ride.model->bikeSpeed;
    button->press();
    ride.frames(6);
    if (ride.model->bikeSpeed > before + 5.0f) ++boosts;
    fastest = std::max(fastest, ride.model->bikeSpeed);
  }
  EXPECT_EQ(boosts, 1) << "six quick taps, one sprint";
  EXPECT_FALSE(button->interactable) << "dimmed while the legs recover";
  EXPECT_LE(fastest, top + 0.5f);

  // Just under the top speed a sprint only takes the bike to it.
  ride.seconds(SprintButton::kCooldownSeconds);
  EXPECT_TRUE(button->interactable);
  ride.body().setVelocity(ride.bike->transform().forward() * ((top - 2.0f) / 3.6f));
  ride.frames(1);
  button->press();
  ride.frames(2);
  EXPECT_GT(ride.model->bikeSpeed, top - 1.5f) << "it did sprint";
  EXPECT_LE(ride.model->bikeSpeed, top + 0.3f) << "top speed " << top << " km/h";
}

TEST(RideHud, OneMessageLineABellAndTheRareControlsOnThePauseScreen) {
  test::StuntRide ride(test::kCareer1Kicker);
  ASSERT_TRUE(ride.ready());
  Runtime& rt = ride.rt();
  // Gates, checkpoints, tricks and tips all go through one line.
  ASSERT_EQ(rt.FindObjectsOfType<ScreenNote>(true).size(), 1u);
  ScreenNote* line = rt.FindObjectOfType<ScreenNote>(true);
  EXPECT_EQ(rt.FindObjectOfType<TrickHud>()->line.get(), line);
  EXPECT_EQ(ride.bike->GetComponent<bikeCollisionCheck>()->note.get(), line);

  for (const auto& o : rt.objects()) {
    const auto* t = o->GetComponent<Text>();
    for (const char* carWord : {"SIREN", "N2O"}) EXPECT_FALSE(t && t->text == carWord) << o->name();
  }
  EXPECT_EQ(named(rt, "BellButton")->GetComponent<Image>()->sprite, "hud_bell");

  for (const char* rare : {"ControlsButton", "CameraButton", "ReviveButton", "ReviveCaption", "ReviveText"})
    EXPECT_TRUE(under(named(rt, rare), "PauseMenu")) << rare;
  EXPECT_EQ(named(rt, "ReviveCaption")->GetComponent<Text>()->text, "Revives used:");
  EXPECT_EQ(named(rt, "ControlsButton")->GetComponentInChildren<Text>(true)->text.rfind("Steer with: ", 0), 0u);
  for (const char* gone : {"TouchRearBrake", "TouchReverse", "TouchFullRestart"})
    EXPECT_FALSE(named(rt, gone)->activeInHierarchy()) << gone;
}

// The offer of more time after the clock ran out is a row of the failed card, under Retry,
// which the keys start on: never a dialog of its own over the card.
TEST(RideHud, TheFailedPanelStartsOnRetryWithTheOfferOfMoreTimeUnderIt) {
  test::StuntRide ride(test::kCareer1Kicker);
  ASSERT_TRUE(ride.ready());
  Runtime& rt = ride.rt();
  GameObject* more = named(rt, "ReviveLevel");
  ASSERT_TRUE(under(more, "LevelFailed"));
  GameObject* retry = nullptr;
  for (const auto& o : rt.objects())
    if (o->name() == "RetryButton" && under(o.get(), "LevelFailed")) retry = o.get();
  ASSERT_NE(retry, nullptr);
  const auto* hint = retry->GetComponent<FocusHint>();
  EXPECT_TRUE(hint && hint->first);
  const float retryY = retry->GetComponent<RectTransform>()->y;
  for (GameObject* offer : {named(rt, "WatchButton"), named(rt, "SkipLevel")})
    EXPECT_GT(offer->GetComponent<RectTransform>()->y, retryY) << offer->name() << " comes under Retry";
}

}  // namespace
}  // namespace crank
