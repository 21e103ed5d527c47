#include <gtest/gtest.h>

#include "app/headless/GameSession.h"
#include "platform/engine/Preferences.h"
#include "platform/engine/Runtime.h"
#include "platform/render/GraphicsQuality.h"
#include "platform/widgets/Widgets.h"
#include "support/TestWorld.h"

namespace crank::app {
namespace {

// The Settings card's graphics button, as a player uses it: each press flips the setting, the
// caption follows, and the choice is still there when the game starts again.
TEST(GraphicsSetting, TheSettingsButtonFlipsSavesAndShowsTheSetting) {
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
      if (b->gameObject().name() == "GraphicsQuality") button = b;
    ASSERT_NE(button, nullptr);
    const Text* caption = button->gameObject().GetComponentInChildren<Text>(true);
    ASSERT_TRUE(button && caption);
    EXPECT_EQ(GraphicsQuality::current(), GraphicsLevel::High) << "High unless the player chose Low";
    EXPECT_EQ(caption->text, "Graphics: High");
    button->onClick.Invoke();
    EXPECT_EQ(GraphicsQuality::current(), GraphicsLevel::Low);
    EXPECT_EQ(caption->text, "Graphics: Low");
  }
  Preferences::Reload();
  EXPECT_EQ(Preferences::GetString(GraphicsQuality::kKey), "Low") << "saved, not only kept in memory";
  EXPECT_EQ(GraphicsQuality::current(), GraphicsLevel::Low);
}

}  // namespace
}  // namespace crank::app
