#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "RenderedScene.h"
#include "XvfbRerun.h"
#include "app/window/render/SurfaceMaterial.h"
#include "platform/bicycle/BikeBuilder.h"
#include "platform/engine/Log.h"
#include "platform/engine/Runtime.h"
#include "platform/physics/BoxCollider.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/RenderEffects.h"

namespace crank::app {
namespace {

using test::renderScene;

// A camera looking down at the origin from behind and above, under the day sky.
void camera(Runtime& rt, const Vec3& at, const Vec3& euler) {
  rt.CreateObject("Sky").AddComponent<Skybox>().material = "Day";
  auto& cam = rt.CreateObject("Main Camera");
  cam.transform().setPosition(at);
  cam.transform().setRotation(math::fromEuler(euler));
  cam.AddComponent<Camera>();
}

MeshRenderer& box(Runtime& rt, const std::string& name, const Vec3& at, const Vec3& size, const Color& c,
                  const std::string& material = "") {
  auto& o = rt.CreateObject(name);
  o.transform().setPosition(at);
  auto& r = o.AddComponent<MeshRenderer>();
  r.size = size;
  r.color = c;
  r.material = material;
  return r;
}

void ground(Runtime& rt) { box(rt, "Ground", {0, -0.5f, 0}, {80, 1, 80}, Color{0.6f, 0.6f, 0.6f, 1}); }

// The day sun's light comes from behind-left and high.
const Vec3 kSunRay = glm::normalize(Vec3(0.45f, -0.8f, 0.4f));
// Where the sun's ray through a point meets the ground.
Vec3 shadowOnGround(const Vec3& p) { return p + kSunRay * (p.y / -kSunRay.y); }

class SceneRendererTest : public ::testing::TestWithParam<GraphicsLevel> {};

TEST_P(SceneRendererTest, TheShadowUnderAStandingBikeIsDarkerThanTheGroundBeside) {
  test::withOffscreenDriver([] {
    // The day sun comes from behind-left and high: the shadow falls ahead-right of the bike.
    const auto frame = renderScene(
        [](Runtime& rt) {
          ground(rt);
          camera(rt, {0, 6, -7}, {38, 0, 0});
          BikeBuilder::build(rt, BikeDesign{});
          rt.time().timeScale = 0.0f;  // standing still, not falling over
        },
        GetParam());
    ASSERT_TRUE(frame.ok);
    // Where the sun's ray through the rider's middle meets the ground.
    const Vec3 sun = shadowOnGround({0, 1.0f, 0});
    const Vec2 shade = frame.pixelOf(sun);
    const Vec2 beside = frame.pixelOf(sun + Vec3(-3.0f, 0, 0));
    const float dark = frame.brightness(static_cast<int>(shade.x), static_cast<int>(shade.y));
    const float lit = frame.brightness(static_cast<int>(beside.x), static_cast<int>(beside.y));
    EXPECT_LT(dark, lit * 0.8f) << "shadow " << dark << " beside it " << lit;
  });
}

// Moves its object the same step every frame.
class Glide : public Component {
 public:
  Vec3 step{0.0f};
  void Update() override { transform().setPosition(transform().position() + step); }
};

TEST_P(SceneRendererTest, TheShadowOfAMovingShapeIsWhereTheShapeIsNowNotAFrameBehind) {
  test::withOffscreenDriver([] {
    // A 2 m block floating 1 m up, gliding 1.5 m along x each frame, seen from the side its
    // shadow falls to by a camera gliding after it at a third of its speed.
    const Vec3 start(-4.0f, 2.0f, 0.0f), step(1.5f, 0, 0);
    constexpr int kFrames = 5;
    const auto frame = renderScene(
        [&](Runtime& rt) {
          ground(rt);
          camera(rt, {-4, 9, 9}, {42, 180, 0});
          rt.Find("Main Camera")->AddComponent<Glide>().step = step / 3.0f;
          box(rt, "Block", start, {2, 2, 2}, Color{0.8f, 0.2f, 0.2f, 1}).gameObject().AddComponent<Glide>().step = step;
        },
        GetParam(), kFrames);
    ASSERT_TRUE(frame.ok);
    const Vec3 now = start + step * static_cast<float>(kFrames);
    // Just inside the leading edge of the shadow of the block's bottom face, 0.7 m beyond
    // where a shadow one frame old would reach.
    const Vec3 lead = shadowOnGround(now - Vec3(0, 1, 0)) + Vec3(0.7f, 0, 0.5f);
    const Vec2 p = frame.pixelOf(lead), beside = frame.pixelOf(lead + Vec3(0, 0, 3.5f));
    const float dark = frame.brightness(static_cast<int>(p.x), static_cast<int>(p.y));
    const float lit = frame.brightness(static_cast<int>(beside.x), static_cast<int>(beside.y));
    EXPECT_LT(dark, lit * 0.8f) << "shadow's leading edge " << dark << " beside it " << lit;
  });
}

// On its `atUpdate`th update, puts a new camera where the old one was and a new block 2 m on
// from the old one, as a reloaded level would (new objects, nearly the same view).
class Reload : public Component {
 public:
  int atUpdate = 0;
  void Update() override {
    if (++updates_ != atUpdate) return;
    Runtime& rt = gameObject().runtime();
    GameObject* oldCamera = rt.Find("Main Camera");
    GameObject* oldBlock = rt.Find("Block");
    const Vec3 eye = oldCamera->transform().position();
    const Quat turn = oldCamera->transform().rotation();
    const Vec3 at = oldBlock->transform().position() + Vec3(2, 0, 0);
    rt.Destroy(*oldCamera);
    rt.Destroy(*oldBlock);
    auto& cam = rt.CreateObject("Main Camera");
    cam.transform().setPositionAndRotation(eye, turn);
    cam.AddComponent<Camera>();
    auto& block = rt.CreateObject("Block");
    block.transform().setPosition(at);
    auto& r = block.AddComponent<MeshRenderer>();
    r.size = {2, 2, 2};
    r.color = Color{0.2f, 0.3f, 0.8f, 1};
  }

 private:
  int updates_ = 0;
};

TEST_P(SceneRendererTest, TheFirstFrameOfAReloadedSceneShowsItsOwnShadows) {
  test::withOffscreenDriver([] {
    constexpr int kFrames = 4;
    const Vec3 first(0, 2, 0);
    const auto frame = renderScene(
        [&](Runtime& rt) {
          ground(rt);
          camera(rt, {0, 9, 9}, {42, 180, 0});
          box(rt, "Block", first, {2, 2, 2}, Color{0.8f, 0.2f, 0.2f, 1});
          rt.CreateObject("Loader").AddComponent<Reload>().atUpdate = kFrames;
        },
        GetParam(), kFrames);
    ASSERT_TRUE(frame.ok);
    // The new block's shadow ahead of where the old one's reached (as in the test above).
    const Vec3 lead = shadowOnGround(first + Vec3(2, -1, 0)) + Vec3(0.7f, 0, 0.5f);
    const Vec2 p = frame.pixelOf(lead), beside = frame.pixelOf(lead + Vec3(0, 0, 3.5f));
    const float dark = frame.brightness(static_cast<int>(p.x), static_cast<int>(p.y));
    const float lit = frame.brightness(static_cast<int>(beside.x), static_cast<int>(beside.y));
    EXPECT_LT(dark, lit * 0.8f) << "new block's shadow " << dark << " beside it " << lit;
  });
}

TEST_P(SceneRendererTest, TriggerVolumesAreNotDrawnWhatMarksThemIs) {
  test::withOffscreenDriver([] {
    const auto frame = renderScene(
        [](Runtime& rt) {
          ground(rt);
          camera(rt, {0, 2, -8}, {5, 0, 0});
          // A bright green checkpoint volume filling the middle of the view, and beside it a
          // flag that marks it.
          auto& volume = box(rt, "CheckPoint", {0, 2, 0}, {4, 4, 1}, Color{0.1f, 1.0f, 0.1f, 0.5f});
          volume.gameObject().AddComponent<BoxCollider>().isTrigger = true;
          box(rt, "Flag", {3, 2, 0}, {1, 1, 0.1f}, Color{1.0f, 0.1f, 0.1f, 1.0f});
        },
        GetParam());
    ASSERT_TRUE(frame.ok);
    const Vec2 middle = frame.pixelOf({0, 2, 0});
    const auto c = frame.at(static_cast<int>(middle.x), static_cast<int>(middle.y));
    EXPECT_LT(c[1], c[0] + 40) << "green shows through: " << c[0] << "," << c[1] << "," << c[2];
    const Vec2 flag = frame.pixelOf({3, 2, -0.06f});
    const auto f = frame.at(static_cast<int>(flag.x), static_cast<int>(flag.y));
    EXPECT_GT(f[0], f[1] + 60) << "the flag is drawn";
  });
}

TEST_P(SceneRendererTest, EverySurfaceBuildsAndAsphaltShowsItsLaneLines) {
  test::withOffscreenDriver([] {
    LogCapture log;
    const auto frame = renderScene(
        [](Runtime& rt) {
          ground(rt);
          camera(rt, {0, 9, -4}, {70, 0, 0});
          // An 8 m road, with every other surface lined up across it.
          box(rt, "Road", {0, 0.05f, 4}, {8, 0.1f, 30}, Color::white(), "asphalt");
          for (int i = 2; i < static_cast<int>(Surface::Count); ++i)
            box(rt, "Swatch", {-9.0f + static_cast<float>(i) * 1.1f, 0.5f, 6.5f}, {1, 1, 1}, Color::white(),
                SurfaceMaterial::name(static_cast<Surface>(i)));
        },
        GetParam());
    ASSERT_TRUE(frame.ok);
    for (const auto& line : log.lines()) EXPECT_NE(line.level, LogLevel::Error) << line.text;
    // The edge line 0.35 m in from the road's side, and the bare road between it and the centre.
    const Vec2 edge = frame.pixelOf({3.65f, 0.1f, 2});
    const Vec2 road = frame.pixelOf({2.0f, 0.1f, 2});
    EXPECT_GT(frame.brightness(static_cast<int>(edge.x), static_cast<int>(edge.y)),
              frame.brightness(static_cast<int>(road.x), static_cast<int>(road.y)) + 60.0f);
  });
}

// Where the next road piece is banked a little more, its near end steps up over the last
// piece's top: that strip is as bright as the road, not a dark seam across it.
TEST_P(SceneRendererTest, TheStepOfAMoreBankedRoadPieceShowsNoDarkSeam) {
  test::withOffscreenDriver([] {
    const Color grey{0.9f, 0.9f, 0.9f, 1};
    const auto frame = renderScene(
        [&](Runtime& rt) {
          camera(rt, {0, 2.5f, -8}, {14, 0, 0});
          box(rt, "Road", {0, -0.25f, 0}, {12, 0.5f, 6}, grey, "asphalt");
          box(rt, "Banked", {0, -0.25f, 6}, {12, 0.5f, 6}, grey, "asphalt")
              .gameObject()
              .transform()
              .setEulerAngles({0, 0, 3});
        },
        GetParam());
    ASSERT_TRUE(frame.ok);
    // The right side rises: 4 m out the step is about 0.2 m tall.
    for (float x : {3.0f, 4.0f}) {
      const Vec2 step = frame.pixelOf({x, 0.5f * x * 0.0523f, 3.0f});
      const Vec2 road = frame.pixelOf({x, 0.0f, 2.0f});
      const float seam = frame.brightness(static_cast<int>(step.x), static_cast<int>(step.y));
      const float top = frame.brightness(static_cast<int>(road.x), static_cast<int>(road.y));
      EXPECT_GT(seam, top * 0.85f)
          << x << " m out: the step " << seam << ", the road before it " << top;
    }
  });
}

TEST_P(SceneRendererTest, DustFromTheEffectHooksShowsInTheView) {
  test::withOffscreenDriver([] {
    const auto frame = renderScene(
        [](Runtime& rt) {
          box(rt, "Wall", {0, 2, 6}, {20, 8, 1}, Color{0.05f, 0.05f, 0.3f, 1});
          camera(rt, {0, 1, -4}, {0, 0, 0});
          RenderEffects::of(rt).dust({0, 1, 0}, 3.0f, Color{1, 1, 1, 1});
        },
        GetParam(), 2);
    ASSERT_TRUE(frame.ok);
    const Vec2 puff = frame.pixelOf({0, 1, 0});
    const auto c = frame.at(static_cast<int>(puff.x), static_cast<int>(puff.y));
    EXPECT_GT(c[0], 60) << "the dark blue wall behind the dust shows unchanged";
  });
}

TEST_P(SceneRendererTest, WaterMirrorsWhatStandsOverItOnHigh) {
  test::withOffscreenDriver([] {
    const auto frame = renderScene(
        [](Runtime& rt) {
          camera(rt, {0, 2.5f, -6}, {12, 0, 0});
          auto& pool = box(rt, "Creek", {0, -0.05f, 6}, {30, 0.1f, 30}, Color::white(), "water");
          pool.castShadows = false;
          box(rt, "Buoy", {0, 1.0f, 2}, {1.2f, 1.2f, 1.2f}, Color{1.0f, 0.05f, 0.05f, 1});
        },
        GetParam());
    ASSERT_TRUE(frame.ok);
    // Where the red box shows upside down on the surface.
    const Vec2 image = frame.pixelOf({0, -1.0f, 2});
    const auto c = frame.at(static_cast<int>(image.x), static_cast<int>(image.y));
    const bool red = c[0] > std::max(c[1], c[2]) + 20;
    EXPECT_EQ(red, GetParam() == GraphicsLevel::High) << c[0] << "," << c[1] << "," << c[2];
  });
}

// A view that reaches only a few metres (the bike shop's) gets the shadow map's detail on
// them: a spoke-thin rod standing in the sun casts a shadow line all along its length.
TEST(SceneRendererHigh, AShortSightedViewShowsTheShadowOfAThinRod) {
  test::withOffscreenDriver([] {
    const auto frame = renderScene(
        [](Runtime& rt) {
          ground(rt);
          camera(rt, {0.6f, 1.4f, -1.6f}, {35, 0, 0});
          rt.Find("Main Camera")->GetComponent<Camera>()->farClip = 8.0f;
          box(rt, "Rod", {0, 0.5f, 0}, {0.025f, 1.0f, 0.025f}, Color{0.8f, 0.2f, 0.2f, 1});
        },
        GraphicsLevel::High, 3, 640, 480);
    ASSERT_TRUE(frame.ok);
    const Vec3 across = glm::normalize(Vec3(-kSunRay.z, 0, kSunRay.x)) * 0.12f;
    int shaded = 0;
    std::string seen;
    for (float y : {0.3f, 0.4f, 0.5f, 0.6f, 0.7f}) {
      const Vec3 shade = shadowOnGround({0, y, 0});
      const Vec2 p = frame.pixelOf(shade), q = frame.pixelOf(shade + across);
      const float dark = frame.brightness(static_cast<int>(p.x), static_cast<int>(p.y));
      const float lit = frame.brightness(static_cast<int>(q.x), static_cast<int>(q.y));
      shaded += dark < lit * 0.8f;
      seen += " " + std::to_string(static_cast<int>(dark)) + "/" + std::to_string(static_cast<int>(lit));
    }
    EXPECT_EQ(shaded, 5) << "shadow/beside along the rod:" << seen;
  });
}

INSTANTIATE_TEST_SUITE_P(Levels, SceneRendererTest, ::testing::Values(GraphicsLevel::Low, GraphicsLevel::High),
                         [](const auto& info) { return GraphicsQuality::name(info.param); });

}  // namespace
}  // namespace crank::app
