/*
 * Builds meshes and small scenes and checks the geometry and choices made from them. The mesh
 * tests take ShapeMesh::make output and go through it triangle by triangle: indices in threes,
 * vertices inside the unit box, winding in step with the stored normal, faces turned away from
 * some point within the shape. The view and draw-list tests fill a TestWorld through its load
 * callback, then ask SceneView and SceneDrawList what they derive from the live objects.
 */
#include <gtest/gtest.h>

#include <functional>

#include "app/window/render/SceneDrawList.h"
#include "app/window/render/SceneView.h"
#include "app/window/render/ShapeMesh.h"
#include "platform/render/MeshRenderer.h"
#include "support/TestWorld.h"

namespace crank::app {
namespace {

// The box is centred on the origin with side 1, so a renderer can bring a shape to size by scale
// alone.
TEST(ShapeMesh, EveryShapeFitsTheUnitBoxAndFacesOutwards) {
  for (MeshShape shape : {MeshShape::Box, MeshShape::Wedge, MeshShape::Cylinder, MeshShape::Sphere, MeshShape::Capsule,
                          MeshShape::Plane}) {
    const MeshData m = ShapeMesh::make(shape, 3.0f);
    ASSERT_FALSE(m.indices.empty());
    ASSERT_EQ(m.indices.size() % 3, 0u);
    Vec3 centre(0.0f);
    for (auto& v : m.vertices) {
      // Clamping abs(position) - 0.5 at zero leaves just the part that sticks out: x = 0.6 gives
      // 0.1 and fails, anything inside gives 0.
      EXPECT_LE(glm::length(glm::max(glm::abs(v.position) - Vec3(0.5f), Vec3(0.0f))), 1e-5f);
      centre += v.position;
    }
    // The mean of the vertices serves as the inner point. That is enough here because these solids
    // are convex; rings and wheels need the helper below.
    centre /= static_cast<float>(m.vertices.size());
    for (size_t i = 0; i < m.indices.size(); i += 3) {
      const Vec3 a = m.vertices[m.indices[i]].position, b = m.vertices[m.indices[i + 1]].position,
                 c = m.vertices[m.indices[i + 2]].position;
      const Vec3 face = glm::cross(b - a, c - a);
      // The cross product of a triangle with almost no area has no dependable direction, so it
      // would fail the winding check by chance.
      if (glm::length(face) < 1e-7f) continue;  // pole slivers
      const Vec3 n = m.vertices[m.indices[i]].normal;
      EXPECT_GT(glm::dot(face, n), 0.0f) << "winding disagrees with the normal, shape " << static_cast<int>(shape);
      // A flat sheet contains its own centre, so looking outwards has no meaning for it.
      if (shape != MeshShape::Plane) {
        EXPECT_GT(glm::dot(face, (a + b + c) / 3.0f - centre), -1e-6f) << "inward face, shape " << static_cast<int>(shape);
      }
    }
  }
}

// Winding agrees with the stored normals and every face looks away from `inside(point)`.
void expectOutwardFaces(const MeshData& m, const std::function<Vec3(Vec3)>& inside, const char* what) {
  // A fatal assertion returns from this helper only, and the calling test carries on. It also
  // needs the helper to return void.
  ASSERT_FALSE(m.indices.empty()) << what;
  ASSERT_EQ(m.indices.size() % 3, 0u) << what;
  // Bad triangles are counted and reported once, so a broken mesh gives one failure instead of
  // hundreds.
  int wrong = 0;
  for (size_t i = 0; i < m.indices.size(); i += 3) {
    const Vec3 a = m.vertices[m.indices[i]].position, b = m.vertices[m.indices[i + 1]].position,
               c = m.vertices[m.indices[i + 2]].position;
    const Vec3 face = glm::cross(b - a, c - a);
    if (glm::length(face) < 1e-9f) continue;
    const Vec3 mid = (a + b + c) / 3.0f;
    // Where inside() hands back the point itself, the second product is 0 and passes, which leaves
    // the winding check alone to judge that face.
    if (glm::dot(face, m.vertices[m.indices[i]].normal) <= 0.0f || glm::dot(face, mid - inside(mid)) < -1e-7f) ++wrong;
  }
  EXPECT_EQ(wrong, 0) << what;
  for (auto& v : m.vertices) EXPECT_LE(glm::length(glm::max(glm::abs(v.position) - Vec3(0.5f), Vec3(0.0f))), 1e-5f) << what;
}

TEST(ShapeMesh, TyresWheelsAndTubesFitTheirBoxAndFaceOutwards) {
  for (float aspect : {3.0f, 12.0f, 20.0f}) {
    for (bool low : {false, true}) {
      const MeshData m = ShapeMesh::make(MeshShape::Torus, aspect, low);
      // Faces look away from the circle through the middle of the section.
      const float centre = 0.5f - 0.5f / aspect;
      // For aspect 3 the section is 1/3 thick, so its middle runs at radius 0.5 - 0.1667 = 0.3333
      // and the hole begins at 0.1667.
      expectOutwardFaces(m, [&](Vec3 p) { return Vec3(0, glm::normalize(Vec2(p.y, p.z)) * centre); }, "torus");
      float inner = 1.0f;
      for (auto& v : m.vertices) inner = std::min(inner, glm::length(Vec2(v.position.y, v.position.z)));
      EXPECT_NEAR(inner, 0.5f - 1.0f / aspect, 0.01f) << "the section is as deep as 1/aspect of the diameter";
    }
  }
  // Spokes and rim: faces of the rim band look away from its middle; spokes are thin bars.
  const MeshData wheel = ShapeMesh::make(MeshShape::SpokedWheel);
  // No single inner point suits a wheel, so the radius of each face's middle decides which part it
  // belongs to and what it must look away from.
  expectOutwardFaces(wheel, [](Vec3 p) {
    const float r = glm::length(Vec2(p.y, p.z));
    if (r > 0.44f) return Vec3(0, glm::normalize(Vec2(p.y, p.z)) * 0.4775f);  // rim
    if (r < 0.036f) return Vec3(0.0f);                                         // hub
    return p;  // a spoke's own faces: checked by winding only
  }, "spoked wheel");
  // Halving the height puts the inner point nearer the middle than the face, so a face across the
  // axis at y = 0.5 is tested against y = 0.25 and not against its own plane.
  expectOutwardFaces(ShapeMesh::make(MeshShape::Tube), [](Vec3 p) { return Vec3(0, p.y * 0.5f, 0); }, "tube");
  // The last argument of make asks for the low-detail mesh, which has to be the lighter one.
  EXPECT_GT(wheel.indices.size(), ShapeMesh::make(MeshShape::SpokedWheel, 2.0f, true).indices.size());
}

TEST(ShapeMesh, AspectOfTyresIsDiameterOverWidthAndOfCapsulesHeightOverDiameter) {
  EXPECT_FLOAT_EQ(ShapeMesh::aspectOf(MeshShape::Torus, {0.05f, 0.68f, 0.68f}), 13.6f);
  // The larger of the two cross sides counts as the diameter: 0.4 / 0.1 = 4, where 0.08 would give
  // 5.
  EXPECT_FLOAT_EQ(ShapeMesh::aspectOf(MeshShape::Capsule, {0.1f, 0.4f, 0.08f}), 4.0f);
  EXPECT_TRUE(shapeHasAspect(MeshShape::Torus));
  EXPECT_FALSE(shapeHasAspect(MeshShape::SpokedWheel));
}

TEST(ShapeMesh, WedgeRisesTowardsPlusZ) {
  const MeshData m = ShapeMesh::make(MeshShape::Wedge);
  for (auto& v : m.vertices) {
    if (v.position.y > 0.49f) {
      EXPECT_FLOAT_EQ(v.position.z, 0.5f);  // the high edge is at +z/2
    }
  }
}

TEST(SceneView, PlusXShowsOnTheRightAndUpOnTop) {
  // A camera at the origin looking down +Z.
  const Mat4 view = SceneView::viewMatrix(Vec3(0.0f), math::identity());
  const Mat4 proj = glm::perspective(glm::radians(60.0f), 16.0f / 9.0f, 0.1f, 100.0f);
  auto ndc = [&](Vec3 p) {
    glm::vec4 c = proj * view * glm::vec4(p, 1.0f);
    return Vec3(c) / c.w;
  };
  // At 60 degrees and 16:9 a point 1 aside and 5 ahead lands near 0.2 * 0.97 = 0.19, well clear of
  // the limit.
  EXPECT_GT(ndc({1, 0, 5}).x, 0.1f);
  EXPECT_GT(ndc({0, 1, 5}).y, 0.1f);
  EXPECT_LT(ndc({0, 0, 5}).z, ndc({0, 0, 50}).z);  // nearer is smaller depth
  // Turned to look down +X (yaw 90): +Z is now on the left.
  const Mat4 turned = SceneView::viewMatrix(Vec3(0.0f), math::fromEuler({0, 90, 0}));
  // Now 5 ahead along +X and 1 towards +Z.
  glm::vec4 c = proj * turned * glm::vec4(5, 0, 1, 1);
  EXPECT_LT(c.x / c.w, -0.05f);
}

TEST(SceneView, TheEnabledCameraWithTheHighestDepthDrawsUnderTheScenesSky) {
  test::TestWorld w;
  Camera *low = nullptr, *high = nullptr;
  Skybox* sky = nullptr;
  w.load("s", [&](Runtime& rt) {
    low = &rt.CreateObject("Low").AddComponent<Camera>();
    high = &rt.CreateObject("High").AddComponent<Camera>();
    high->depth = 5;
    high->transform().setPosition({0, 10, 0});
    sky = &rt.CreateObject("Sky").AddComponent<Skybox>();
  });
  // The other camera keeps its default depth, so the 5 given above decides.
  EXPECT_EQ(SceneView::activeCamera(w.rt()), high);
  high->setEnabled(false);
  EXPECT_EQ(SceneView::activeCamera(w.rt()), low);
  high->setEnabled(true);
  const ViewSetup v = SceneView::make(w.rt(), 16.0f / 9.0f);
  EXPECT_TRUE(v.hasCamera);
  EXPECT_FLOAT_EQ(v.eye.y, 10.0f);

  // A named sky with untouched colours shows its preset; custom colours win over the name.
  sky->material = "Night";
  EXPECT_LT(SceneView::skyOf(w.rt(), high).top.b, 0.2f);
  sky->top = Color{0.9f, 0.1f, 0.1f, 1};
  EXPECT_FLOAT_EQ(SceneView::skyOf(w.rt(), high).top.r, 0.9f);
  sky->setEnabled(false);
  // With the sky component off, the camera's own background colour takes over, and the horizon
  // comes out greener than the 0.5 set here.
  high->backgroundColor = Color{0.0f, 0.5f, 0.0f, 1};
  EXPECT_GT(SceneView::skyOf(w.rt(), high).horizon.g, 0.5f);
}

TEST(SceneDrawList, PlacesEachShapeByItsObjectOffsetAndSize) {
  test::TestWorld w;
  w.load("s", [](Runtime& rt) {
    auto& bike = rt.CreateObject("Bike");
    bike.transform().setPosition({10, 0, 0});
    auto& wheel = rt.CreateObject("Wheel", &bike.transform());
    wheel.transform().setLocalPosition({0, 0, 1});
    auto& r = wheel.AddComponent<MeshRenderer>();
    r.shape = MeshShape::Cylinder;
    r.offset = {0, 0.5f, 0};
    r.size = {0.1f, 0.7f, 0.7f};
    auto& hidden = rt.CreateObject("Hidden");
    hidden.AddComponent<MeshRenderer>();
    hidden.SetActive(false);
    rt.CreateObject("Off").AddComponent<MeshRenderer>().setEnabled(false);
  });
  const auto items = SceneDrawList::collect(w.rt());
  // The inactive object and the disabled renderer are both left out, so the wheel is the sole
  // item.
  ASSERT_EQ(items.size(), 1u);
  // Parent, local position and offset add up: (10,0,0) + (0,0,1) + (0,0.5,0) = (10,0.5,1).
  const glm::vec4 centre = items[0].model * glm::vec4(0, 0, 0, 1);
  EXPECT_NEAR(centre.x, 10.0f, 1e-5);
  EXPECT_NEAR(centre.y, 0.5f, 1e-5);
  EXPECT_NEAR(centre.z, 1.0f, 1e-5);
  // The shape's edge at 0.5 is scaled by 0.7 to 0.35 and then raised by the offset to 0.85.
  // Scaling the offset too would give 0.7.
  const glm::vec4 rim = items[0].model * glm::vec4(0, 0.5f, 0, 1);
  EXPECT_NEAR(rim.y, 0.85f, 1e-5);
}

}  // namespace
}  // namespace crank::app
