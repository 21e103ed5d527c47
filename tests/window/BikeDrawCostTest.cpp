#include <gtest/gtest.h>

#include <set>
#include <tuple>

#include "app/window/render/SceneDrawList.h"
#include "app/window/render/ShapeMesh.h"
#include "platform/bicycle/BikeBuilder.h"
#include "platform/bicycle/BikeStyle.h"
#include "support/TestWorld.h"

namespace crank::app {
namespace {

// The renderer draws all instances of one mesh with one call, so a bike costs one call per
// distinct mesh among its parts (twice that at most, with the coarse meshes far away).
TEST(BikeDrawCost, ABikeWithItsRiderNeedsOnlyAFewDozenDrawCalls) {
  for (const BikeStyle& style : BikeStyle::all()) {
    test::TestWorld w;
    w.load("s", [&](Runtime& rt) {
      BikeDesign d;
      d.style = style.name;
      BikeBuilder::build(rt, d);
    });
    w.frames(1);
    const std::vector<DrawItem> items = SceneDrawList::collect(w.rt());
    std::set<std::tuple<int, float>> meshes;
    for (const DrawItem& d : items)
      meshes.insert({static_cast<int>(d.shape), shapeHasAspect(d.shape) ? ShapeMesh::roundedAspect(d.capsuleAspect) : 0.0f});
    EXPECT_GT(items.size(), 50u) << style.name << ": a bike of a few blocks";
    EXPECT_LE(meshes.size(), 24u) << style.name;
  }
}

}  // namespace
}  // namespace crank::app
