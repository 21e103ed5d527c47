/*
 * Calls component methods by a "Type.Method" name with their arguments as text, and checks that
 * the text is converted to each parameter type or the call is refused. Further tests cover
 * splitting a command line into words, preferences read back after a save, and random draws that
 * repeat under the same seed.
 */
#include <gtest/gtest.h>

#include "platform/engine/Operations.h"
#include "platform/engine/Preferences.h"
#include "platform/engine/Random.h"
#include "support/TestWorld.h"

namespace crank {
namespace {

enum class Mode { Career = 1, MegaRamp = 2 };

// Has one method for each parameter type under test, and each stores its argument so the test can
// see what the conversion delivered.
struct Menu : Component {
  int level = 0;
  float volume = 0;
  bool music = false;
  std::string name;
  Mode mode = Mode::Career;
  void PlayLevel(int l) { level = l; }
  void SetVolume(float v) { volume = v; }
  void Toggle(bool on) { music = on; }
  void Rename(const std::string& n) { name = n; }
  void Pick(Mode m) { mode = m; }
};

}  // namespace

// A specialization has to stand in a namespace that encloses the template, so the unnamed
// namespace is closed before this and opened again after it. The table is what lets the text
// "MegaRamp" reach Pick as the value 2.
template <>
struct EnumNames<Mode> {
  static const std::vector<std::pair<std::string, int>>& names() {
    static const std::vector<std::pair<std::string, int>> n{{"Career", 1}, {"MegaRamp", 2}};
    return n;
  }
};

namespace {

TEST(Operations, CallsTypedOperationsOnTheFirstEnabledInstance) {
  Operations::add("Menu", "PlayLevel", &Menu::PlayLevel);
  Operations::add("Menu", "SetVolume", &Menu::SetVolume);
  Operations::add("Menu", "Toggle", &Menu::Toggle);
  Operations::add("Menu", "Rename", &Menu::Rename);
  Operations::add("Menu", "Pick", &Menu::Pick);
  test::TestWorld world;
  // The disabled instance is created first, so a call that simply took the first Menu would change
  // off->level, which must stay 0.
  Menu *off = nullptr, *on = nullptr;
  world.load("s", [&](Runtime& rt) {
    off = &rt.CreateObject("a").AddComponent<Menu>();
    off->setEnabled(false);
    on = &rt.CreateObject("b").AddComponent<Menu>();
  });
  auto& rt = world.rt();
  EXPECT_TRUE(Operations::call(rt, "Menu.PlayLevel", {"7"}).ok);
  EXPECT_TRUE(Operations::call(rt, "Menu.SetVolume", {"0.25"}).ok);
  EXPECT_TRUE(Operations::call(rt, "Menu.Toggle", {"true"}).ok);
  EXPECT_TRUE(Operations::call(rt, "Menu.Rename", {"two words"}).ok);
  EXPECT_TRUE(Operations::call(rt, "Menu.Pick", {"MegaRamp"}).ok);
  EXPECT_EQ(on->level, 7);
  EXPECT_FLOAT_EQ(on->volume, 0.25f);
  EXPECT_TRUE(on->music);
  EXPECT_EQ(on->name, "two words");
  EXPECT_EQ(on->mode, Mode::MegaRamp);
  EXPECT_EQ(off->level, 0);

  struct Bad {
    const char* op;
    std::vector<std::string> args;
  };
  // In turn: text that is no number, too few arguments, an unknown enum name, an unregistered
  // method, a name without a dot, and a float that parses but is not a number.
  for (const Bad& b : {Bad{"Menu.PlayLevel", {"seven"}}, Bad{"Menu.PlayLevel", {}},
                       Bad{"Menu.Pick", {"Sideways"}}, Bad{"Menu.Nothing", {}}, Bad{"NoDot", {}},
                       Bad{"Menu.SetVolume", {"nan"}}})
    EXPECT_FALSE(Operations::call(rt, b.op, b.args).ok) << b.op;

  // Now neither instance is enabled, so a registered method with a good argument still fails, and
  // the error names the type.
  on->setEnabled(false);
  auto r = Operations::call(rt, "Menu.PlayLevel", {"3"});
  EXPECT_FALSE(r.ok);
  EXPECT_NE(r.error.find("no enabled Menu"), std::string::npos);
}

// The quotes group "a b" into one word and are themselves dropped; a line of blanks gives no words
// at all, not an empty one.
TEST(Operations, TokenizeKeepsQuotedWords) {
  EXPECT_EQ(Operations::tokenize(R"(call X.Y "a b" c)"), (std::vector<std::string>{"call", "X.Y", "a b", "c"}));
  EXPECT_EQ(Operations::tokenize("  "), std::vector<std::string>{});
}

TEST(Preferences, SurviveAReloadFromDisk) {
  test::TestWorld world;
  Preferences::SetInt("MY_REWARD_KEY", 3);
  Preferences::SetFloat("vol", 0.5f);
  Preferences::SetString("name", "rider");
  ASSERT_TRUE(Preferences::Save());
  Preferences::Reload();
  EXPECT_EQ(Preferences::GetInt("MY_REWARD_KEY"), 3);
  EXPECT_FLOAT_EQ(Preferences::GetFloat("vol"), 0.5f);
  EXPECT_EQ(Preferences::GetString("name"), "rider");
  EXPECT_EQ(Preferences::GetInt("vol", -1), -1) << "a float is not read as an int";
  // A failed parse leaves the store empty instead of keeping the old values, so "name", read just
  // above, is gone.
  EXPECT_FALSE(Preferences::ParseInto("{not json"));
  EXPECT_FALSE(Preferences::HasKey("name"));
}

TEST(Random, SeededDrawsRepeat) {
  Runtime rt;
  Random::seed(7);
  const int a = Random::Range(0, 100);
  const float b = Random::Range(0.0f, 1.0f);
  // Seeding again restarts the sequence, so the int and the float must be drawn in the same order
  // as before to match.
  Random::seed(7);
  EXPECT_EQ(Random::Range(0, 100), a);
  EXPECT_EQ(Random::Range(0.0f, 1.0f), b);
  EXPECT_EQ(Random::Range(5, 5), 5);
}

}  // namespace
}  // namespace crank
