/*
 * Tests small scene helpers: numbering child objects, freezing an animation, keeping an object
 * across a scene change, and switching panels. Each test builds its objects in a scene of its own
 * world, keeps pointers to them from inside the build function, and reads them after calling the
 * helper or running a frame. The pointers are used only while the scene that made them is loaded.
 */
#include <gtest/gtest.h>

#include "platform/render/Animator.h"
#include "support/TestWorld.h"
#include "ui/AnimationSpeed.h"
#include "ui/ChildRenaming.h"
#include "ui/DontDestroy.h"
#include "ui/PanelSwitcher.h"

namespace crank {
namespace {

TEST(ChildRenaming, PatternsAndNumberRules) {
  test::TestWorld world;
  ChildRenaming* r = nullptr;
  world.load("s", [&](Runtime& rt) { r = &rt.CreateObject("levels").AddComponent<ChildRenaming>(); });
  struct Case {
    const char* pattern;
    int rule, index;
    const char* expected;
  };
  // Rule 1 pads to two digits (7 gives 07, 123 stays whole) and rule 2 to three (12 gives 012). A
  // second %d ends the name, so A%dB%dC with 3 gives A3B. An unknown rule such as 7 leaves out
  // both the number and the text after it.
  for (Case c : {Case{"Level-%d", 0, 1, "Level-1"}, Case{"Level-%d", 1, 7, "Level-07"}, Case{"Level-%d", 1, 123, "Level-123"},
                 Case{"Stage %d done", 2, 12, "Stage 012 done"}, Case{"A%dB%dC", 0, 3, "A3B"},
                 Case{"%d", 0, 5, "5"}, Case{"Stage %d done", 7, 4, "Stage "}}) {
    r->Name = c.pattern;
    r->_rule = static_cast<NameRules>(c.rule);
    EXPECT_EQ(r->nameFor(c.index), c.expected) << c.pattern << " rule " << c.rule;
  }
}

TEST(ChildRenaming, RenameNumbersDirectChildrenInSceneOrder) {
  test::TestWorld world;
  ChildRenaming* r = nullptr;
  GameObject* grandchild = nullptr;
  std::vector<GameObject*> kids;
  world.load("s", [&](Runtime& rt) {
    auto& root = rt.CreateObject("levels");
    r = &root.AddComponent<ChildRenaming>();
    // The names are out of alphabetical order on purpose: numbering has to follow the order of
    // creation, so c becomes 01.
    for (const char* n : {"c", "a", "b"}) kids.push_back(&rt.CreateObject(n, &root.transform()));
    // A child of a child, which Rename must leave alone.
    grandchild = &rt.CreateObject("inner", &kids[0]->transform());
  });
  // The pattern is not set here, so the expected Level- prefix comes from the component's default.
  r->_rule = NameRules::OneZero;
  r->Rename();
  EXPECT_EQ(kids[0]->name(), "Level-01");
  EXPECT_EQ(kids[1]->name(), "Level-02");
  EXPECT_EQ(kids[2]->name(), "Level-03");
  EXPECT_EQ(grandchild->name(), "inner");
}

TEST(SceneUtilities, AnimationSpeedAndDontDestroy) {
  test::TestWorld world;
  Animator* animator = nullptr;
  world.load("first", [&](Runtime& rt) {
    auto& obj = rt.CreateObject("windmill");
    animator = &obj.AddComponent<Animator>();
    obj.AddComponent<AnimationSpeed>();  // Speed 0: frozen
    rt.CreateObject("music").AddComponent<DontDestroy>();
    rt.CreateObject("scenery");
  });
  // The speed is read only after a frame, which gives the component its chance to act on the
  // animator.
  world.frames(1);
  EXPECT_FLOAT_EQ(animator->speed, 0.0f);
  // Index 0 went to the first scene through load, so this one takes 1.
  world.rt().scenes().registerScene("second", 1, [](Runtime&) {});
  world.rt().scenes().LoadScene("second");
  // The result of the load is looked at after one more frame; by then the unmarked object must be
  // gone.
  world.frames(1);
  EXPECT_NE(world.rt().Find("music"), nullptr);
  EXPECT_EQ(world.rt().Find("scenery"), nullptr);
}

TEST(PanelSwitcher, GroupsReplaceEachOtherAndStartPanelsHideAfterTheFirstStarts) {
  test::TestWorld world;
  PanelSwitcher* panels = nullptr;
  GameObject *a = nullptr, *b = nullptr, *help = nullptr;
  world.load("s", [&](Runtime& rt) {
    panels = &rt.CreateObject("canvas").AddComponent<PanelSwitcher>();
    a = &rt.CreateObject("a");
    b = &rt.CreateObject("b");
    help = &rt.CreateObject("help");
    panels->add("a", *a, "levels");
    panels->add("b", *b, "levels");
    panels->add("help", *help);
    panels->hideAfterStart = {"a", "b"};
  });
  // The first frame hides the two listed panels. The help panel is not listed and stays up.
  world.frames(1);
  EXPECT_FALSE(a->activeSelf());
  EXPECT_FALSE(b->activeSelf());
  panels->ShowOnly("b");
  // Both belong to the group levels, so showing a takes b down.
  panels->ShowOnly("a");
  EXPECT_TRUE(a->activeSelf());
  EXPECT_FALSE(b->activeSelf());
  EXPECT_EQ(panels->shownPanels(), (std::vector<std::string>{"a", "help"}));
  panels->ShowOnly("help");  // no group: others stay
  EXPECT_TRUE(a->activeSelf());
  // An unknown name changes no panel and leaves a warning in the captured log.
  panels->Hide("nothing");
  EXPECT_TRUE(world.log().contains(LogLevel::Warning, "No panel named 'nothing'"));
}

}  // namespace
}  // namespace crank
