/*
 * Pins down when the engine calls a component's hooks, and how objects are found and their
 * transforms combined. Recorder components append their id and the hook's name to one global list,
 * which SetUp empties before each test. Tests build a scene, run frames or switch objects on and
 * off, and compare the whole list, so an extra call fails as surely as a missing or misplaced one.
 * Several checks come before the next frame on purpose, to tell immediate calls from those that
 * wait for it.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/engine/Runtime.h"
#include "support/TestWorld.h"

namespace crank {
namespace {

std::vector<std::string> g_calls;

class Recorder : public Component {
 public:
  Recorder() = default;
  // Adding to a live object runs Awake inside AddComponent, so the name has to come through the
  // constructor; during a scene build Awake waits until the builder is done, and id can be set
  // afterwards.
  explicit Recorder(std::string name) : id(std::move(name)) {}
  std::string id = "r";
  void Awake() override { g_calls.push_back(id + ".Awake"); }
  void OnEnable() override { g_calls.push_back(id + ".OnEnable"); }
  void Start() override { g_calls.push_back(id + ".Start"); }
  void FixedUpdate() override { g_calls.push_back(id + ".FixedUpdate"); }
  void Update() override { g_calls.push_back(id + ".Update"); }
  void LateUpdate() override { g_calls.push_back(id + ".LateUpdate"); }
  void OnDisable() override { g_calls.push_back(id + ".OnDisable"); }
  void OnDestroy() override { g_calls.push_back(id + ".OnDestroy"); }
};

class LifecycleTest : public ::testing::Test {
 protected:
  void SetUp() override { g_calls.clear(); }
  test::TestWorld world{50.0f};  // one fixed step per frame
};

TEST_F(LifecycleTest, HooksRunInEngineOrder) {
  world.load("s", [](Runtime& rt) { rt.CreateObject("a").AddComponent<Recorder>(); });
  EXPECT_EQ(g_calls, (std::vector<std::string>{"r.Awake", "r.OnEnable"}));
  world.frames(1);
  EXPECT_EQ(g_calls, (std::vector<std::string>{"r.Awake", "r.OnEnable", "r.Start", "r.FixedUpdate",
                                               "r.Update", "r.LateUpdate"}));
  g_calls.clear();
  world.rt().Destroy(*world.rt().Find("a"));
  EXPECT_TRUE(g_calls.empty()) << "destruction waits for the end of the frame";
  world.frames(1);
  EXPECT_EQ(g_calls, (std::vector<std::string>{"r.OnDisable", "r.OnDestroy"}))
      << "an object marked for destruction gets no more frame calls";
  EXPECT_EQ(world.rt().Find("a"), nullptr);
}

TEST_F(LifecycleTest, AllAwakeBeforeAnyEnableDuringSceneBuild) {
  world.load("s", [](Runtime& rt) {
    rt.CreateObject("a").AddComponent<Recorder>().id = "a";
    rt.CreateObject("b").AddComponent<Recorder>().id = "b";
  });
  EXPECT_EQ(g_calls, (std::vector<std::string>{"a.Awake", "b.Awake", "a.OnEnable", "b.OnEnable"}));
}

TEST_F(LifecycleTest, DisabledComponentsAndInactiveObjectsGetNoCalls) {
  Recorder* disabled = nullptr;
  GameObject* inactive = nullptr;
  world.load("s", [&](Runtime& rt) {
    disabled = &rt.CreateObject("d").AddComponent<Recorder>();
    disabled->id = "d";
    disabled->setEnabled(false);
    inactive = &rt.CreateObject("i");
    inactive->AddComponent<Recorder>().id = "i";
    inactive->SetActive(false);
  });
  world.frames(3);
  // The inactive object has not even had Awake; that comes when it is activated.
  EXPECT_EQ(g_calls, (std::vector<std::string>{"d.Awake"})) << "Awake runs even when disabled";

  g_calls.clear();
  inactive->SetActive(true);
  disabled->setEnabled(true);
  world.frames(1);
  // The first three entries follow the two calls, i then d. After that each hook runs on both
  // components, d first as the one created first, before the next hook begins.
  EXPECT_EQ(g_calls, (std::vector<std::string>{"i.Awake", "i.OnEnable", "d.OnEnable", "d.Start", "i.Start",
                                               "d.FixedUpdate", "i.FixedUpdate", "d.Update", "i.Update",
                                               "d.LateUpdate", "i.LateUpdate"}));
}

TEST_F(LifecycleTest, DeactivatingAParentDisablesChildrenAndStopsTheirRoutines) {
  GameObject* parent = nullptr;
  int ticks = 0;
  struct Ticker : Component {
    // Points at the test's own counter and is set during the build, before Start can launch the
    // routine.
    int* ticks;
    Routine Tick() {
      // Has no end of its own: each pass counts once and waits a frame, so three frames give three
      // ticks.
      for (;;) {
        ++*ticks;
        co_await NextFrame{};
      }
    }
    void Start() override { StartCoroutine(Tick()); }
  };
  world.load("s", [&](Runtime& rt) {
    parent = &rt.CreateObject("p");
    auto& child = rt.CreateObject("c", &parent->transform());
    child.AddComponent<Recorder>().id = "c";
    child.AddComponent<Ticker>().ticks = &ticks;
  });
  world.frames(3);
  EXPECT_EQ(ticks, 3);
  g_calls.clear();
  parent->SetActive(false);
  // Checked without running a frame, so the child must be told inside SetActive.
  EXPECT_EQ(g_calls, (std::vector<std::string>{"c.OnDisable"}));
  world.frames(3);
  EXPECT_EQ(ticks, 3);
  parent->SetActive(true);
  world.frames(2);
  // Start does not run a second time on reactivation, so nothing launches the routine again.
  EXPECT_EQ(ticks, 3) << "a routine stopped by deactivation does not come back";
}

TEST_F(LifecycleTest, StartRunsOnceBeforeTheFirstUpdateOfComponentsAddedLater) {
  world.load("s", [](Runtime& rt) { rt.CreateObject("a"); });
  world.frames(1);
  world.rt().Find("a")->AddComponent<Recorder>("late");
  EXPECT_EQ(g_calls, (std::vector<std::string>{"late.Awake", "late.OnEnable"}));
  world.frames(2);
  EXPECT_EQ(std::count(g_calls.begin(), g_calls.end(), "late.Start"), 1);
  // Entries 0 and 1 are the Awake and OnEnable from adding it, so index 2 shows that Start came
  // before any update.
  EXPECT_EQ(g_calls[2], "late.Start");
}

TEST_F(LifecycleTest, FindsByNameTagAndTypeAmongActiveObjects) {
  world.load("s", [](Runtime& rt) {
    auto& a = rt.CreateObject("gameScenario");
    a.setTag("GameController");
    a.AddComponent<Recorder>();
    auto& hidden = rt.CreateObject("hidden");
    hidden.AddComponent<Recorder>();
    hidden.SetActive(false);
  });
  auto& rt = world.rt();
  ASSERT_NE(rt.Find("gameScenario"), nullptr);
  EXPECT_EQ(rt.FindWithTag("GameController"), rt.Find("gameScenario"));
  EXPECT_EQ(rt.Find("hidden"), nullptr);
  // The search skips the hidden object's recorder by default; passing true counts it as well.
  EXPECT_EQ(rt.FindObjectsOfType<Recorder>().size(), 1u);
  EXPECT_EQ(rt.FindObjectsOfType<Recorder>(true).size(), 2u);
}

TEST_F(LifecycleTest, TransformsComposeThroughParents) {
  world.load("s", [](Runtime& rt) {
    auto& p = rt.CreateObject("p");
    p.transform().setPosition({10, 0, 0});
    p.transform().setEulerAngles({0, 90, 0});
    auto& c = rt.CreateObject("c", &p.transform());
    // The parent's yaw turns the local (0, 0, 2) into (2, 0, 0), and its x of 10 brings the world
    // x to 12.
    c.transform().setLocalPosition({0, 0, 2});
  });
  auto& c = world.rt().Find("c")->transform();
  EXPECT_NEAR(c.position().x, 12.0f, 1e-4);  // forward of a 90-degree yaw is +X
  EXPECT_NEAR(c.position().z, 0.0f, 1e-4);
  EXPECT_NEAR(c.forward().x, 1.0f, 1e-4);
  EXPECT_NEAR(c.eulerAngles().y, 90.0f, 1e-3);
  // With no parent left to add its 10, the local x has to change from 0 to 12 for the world
  // position to stay.
  c.setParent(nullptr);
  EXPECT_NEAR(c.position().x, 12.0f, 1e-4) << "world pose kept when re-parenting";
}

}  // namespace
}  // namespace crank
