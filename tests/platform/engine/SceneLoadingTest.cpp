/*
 * Checks how scenes replace each other: a load is requested first and takes effect as frames run.
 * The fixture registers two scenes with one named object each and builds "One" at once, so a test
 * can tell which scene is present by looking up "one" and "two". Both the blocking and the
 * background path go through the scene manager of the same runtime.
 */
#include <gtest/gtest.h>

#include "platform/engine/ObjectRef.h"
#include "platform/engine/Runtime.h"
#include "support/TestWorld.h"

namespace crank {
namespace {

struct Marker : Component {};

class SceneLoadingTest : public ::testing::Test {
 protected:
  test::TestWorld world;
  void SetUp() override {
    auto& sm = world.rt().scenes();
    sm.registerScene("One", 0, [](Runtime& rt) { rt.CreateObject("one").AddComponent<Marker>(); });
    sm.registerScene("Two", 1, [](Runtime& rt) { rt.CreateObject("two").AddComponent<Marker>(); });
    sm.buildNow(world.rt(), "One");
  }
};

TEST_F(SceneLoadingTest, BlockingLoadAppliesAtTheEndOfTheFrame) {
  auto& rt = world.rt();
  ASSERT_TRUE(rt.scenes().LoadScene("Two"));
  EXPECT_NE(rt.Find("one"), nullptr) << "nothing changes before the frame ends";
  world.frames(1);
  EXPECT_EQ(rt.Find("one"), nullptr);
  EXPECT_NE(rt.Find("two"), nullptr);
  EXPECT_EQ(rt.scenes().activeScene().name, "Two");
  EXPECT_EQ(rt.scenes().activeScene().buildIndex, 1);
  EXPECT_FALSE(rt.scenes().LoadScene("Nowhere"));
  EXPECT_TRUE(world.log().contains(LogLevel::Error, "Nowhere"));
}

TEST_F(SceneLoadingTest, BackgroundLoadShowsProgressOverSeveralFrames) {
  auto& rt = world.rt();
  rt.scenes().setBackgroundLoadFrames(4);
  // Loads by build index; 1 is the index "Two" was registered with.
  auto op = rt.scenes().LoadSceneAsync(1);
  ASSERT_TRUE(op);
  std::vector<float> seen;
  while (!op->isDone()) {
    seen.push_back(op->progress());
    world.frames(1);
    // Stops the loop if the load never finishes.
    ASSERT_LT(seen.size(), 20u);
  }
  // Four background frames share the range up to 0.9, so each adds 0.9 / 4 = 0.225. One more
  // frame, the fifth, finishes the load and takes progress to 1.
  const std::vector<float> expected{0.0f, 0.225f, 0.45f, 0.675f, 0.9f};
  ASSERT_EQ(seen.size(), expected.size());
  for (size_t i = 0; i < seen.size(); ++i) EXPECT_NEAR(seen[i], expected[i], 1e-6) << i;
  EXPECT_FLOAT_EQ(op->progress(), 1.0f);
  EXPECT_NE(rt.Find("two"), nullptr);
  EXPECT_EQ(rt.scenes().LoadSceneAsync("Nowhere"), nullptr);
}

TEST_F(SceneLoadingTest, SurvivorsOutliveLoads) {
  auto& rt = world.rt();
  auto& keeper = rt.CreateObject("keeper");
  // The child is never marked itself; it must survive through its parent.
  rt.CreateObject("keeperChild", &keeper.transform());
  rt.DontDestroyOnLoad(keeper);
  rt.scenes().LoadScene("Two");
  world.frames(1);
  rt.scenes().LoadScene("One");
  world.frames(1);
  EXPECT_NE(rt.Find("keeper"), nullptr);
  EXPECT_NE(rt.Find("keeperChild"), nullptr);
  EXPECT_NE(rt.Find("one"), nullptr);
  EXPECT_EQ(rt.Find("two"), nullptr);
}

TEST_F(SceneLoadingTest, ObjectRefEmptiesWhenItsObjectGoes) {
  auto& rt = world.rt();
  ObjectRef ref = rt.Find("one");
  EXPECT_TRUE(ref);
  rt.scenes().LoadScene("Two");
  world.frames(1);
  EXPECT_FALSE(ref);
}

}  // namespace
}  // namespace crank
