#include <gtest/gtest.h>

#include <glm/gtc/matrix_transform.hpp>

#include <cmath>

#include "app/window/render/FlatShadows.h"

namespace crank::app {
namespace {

DrawItem shape(MeshShape s, const Vec3& at, const Vec3& size, const Vec3& tiltAxis = Vec3(1, 0, 0), float tiltDeg = 0) {
  DrawItem d;
  d.shape = s;
  d.model = glm::translate(Mat4(1.0f), at) * glm::rotate(Mat4(1.0f), glm::radians(tiltDeg), tiltAxis) *
            glm::scale(Mat4(1.0f), size);
  d.centre = at;
  d.radius = 0.5f * glm::length(size);
  return d;
}

TEST(FlatShadows, FindsTheHighestSlabTopUnderAPoint) {
  const std::vector<DrawItem> slabs = {
      shape(MeshShape::Box, {0, -0.5f, 0}, {80, 1, 80}),                  // ground, top at 0
      shape(MeshShape::Box, {10, 1.9f, 0}, {6, 0.2f, 6}),                 // deck, top at 2
      shape(MeshShape::Box, {-10, 5.0f, 0}, {6, 0.2f, 6}),                // roof, top at 5.1
      shape(MeshShape::Box, {0, 1.0f, 20}, {6, 0.2f, 6}, {1, 0, 0}, 20),  // a deck sloping 20 degrees
      shape(MeshShape::Box, {0, 3.0f, -20}, {6, 0.2f, 6}, {1, 0, 0}, 90),  // a slab stood up as a wall
      shape(MeshShape::Wedge, {20, 1.0f, 0}, {4, 2, 4}),                   // a ramp rising 2 m over 4
  };
  const auto receivers = FlatShadows::receiversOf(slabs);
  struct Case {
    float x, z, below;
    std::optional<float> top;
  } cases[] = {
      {0, 0, 1.0f, 0.0f},        // on the open ground
      {10, 0, 3.0f, 2.0f},       // over the deck
      {10, 0, 1.0f, 0.0f},       // under the deck: the ground below
      {-10, 0, 2.0f, 0.0f},      // a roof above does not count
      {0, 20, 3.0f, 1.0f + 0.1f / std::cos(glm::radians(20.0f))},  // on the slope's middle
      {0, 22, 3.0f, 1.0f + 0.1f / std::cos(glm::radians(20.0f)) - 2 * std::tan(glm::radians(20.0f))},
      {0, -20, 9.0f, 0.0f},      // the wall's face is no floor
      {20, 1, 9.0f, 1.5f},       // three quarters up the ramp's slope
      {100, 0, 3.0f, std::nullopt},  // off every slab
  };
  for (const Case& c : cases) {
    const auto top = FlatShadows::groundUnder(receivers, c.x, c.z, c.below);
    ASSERT_EQ(top.has_value(), c.top.has_value()) << c.x << "," << c.z;
    if (top) {
      EXPECT_NEAR(top->heightAt(c.x, c.z), *c.top, 1e-4f) << c.x << "," << c.z;
    }
  }
}

TEST(FlatShadows, ShapesNearTheEyeFallAlongTheSunOntoTheGround) {
  const Vec3 sun = glm::normalize(Vec3(0.45f, -0.8f, 0.4f));
  const glm::vec4 p = FlatShadows::ontoPlane(sun, FlatShadows::Plane{}) * glm::vec4(1, 2, 3, 1);
  EXPECT_NEAR(p.y, 0.0f, 1e-5f);
  EXPECT_NEAR(p.x, 1 + 0.45f / 0.8f * 2, 1e-4f);
  EXPECT_NEAR(p.z, 3 + 0.4f / 0.8f * 2, 1e-4f);

  const std::vector<DrawItem> items = {
      shape(MeshShape::Box, {0, -0.5f, 0}, {80, 1, 80}),     // ground: takes shadows only
      shape(MeshShape::Box, {0, 1.0f, 0}, {0.4f, 0.4f, 0.4f}),  // a crate held 1 m up
      shape(MeshShape::Sphere, {0, 1.0f, 30}, {1, 1, 1}),       // out of reach
  };
  const auto stains = FlatShadows::place(items, sun, Vec3(0, 2, -5), 22.0f);
  ASSERT_EQ(stains.size(), 1u) << "only the crate casts";
  const glm::vec4 middle = stains[0].model * glm::vec4(0, 0, 0, 1);
  EXPECT_NEAR(middle.y, 0.02f, 1e-4f) << "just over the ground's top";
  EXPECT_NEAR(middle.x, (1.0f - 0.02f) * 0.45f / 0.8f, 1e-4f) << "off to the side the sun throws it";
}

}  // namespace
}  // namespace crank::app
