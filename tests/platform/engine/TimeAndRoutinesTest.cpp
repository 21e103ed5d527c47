/*
 * Checks coroutine waits, delayed invokes and the fixed-step clock by running a test world for a
 * known number of frames. Waiter's routines append to one event list after their waits, so the
 * list shows both what resumed and in which order. StepCounter counts FixedUpdate calls to compare
 * game time with physics steps. Most timings follow from 60 frames per second, where 60 frames
 * make one second.
 */
#include <gtest/gtest.h>

#include <vector>

#include "platform/engine/Runtime.h"
#include "support/TestWorld.h"

namespace crank {
namespace {

struct Waiter : Component {
  std::vector<std::string> events;
  bool flag = false;
  Routine Scaled() {
    co_await WaitForSeconds{1.0f};
    events.push_back("scaled");
  }
  Routine Real() {
    co_await WaitForSecondsRealtime{1.0f};
    events.push_back("real");
  }
  Routine Until() {
    co_await WaitUntil{[this] { return flag; }};
    events.push_back("until");
  }
  Routine Inner() {
    events.push_back("inner-start");
    co_await WaitForSeconds{0.5f};
    events.push_back("inner-end");
  }
  // Awaiting another routine suspends this one until the inner one has finished, so "outer-end"
  // must follow "inner-end".
  Routine Outer() {
    co_await Inner();
    events.push_back("outer-end");
  }
};

struct StepCounter : Component {
  int fixed = 0;
  void FixedUpdate() override { ++fixed; }
};

class TimeTest : public ::testing::Test {
 protected:
  test::TestWorld world{60.0f};
  Waiter* waiter = nullptr;
  void SetUp() override {
    world.load("s", [this](Runtime& rt) { waiter = &rt.CreateObject("w").AddComponent<Waiter>(); });
    world.frames(1);
  }
};

TEST_F(TimeTest, ScaledWaitStopsAtTimeScaleZeroButRealTimeWaitRuns) {
  Time::setTimeScale(0.0f);
  waiter->StartCoroutine(waiter->Scaled());
  waiter->StartCoroutine(waiter->Real());
  // Two real seconds pass but no game time, so the one-second scaled wait has made no progress
  // when the scale returns to 1.
  world.seconds(2.0);
  EXPECT_EQ(waiter->events, (std::vector<std::string>{"real"}));
  Time::setTimeScale(1.0f);
  world.seconds(1.1);
  EXPECT_EQ(waiter->events, (std::vector<std::string>{"real", "scaled"}));
}

TEST_F(TimeTest, WaitsEndOnTheFirstFrameAtOrPastTheirTime) {
  waiter->StartCoroutine(waiter->Scaled());
  world.frames(59);
  EXPECT_TRUE(waiter->events.empty());
  world.frames(1);
  EXPECT_EQ(waiter->events.size(), 1u);
}

TEST_F(TimeTest, WaitUntilNestedRoutinesAndStop) {
  waiter->StartCoroutine(waiter->Until());
  waiter->StartCoroutine(waiter->Outer());
  // StartCoroutine runs the body up to its first wait right away: no frame has passed, yet the
  // inner routine has logged its start.
  EXPECT_EQ(waiter->events, (std::vector<std::string>{"inner-start"}));
  world.frames(5);
  waiter->flag = true;
  world.frames(1);
  // By now 5 + 1 + 30 frames have run, about 0.6 s, which is past the inner wait of 0.5 s. The
  // flag was seen one frame after it was set, so "until" comes first.
  world.seconds(0.5);
  EXPECT_EQ(waiter->events, (std::vector<std::string>{"inner-start", "until", "inner-end", "outer-end"}));

  waiter->events.clear();
  auto id = waiter->StartCoroutine(waiter->Scaled());
  waiter->StopCoroutine(id);
  waiter->StartCoroutine(waiter->Real());
  waiter->StopAllCoroutines();
  world.seconds(2.0);
  EXPECT_TRUE(waiter->events.empty());
}

TEST_F(TimeTest, StoppingARoutineInTheMiddleOfAWaitUntilFreesItOnce) {
  auto big = std::make_shared<std::vector<int>>(1000, 7);  // a capture that owns memory
  struct Holder : Component {
    Routine Wait(std::shared_ptr<std::vector<int>> data) {
      auto* owned = data.get();  // the routine's own frame keeps `data` alive
      // The vector holds 1000 elements, so this condition stays false and the routine can end only
      // by being stopped. The lambda holds a raw pointer and adds nothing to the use count.
      co_await WaitUntil{[owned] { return owned->empty(); }};
    }
  };
  auto& h = waiter->gameObject().AddComponent<Holder>();
  h.StartCoroutine(h.Wait(big));
  world.frames(2);
  // One reference is the local above, the other the parameter kept in the suspended routine.
  // Stopping must release exactly that second one.
  EXPECT_EQ(big.use_count(), 2);
  h.StopAllCoroutines();
  EXPECT_EQ(big.use_count(), 1);
}

TEST_F(TimeTest, RoutinesDieWithTheirComponent) {
  waiter->StartCoroutine(waiter->Scaled());
  world.rt().Destroy(waiter->gameObject());
  world.seconds(2.0);  // no crash, nothing resumed after destruction
  EXPECT_EQ(world.rt().Find("w"), nullptr);
}

TEST_F(TimeTest, InvokeRepeatingKeepsItsCadenceUntilCancelled) {
  int calls = 0, once = 0;
  waiter->InvokeRepeating("tick", 1.0f, 1.0f, [&] { ++calls; });
  waiter->Invoke("once", 0.5f, [&] { ++once; });
  world.seconds(0.99);
  EXPECT_EQ(calls, 0);
  world.seconds(3.02);  // t = 4.01
  // The first call comes after 1 s and then one per second: at 1, 2, 3 and 4 s.
  EXPECT_EQ(calls, 4);
  EXPECT_EQ(once, 1);
  EXPECT_TRUE(waiter->IsInvoking("tick"));
  waiter->CancelInvoke("tick");
  world.seconds(3.0);
  EXPECT_EQ(calls, 4);
  EXPECT_FALSE(waiter->IsInvoking("tick"));
}

TEST(FixedStep, AccumulatesScaledTime) {
  struct Case {
    float scale;
    int expectedSteps;  // over 60 frames of 1/60 s
  };
  // One real second at scale 1 gives 50 steps, so a step is 0.02 s of game time. At scale 0.4 the
  // second holds 0.4 s, which is 20 steps.
  for (Case c : {Case{1.0f, 50}, Case{0.4f, 20}, Case{0.0f, 0}}) {
    test::TestWorld world{60.0f};
    StepCounter* counter = nullptr;
    world.load("s", [&](Runtime& rt) { counter = &rt.CreateObject("c").AddComponent<StepCounter>(); });
    world.rt().time().timeScale = c.scale;
    world.frames(60);
    EXPECT_EQ(counter->fixed, c.expectedSteps) << "time scale " << c.scale;
    EXPECT_NEAR(world.rt().time().time, c.scale, 1e-4);
    EXPECT_NEAR(world.rt().time().unscaledTime, 1.0, 1e-4);
  }
}

TEST(FixedStep, LongFramesAreCapped) {
  test::TestWorld world{2.0f};  // half-second frames
  StepCounter* counter = nullptr;
  world.load("s", [&](Runtime& rt) { counter = &rt.CreateObject("c").AddComponent<StepCounter>(); });
  world.frames(1);
  // Without a cap, half a second would ask for 25 steps of 0.02 s. Just the upper limit is
  // checked.
  EXPECT_LE(counter->fixed, world.rt().time().maxFixedStepsPerFrame);
}

}  // namespace
}  // namespace crank
