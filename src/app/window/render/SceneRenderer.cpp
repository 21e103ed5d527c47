#include "app/window/render/SceneRenderer.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <optional>
#include <tuple>
#include <utility>
#include <vector>

#include <glm/gtc/matrix_inverse.hpp>
#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtc/type_ptr.hpp>

#include "app/window/render/FlatShadows.h"
#include "app/window/render/ShapeMesh.h"
#include "app/window/render/SkyShader.h"
#include "app/window/render/SurfaceShaders.h"
#include "app/window/render/ViewCulling.h"
#include "platform/engine/Runtime.h"
#include "platform/render/RenderEffects.h"

namespace crank::app {
namespace {

void setColor(GLint loc, const Color& c) { glUniform3f(loc, c.r, c.g, c.b); }

struct Instance {
  float model[16];
  float normal[9];
  float color[4];
};

Instance instanceOf(const DrawItem& d) {
  Instance in{};
  const glm::mat3 n = glm::inverseTranspose(glm::mat3(d.model));
  std::copy_n(glm::value_ptr(d.model), 16, in.model);
  std::copy_n(glm::value_ptr(n), 9, in.normal);
  in.color[0] = d.color.r;
  in.color[1] = d.color.g;
  in.color[2] = d.color.b;
  in.color[3] = d.color.a;
  return in;
}

// What each graphics level spends. Low has no shadow map: flat shadows within a range.
struct QualitySetup {
  int shadowSize;         // 0: flat shadows instead of the map
  float shadowHalfWidth;  // metres of ground the shadow map covers each way; Low: flat shadows' reach
  bool smoothShadows;
  float minPixels;        // shapes smaller than this on screen are left out
  float coarseBelowPixels;  // round shapes smaller than this get their coarse mesh
  float smallShapeRange;    // metres: small shapes beyond are left to the fog
};
QualitySetup setupFor(bool high) {
  return high ? QualitySetup{1024, 30.0f, true, 0.75f, 40.0f, 1e9f} : QualitySetup{0, 22.0f, false, 3.0f, 150.0f, 150.0f};
}

constexpr float kBigShape = 20.0f;  // metres of bounding radius
// The software renderer paints nothing until it is flushed: on High a flush after every few
// runs of opaque shapes lets its threads paint those while the next are still being sent. Each
// flush wakes all of its threads and ends in a wait for the slowest of them, so not too often:
// ten runs a flush made the ride about 3% faster than five did, and none at all 10% slower.
// Low's frame has too little to send for the flushes to overlap anything: each one only
// costs the wake-up and the wait, and on a busy machine its threads are the slowest to wake
// (the ride on Low was about 16% faster without them there).
constexpr int kRunsPerFlushHigh = 10;

auto meshKey(const DrawItem& d) {
  return std::make_tuple(static_cast<int>(d.shape),
                         shapeHasAspect(d.shape) ? ShapeMesh::roundedAspect(d.capsuleAspect) : 0.0f, d.lowDetail);
}
bool byMesh(const DrawItem& a, const DrawItem& b) { return meshKey(a) < meshKey(b); }
bool bySurfaceAndMesh(const DrawItem& a, const DrawItem& b) {
  return std::make_tuple(static_cast<int>(a.surface), meshKey(a)) < std::make_tuple(static_cast<int>(b.surface), meshKey(b));
}

}  // namespace

struct SceneRenderer::Frame {
  ViewSetup view;
  Mat4 viewProj{1.0f};
  Mat4 lightViewProj{1.0f};
  glm::vec4 viewport{0.0f};  // x, y, width, height of the view in the window
  float time = 0.0f;
  bool high = true;     // High's programs
  bool flushes = true;  // flushed every few runs of opaque shapes (High's frame, its mirror too)
};

namespace {

// The water nearest the eye among the shapes in view: the height of its surface.
std::optional<float> waterLevel(const std::vector<DrawItem>& shown, const Vec3& eye) {
  std::optional<float> level;
  float nearest = 1e30f;
  for (const DrawItem& d : shown) {
    if (d.surface != Surface::Water) continue;
    const float dist = glm::length(d.centre - eye);
    if (dist >= nearest) continue;
    nearest = dist;
    const float top = d.shape == MeshShape::Plane ? 0.0f : 0.5f;
    level = (d.model * glm::vec4(0, top, 0, 1)).y;
  }
  return level;
}

}  // namespace

namespace {

// The passes that draw shapes, in the order their instances sit in the frame's one buffer.
enum class Pass {
  Scene,      // what the camera sees: opaque shapes, then the see-through ones
  Shadow,     // what casts into next frame's shadow map
  ShadowNow,  // the same casters where they are now, for a frame without last frame's map
  Mirror,     // what the water mirrors, on High
  Stain,      // Low's flat shadows
  Count
};

// A pass's shapes and where their instances begin in the buffer.
struct PassShapes {
  std::vector<DrawItem> items;
  size_t firstInstance = 0;
};

}  // namespace

// What one frame will send, worked out before any of it goes to the renderer.
struct SceneRenderer::Plan {
  Frame f;
  Frame mirror;
  QualitySetup q{};
  RenderEffects* fx = nullptr;
  int x = 0, y = 0, width = 0, height = 0;
  float pixelsPerUnit = 1.0f;
  bool mapReady = false;
  Mat4 lightViewProj{1.0f};
  std::optional<float> water;
  std::array<PassShapes, static_cast<size_t>(Pass::Count)> passes;
  size_t opaqueCount = 0;
  std::vector<Instance> instances;

  PassShapes& pass(Pass which) { return passes[static_cast<size_t>(which)]; }
  std::vector<DrawItem>& items(Pass which) { return pass(which).items; }
  // Lays every pass's instances out in the buffer, each from where the one before ends.
  void fillInstances() {
    instances.clear();
    size_t total = 0;
    for (const PassShapes& s : passes) total += s.items.size();
    instances.reserve(total);
    for (PassShapes& s : passes) {
      s.firstInstance = instances.size();
      for (const DrawItem& d : s.items) instances.push_back(instanceOf(d));
    }
  }
};

SceneRenderer::SceneRenderer()
    : sky_(SkyShader::vertex(), SkyShader::fragment()),
      depth_(SurfaceShaders::depthVertex(), SurfaceShaders::depthFragment()),
      stain_(SurfaceShaders::stainVertex(), SurfaceShaders::stainFragment()) {
  glGenVertexArrays(1, &emptyVao_);
  glGenBuffers(1, &instanceVbo_);
  depthLightViewProj_ = depth_.uniform("uLightViewProj");
  stainU_ = {stain_.uniform("uViewProj"), stain_.uniform("uEye"), stain_.uniform("uStain"), stain_.uniform("uRange")};
  const GLuint s = sky_.id();
  skyU_ = {glGetUniformLocation(s, "uInvViewProj"), glGetUniformLocation(s, "uEye"),
           glGetUniformLocation(s, "uSkyTop"),      glGetUniformLocation(s, "uSkyHorizon"),
           glGetUniformLocation(s, "uSkyGround"),   glGetUniformLocation(s, "uSunDir"),
           glGetUniformLocation(s, "uSunColor"),    glGetUniformLocation(s, "uTime"),
           glGetUniformLocation(s, "uClouds"),      glGetUniformLocation(s, "uMoon"),
           glGetUniformLocation(s, "uDetail")};
  // The plain program is the one every scene needs: if it cannot build, nothing can draw.
  plainOk_ = program(Surface::Plain, false).program.ok() && program(Surface::Plain, true).program.ok();
}

SceneRenderer::~SceneRenderer() {
  if (emptyVao_) glDeleteVertexArrays(1, &emptyVao_);
  if (instanceVbo_) glDeleteBuffers(1, &instanceVbo_);
}

// Programs are built on first use: a scene pays only for the surfaces it shows.
SceneRenderer::LitProgram& SceneRenderer::program(Surface surface, bool high) {
  auto& slot = lit_[static_cast<size_t>(surface) * 2 + (high ? 1 : 0)];
  if (slot) return *slot;
  slot = std::make_unique<LitProgram>();
  LitProgram& p = *slot;
  const std::string vertex = SurfaceShaders::litVertex(high);
  const std::string fragment = SurfaceShaders::litFragment(surface, high);
  p.program = GlProgram(vertex.c_str(), fragment.c_str());
  if (!p.program.ok() && surface != Surface::Plain) {
    // A surface that does not build shows plain rather than not at all.
    p.program = GlProgram(vertex.c_str(), SurfaceShaders::litFragment(Surface::Plain, high).c_str());
  }
  const GlProgram& g = p.program;
  p.viewProj = g.uniform("uViewProj");
  p.lightViewProj = g.uniform("uLightViewProj");
  p.sunDir = g.uniform("uSunDir");
  p.sunColor = g.uniform("uSunColor");
  p.top = g.uniform("uSkyTop");
  p.horizon = g.uniform("uSkyHorizon");
  p.ground = g.uniform("uSkyGround");
  p.eye = g.uniform("uEye");
  p.fog = g.uniform("uFog");
  p.time = g.uniform("uTime");
  p.shadowMap = g.uniform("uShadowMap");
  p.mirror = g.uniform("uReflection");
  p.viewport = g.uniform("uViewport");
  return p;
}

void SceneRenderer::useLit(LitProgram& p, const Frame& f) {
  glUseProgram(p.program.id());
  if (p.frame == frameNumber_) return;
  p.frame = frameNumber_;
  const ViewSetup& v = f.view;
  glUniformMatrix4fv(p.viewProj, 1, GL_FALSE, glm::value_ptr(f.viewProj));
  glUniformMatrix4fv(p.lightViewProj, 1, GL_FALSE, glm::value_ptr(f.lightViewProj));
  glUniform3fv(p.sunDir, 1, glm::value_ptr(v.sky.sunDirection));
  setColor(p.sunColor, v.sky.sun);
  setColor(p.top, v.sky.top);
  setColor(p.horizon, v.sky.horizon);
  setColor(p.ground, v.sky.ground);
  glUniform3fv(p.eye, 1, glm::value_ptr(v.eye));
  glUniform1f(p.fog, v.sky.fogDensity);
  glUniform1f(p.time, f.time);
  glUniform1i(p.shadowMap, 0);
  glUniform1i(p.mirror, 1);
  glUniform4fv(p.viewport, 1, glm::value_ptr(f.viewport));
}

void SceneRenderer::drawOpaque(const Frame& f, const std::vector<DrawItem>& list, size_t count, size_t firstInstance) {
  int runs = 0;
  for (size_t i = 0; i < count;) {
    size_t j = i + 1;
    while (j < count && list[j].surface == list[i].surface && meshKey(list[j]) == meshKey(list[i])) ++j;
    const DrawItem& d = list[i];
    useLit(program(d.surface, f.high), f);
    drawBatch({d.surface, d.shape, d.capsuleAspect, d.lowDetail, firstInstance + i, j - i});
    if (f.flushes && ++runs % kRunsPerFlushHigh == 0) gl::flushEarly();
    i = j;
  }
}

// Points the bound mesh's per-instance attributes at the instance buffer from `first` on.
void SceneRenderer::bindInstances(size_t first) {
  glBindBuffer(GL_ARRAY_BUFFER, instanceVbo_);
  const auto stride = static_cast<GLsizei>(sizeof(Instance));
  const size_t base = first * sizeof(Instance);
  for (GLuint i = 0; i < 4; ++i) {
    glEnableVertexAttribArray(2 + i);
    glVertexAttribPointer(2 + i, 4, GL_FLOAT, GL_FALSE, stride,
                          reinterpret_cast<void*>(base + offsetof(Instance, model) + i * 4 * sizeof(float)));
    glVertexAttribDivisor(2 + i, 1);
  }
  for (GLuint i = 0; i < 3; ++i) {
    glEnableVertexAttribArray(6 + i);
    glVertexAttribPointer(6 + i, 3, GL_FLOAT, GL_FALSE, stride,
                          reinterpret_cast<void*>(base + offsetof(Instance, normal) + i * 3 * sizeof(float)));
    glVertexAttribDivisor(6 + i, 1);
  }
  glEnableVertexAttribArray(9);
  glVertexAttribPointer(9, 4, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(base + offsetof(Instance, color)));
  glVertexAttribDivisor(9, 1);
}

void SceneRenderer::drawBatch(const Batch& b) {
  const GpuMesh& mesh = meshes_.get(b.shape, b.aspect, b.lowDetail);
  glBindVertexArray(mesh.vao);
  bindInstances(b.first);
  // Planes are seen from both sides; every pass culls the other shapes' hidden faces.
  const bool twoSided = b.shape == MeshShape::Plane;
  if (twoSided) glDisable(GL_CULL_FACE);
  glDrawElementsInstanced(GL_TRIANGLES, mesh.indexCount, GL_UNSIGNED_INT, nullptr, static_cast<GLsizei>(b.count));
  if (twoSided) glEnable(GL_CULL_FACE);
  ++stats_.drawCalls;
  stats_.triangles += mesh.triangles() * static_cast<long long>(b.count);
}

void SceneRenderer::drawSky(const ViewSetup& v, const Mat4& viewProj, float time, bool high) {
  glUseProgram(sky_.id());
  const Mat4 inv = glm::inverse(viewProj);
  glUniformMatrix4fv(skyU_.invViewProj, 1, GL_FALSE, glm::value_ptr(inv));
  glUniform3fv(skyU_.eye, 1, glm::value_ptr(v.eye));
  setColor(skyU_.top, v.sky.top);
  setColor(skyU_.horizon, v.sky.horizon);
  setColor(skyU_.ground, v.sky.ground);
  glUniform3fv(skyU_.sunDir, 1, glm::value_ptr(v.sky.sunDirection));
  setColor(skyU_.sunColor, v.sky.sun);
  glUniform1f(skyU_.time, time);
  glUniform1f(skyU_.clouds, v.sky.clouds);
  glUniform1f(skyU_.moon, v.sky.moon ? 1.0f : 0.0f);
  glUniform1f(skyU_.detail, high ? 1.0f : 0.0f);
  glDepthMask(GL_FALSE);
  glDepthFunc(GL_LEQUAL);
  glBindVertexArray(emptyVao_);
  glDrawArrays(GL_TRIANGLES, 0, 3);
  glDepthMask(GL_TRUE);
  glDepthFunc(GL_LESS);
  ++stats_.drawCalls;
  stats_.triangles += 1;
}

void SceneRenderer::clear(int width, int height) {
  glViewport(0, 0, width, height);
  glClearColor(0, 0, 0, 1);
  glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
}

// Sets the view's box and clears inside it only (a letterboxed view keeps its bars).
void SceneRenderer::viewport(int x, int y, int width, int height, const Color& clearColor) {
  glViewport(x, y, width, height);
  glScissor(x, y, width, height);
  glEnable(GL_SCISSOR_TEST);
  glClearColor(clearColor.r, clearColor.g, clearColor.b, 1.0f);
  gl::clearDepth(1.0f);
  glDepthMask(GL_TRUE);
  glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
  glDisable(GL_SCISSOR_TEST);
}

// Shapes in runs of one mesh, with whichever program and face culling are set.
void SceneRenderer::drawShapesOnly(const std::vector<DrawItem>& list, size_t firstInstance) {
  for (size_t i = 0; i < list.size();) {
    size_t j = i + 1;
    while (j < list.size() && meshKey(list[j]) == meshKey(list[i])) ++j;
    const DrawItem& d = list[i];
    drawBatch({Surface::Plain, d.shape, d.capsuleAspect, d.lowDetail, firstInstance + i, j - i});
    i = j;
  }
  stats_.shadowCasters = static_cast<int>(list.size());
}

void SceneRenderer::shadowPass(const Mat4& lightViewProj, const std::vector<DrawItem>& casters, size_t firstInstance) {
  glUseProgram(depth_.id());
  glUniformMatrix4fv(depthLightViewProj_, 1, GL_FALSE, glm::value_ptr(lightViewProj));
  // Only the faces turned away from the sun: a closed shape's shadow is the same, with half
  // the triangles, and a lit face never meets its own depth. The light's view is not
  // mirrored, so outward faces wind counter-clockwise in it.
  glEnable(GL_CULL_FACE);
  glFrontFace(GL_CCW);
  glCullFace(GL_FRONT);
  drawShapesOnly(casters, firstInstance);
  glCullFace(GL_BACK);
}

// Each pixel is darkened once however many stains overlap there: they all lie in the slab's
// plane and write depth, so a second one at the same depth fails the test. Of a squashed
// shape only the faces that met the sun are drawn: they cover its stain once.
void SceneRenderer::stainPass(const Frame& f, const std::vector<DrawItem>& stains, size_t firstInstance, float range) {
  glUseProgram(stain_.id());
  glUniformMatrix4fv(stainU_.viewProj, 1, GL_FALSE, glm::value_ptr(f.viewProj));
  glUniform3fv(stainU_.eye, 1, glm::value_ptr(f.view.eye));
  // Deeper under a bright sun; the night's moon throws only a faint one.
  const Color& sun = f.view.sky.sun;
  const float strength = std::clamp((sun.r + sun.g + sun.b) / 3.0f, 0.15f, 1.0f);
  glUniform4f(stainU_.stain, 0.02f, 0.03f, 0.06f, 0.5f * strength);
  glUniform1f(stainU_.range, range);
  glEnable(GL_BLEND);
  glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
  glEnable(GL_CULL_FACE);
  drawShapesOnly(stains, firstInstance);
  glDisable(GL_BLEND);
}

void SceneRenderer::prepare(const Runtime& rt, int width, int height, int x, int y) {
  if (!plan_) plan_ = std::make_unique<Plan>();
  Plan& p = *plan_;
  stats_ = RenderStats{};
  ++frameNumber_;
  const bool high = quality_.value_or(GraphicsQuality::current()) == GraphicsLevel::High;
  stats_.highQuality = high;
  p.q = setupFor(high);
  const QualitySetup& q = p.q;
  p.x = x;
  p.y = y;
  p.width = width;
  p.height = height;
  const float aspect = static_cast<float>(width) / static_cast<float>(std::max(height, 1));
  RenderEffects* fx = rt.findService<RenderEffects>();
  p.fx = fx;
  if (fx) fx->advance(rt.time().deltaTime);

  Frame& f = p.f;
  f = Frame{};
  f.high = f.flushes = high;
  f.time = static_cast<float>(std::fmod(rt.time().time, 3600.0));
  f.view = SceneView::make(rt, aspect);
  ViewSetup& v = f.view;
  for (PassShapes& s : p.passes) s.items.clear();
  p.instances.clear();
  p.water.reset();
  if (!v.hasCamera) return;
  if (fx) {
    // The shake moves only what is drawn, never the camera the game knows.
    const Vec3 jolt = fx->shakeOffset();
    v.view = v.view * glm::translate(Mat4(1.0f), -jolt);
    v.eye += jolt;
  }
  f.viewProj = v.projection * v.view;
  f.viewport = glm::vec4(static_cast<float>(x), static_cast<float>(y), static_cast<float>(width), static_cast<float>(height));
  const Vec3 forward = glm::normalize(Vec3(glm::inverse(v.view) * glm::vec4(0, 0, -1, 0)));
  // A camera that sees only a few metres (the bike shop's stage) gets the map's texels on
  // those metres, not spread over the ride's thirty.
  p.q.shadowHalfWidth = std::min(q.shadowHalfWidth, std::max(v.farClip * 0.5f, 2.0f));
  p.lightViewProj = ShadowMap::fit(v.sky.sunDirection, v.eye + forward * (q.shadowHalfWidth * 0.6f), q.shadowHalfWidth,
                                   q.shadowSize);
  const Mat4& lightViewProj = p.lightViewProj;
  // This frame reads the map drawn last frame when it still fits, else draws its own first.
  p.mapReady = q.shadowSize > 0 && shadows_.begin(q.shadowSize, q.smoothShadows, lightViewProj, v.cameraId);
  f.lightViewProj = p.mapReady ? shadows_.currentLight() : lightViewProj;

  // Shapes in view, opaque ones grouped by surface and mesh, see-through ones back to front.
  p.pixelsPerUnit = static_cast<float>(height) * 0.5f * v.projection[1][1];
  const ViewCulling culling(f.viewProj, v.eye, p.pixelsPerUnit, q.minPixels);
  std::vector<DrawItem> items = SceneDrawList::collect(rt);
  std::vector<DrawItem>& shown = p.items(Pass::Scene);
  std::vector<DrawItem>& casters = p.items(Pass::Shadow);
  shown.reserve(items.size());
  for (DrawItem& d : items) {
    if (q.shadowSize > 0 && d.castShadows && d.color.a >= 1.0f && !FlatShadows::slab(d) &&
        ShadowMap::sees(lightViewProj, d.centre, d.radius)) {
      casters.push_back(d);
      casters.back().lowDetail = true;  // a shadow shows no facets
    }
    if (!culling.visible(d.centre, d.radius) || (d.radius < 5.0f && glm::length(d.centre - v.eye) > q.smallShapeRange)) {
      ++stats_.shapesCulled;
      continue;
    }
    // Round shapes that cover only a few pixels get the coarse mesh: triangles, not pixels,
    // are what the software renderer spends its time on.
    d.lowDetail = culling.pixels(d.centre, d.radius) < q.coarseBelowPixels;
    shown.push_back(d);
  }
  auto firstClear = std::stable_partition(shown.begin(), shown.end(), [](const DrawItem& d) { return d.color.a >= 1.0f; });
  // Near to far as far as the batches allow: small shapes first, each run nearest first, and
  // the big ones (ground, roads, hills) last, so that hidden pixels fail the depth test before
  // their surface is painted. Water goes last of all, giving its mirror the longest to draw.
  auto dist = [&](const DrawItem& d) { return glm::length(d.centre - v.eye); };
  auto opaqueOrder = [&](const DrawItem& d) {
    return std::make_tuple(d.surface == Surface::Water, d.radius > kBigShape, static_cast<int>(d.surface), meshKey(d),
                           dist(d));
  };
  std::stable_sort(shown.begin(), firstClear, [&](const DrawItem& a, const DrawItem& b) { return opaqueOrder(a) < opaqueOrder(b); });
  std::stable_sort(firstClear, shown.end(), [&](const DrawItem& a, const DrawItem& b) { return dist(a) > dist(b); });
  p.opaqueCount = static_cast<size_t>(firstClear - shown.begin());
  std::stable_sort(casters.begin(), casters.end(), byMesh);
  // Where the casters are now, for a frame without last frame's map.
  if (q.shadowSize > 0 && !p.mapReady) p.items(Pass::ShadowNow) = casters;
  if (q.shadowSize > 0) shadows_.predict(casters);

  // On High, water mirrors the bike and the small things near it (the sky it works out itself).
  p.water = high ? waterLevel(shown, v.eye) : std::nullopt;
  if (p.water) {
    const float water = *p.water;
    p.mirror = f;
    p.mirror.viewProj = f.viewProj * MirrorTarget::mirrorAt(water);
    // Low's programs: no shadows in a rippled reflection, and none of the wait for the
    // shadow map to be drawn before the mirror's shapes can go to the renderer.
    p.mirror.high = false;
    const ViewCulling mirrorCulling(p.mirror.viewProj, v.eye, p.pixelsPerUnit * 0.5f, q.minPixels);
    std::vector<DrawItem>& mirrored = p.items(Pass::Mirror);
    for (const DrawItem& d : items)
      if (d.castShadows && d.color.a >= 1.0f && d.radius < 4.0f && d.centre.y > water &&
          glm::length(d.centre - v.eye) < 60.0f && mirrorCulling.visible(d.centre, d.radius))
        mirrored.push_back(d);
    std::stable_sort(mirrored.begin(), mirrored.end(), bySurfaceAndMesh);
  }

  if (q.shadowSize == 0) {
    std::vector<DrawItem>& stains = p.items(Pass::Stain);
    for (DrawItem& d : FlatShadows::place(items, v.sky.sunDirection, v.eye, q.shadowHalfWidth))
      if (culling.visible(d.centre, d.radius)) stains.push_back(d);
    std::stable_sort(stains.begin(), stains.end(), byMesh);
  }

  p.fillInstances();
}

void SceneRenderer::submit() {
  if (!plan_) return;
  Plan& p = *plan_;
  const Frame& f = p.f;
  const ViewSetup& v = f.view;
  const QualitySetup& q = p.q;
  const bool high = f.high;
  if (!v.hasCamera) {
    // A level look from the origin, so that menus get the sky's gradient behind them.
    viewport(p.x, p.y, p.width, p.height, v.sky.horizon);
    const float aspect = static_cast<float>(p.width) / static_cast<float>(std::max(p.height, 1));
    ViewSetup look = v;
    look.view = SceneView::viewMatrix(Vec3(0.0f), math::identity());
    look.projection = glm::perspective(glm::radians(60.0f), aspect, 0.1f, 10.0f);
    glEnable(GL_DEPTH_TEST);
    drawSky(look, look.projection * look.view, f.time, high);
    glDisable(GL_DEPTH_TEST);
    return;
  }
  const PassShapes& scene = p.pass(Pass::Scene);
  const std::vector<DrawItem>& shown = scene.items;
  glBindBuffer(GL_ARRAY_BUFFER, instanceVbo_);
  glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(p.instances.size() * sizeof(Instance)), p.instances.data(),
               GL_STREAM_DRAW);

  glEnable(GL_DEPTH_TEST);
  glDepthFunc(GL_LESS);
  glDisable(GL_BLEND);
  if (q.shadowSize > 0) {
    if (!p.mapReady) {
      shadows_.current().beginPass();
      const PassShapes& now = p.pass(Pass::ShadowNow);
      if (!now.items.empty()) shadowPass(p.lightViewProj, now.items, now.firstInstance);
      shadows_.current().endPass();
    }
    shadows_.next().beginPass();
    const PassShapes& casters = p.pass(Pass::Shadow);
    if (!casters.items.empty()) shadowPass(p.lightViewProj, casters.items, casters.firstInstance);
    shadows_.next().endPass();
    shadows_.drewNext(p.lightViewProj);
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, shadows_.current().texture());
  }
  glEnable(GL_CULL_FACE);
  glCullFace(GL_BACK);

  if (p.water) {
    // Half size is plenty under the waves' ripple. Mirrored once more, faces wind the other way.
    glActiveTexture(GL_TEXTURE1);
    glBindTexture(GL_TEXTURE_2D, 0);  // never sample the target being drawn
    glActiveTexture(GL_TEXTURE0);
    mirror_.begin(std::max(p.width / 2, 1), std::max(p.height / 2, 1));
    ++frameNumber_;  // the programs take this pass's matrices
    glFrontFace(GL_CCW);
    const PassShapes& mirrored = p.pass(Pass::Mirror);
    drawOpaque(p.mirror, mirrored.items, mirrored.items.size(), mirrored.firstInstance);
    mirror_.end();
    ++frameNumber_;
    glActiveTexture(GL_TEXTURE1);
    glBindTexture(GL_TEXTURE_2D, mirror_.texture());
    glActiveTexture(GL_TEXTURE0);
  }

  viewport(p.x, p.y, p.width, p.height, v.sky.horizon);
  // The mirrored view turns outward faces clockwise on screen.
  glFrontFace(GL_CW);
  drawOpaque(f, shown, p.opaqueCount, scene.firstInstance);
  const PassShapes& stains = p.pass(Pass::Stain);
  if (!stains.items.empty()) stainPass(f, stains.items, stains.firstInstance, q.shadowHalfWidth);
  // The sky after the opaque shapes, only where they left the far plane.
  drawSky(v, f.viewProj, f.time, high);

  // See-through shapes blend over it without writing depth, one draw each.
  glEnable(GL_BLEND);
  glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
  glDepthMask(GL_FALSE);
  for (size_t i = p.opaqueCount; i < shown.size(); ++i) {
    const DrawItem& d = shown[i];
    useLit(program(d.surface, high), f);
    drawBatch({d.surface, d.shape, d.capsuleAspect, d.lowDetail, scene.firstInstance + i, 1});
  }
  stats_.shapesDrawn = static_cast<int>(shown.size());
  glDepthMask(GL_TRUE);
  glDisable(GL_CULL_FACE);
  if (p.fx) {
    const Color& sun = v.sky.sun;
    const Color& top = v.sky.top;
    const Vec3 light = Vec3(top.r, top.g, top.b) * 0.5f + Vec3(sun.r, sun.g, sun.b) * 0.7f + Vec3(0.1f);
    effects_.drawParticles(*p.fx, f.viewProj, light, p.pixelsPerUnit, stats_);
    effects_.drawFlash(p.fx->flashColor(), stats_);
  }
  glDisable(GL_BLEND);
  glBindVertexArray(0);
  glDisable(GL_DEPTH_TEST);
}

}  // namespace crank::app
