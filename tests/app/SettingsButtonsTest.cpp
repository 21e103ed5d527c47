#include <gtest/gtest.h>

#include "app/headless/GameSession.h"
#include "core/GhostFile.h"
#include "platform/engine/Preferences.h"
#include "platform/engine/Runtime.h"
#include "platform/render/GraphicsQuality.h"
#include "platform/widgets/Widgets.h"
#include "support/TestWorld.h"

namespace crank::app {
namespace {

// The Settings card's switches, as a player uses them: a press flips the setting, the caption
// follows, and the choice is still there when the game starts again.
TEST(SettingsButtons, EachFlipsSavesAndShowsItsSetting) {
  struct Case {
    const char* button;
    const char* key;
    bool (*isDefault)();  // the setting stands at its default
    const char* before;
    const char* after;
    const char* saved;
  };
  const Case cases[] = {
      {"GraphicsQuality", GraphicsQuality::kKey,
       [] { return GraphicsQuality::current() == GraphicsLevel::High; }, "Graphics: High",
       "Graphics: Low", "Low"},
      {"GhostsSetting", GhostSetting::kKey, [] { return GhostSetting::shown(); },
       "Ghost of your best ride: On", "Ghost of your best ride: Off", "Off"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.button);
    test::TestWorld world;  // temporary data dir
    ProgramOptions o;
    o.dataDir = world.dataDir().string();
    o.scene = "MainMenu";
    {
      GameSession session(o);
      ASSERT_TRUE(session.ok()) << session.error();
      Runtime& rt = session.runtime();
      rt.step(1.0f / 60.0f);
      Button* button = nullptr;
      for (Button* b : rt.FindObjectsOfType<Button>(true))
        if (b->gameObject().name() == c.button) button = b;
      ASSERT_NE(button, nullptr);
      const Text* caption = button->gameObject().GetComponentInChildren<Text>(true);
      ASSERT_TRUE(button && caption);
      EXPECT_TRUE(c.isDefault()) << "the default until the player chose otherwise";
      EXPECT_EQ(caption->text, c.before);
      button->onClick.Invoke();
      EXPECT_FALSE(c.isDefault());
      EXPECT_EQ(caption->text, c.after);
    }
    Preferences::Reload();
    EXPECT_EQ(Preferences::GetString(c.key), c.saved) << "saved, not only kept in memory";
    EXPECT_FALSE(c.isDefault());
  }
}

}  // namespace
}  // namespace crank::app
