/*
 * Draws the scene with OpenGL: opaque shapes in instanced batches, then the sky, then see-through
 * shapes blended over both. Each frame the draw items get a level of detail, are sorted, packed
 * into one instance buffer and cut into batches that take one draw call each. A batch finds its
 * instances by position alone, so the items must not be reordered once packing has begun.
 * Construction, drawing and destruction all need a current GL context.
 */
#include "app/window/SceneRenderer.h"

#include <algorithm>
#include <cstddef>
#include <tuple>
#include <utility>
#include <vector>

#include <glm/gtc/matrix_inverse.hpp>
#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtc/type_ptr.hpp>

#include "app/window/SceneDrawList.h"
#include "app/window/ShapeMesh.h"
#include "platform/engine/Runtime.h"

namespace crank::app {
namespace {

// Light is worked out per vertex (flat faces and small round shapes look the same that way)
// and only the fog per pixel: the software renderer's time goes into fragment work.
const char* kLitVertex = R"(#version 330 core
layout(location = 0) in vec3 aPos;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in mat4 iModel;    // per instance, locations 2-5
layout(location = 6) in mat3 iNormal;   // per instance, locations 6-8
layout(location = 9) in vec4 iColor;    // per instance
uniform mat4 uViewProj;
uniform vec3 uSunDir;
uniform vec3 uSunColor;
uniform vec3 uSkyTop;
uniform vec3 uSkyHorizon;
uniform vec3 uSkyGround;
out vec3 vWorld;
out vec4 vColor;
void main() {
  vec4 w = iModel * vec4(aPos, 1.0);
  vec3 n = normalize(iNormal * aNormal);
  float sun = max(dot(n, -uSunDir), 0.0);
  vec3 ambient = mix(uSkyGround, uSkyTop, n.y * 0.5 + 0.5) * 0.6 + vec3(0.12);
  vec3 lit = iColor.rgb * (ambient + uSunColor * sun * 0.8);
  vWorld = w.xyz;
  vColor = vec4(lit, iColor.a);
  gl_Position = uViewProj * w;
}
)";

// The fog share is 1 - exp(-d * d): with uFog at 0.01, a point 100 units away has d = 1 and takes
// about 63 percent of the horizon colour. Fading to that colour lets far shapes melt into the sky
// behind them.
const char* kLitFragment = R"(#version 330 core
in vec3 vWorld;
in vec4 vColor;
uniform vec3 uSkyHorizon;
uniform vec3 uEye;
uniform float uFog;
out vec4 fragColor;
void main() {
  float d = length(vWorld - uEye) * uFog;
  float fog = clamp(1.0 - exp(-d * d), 0.0, 1.0);
  fragColor = vec4(mix(vColor.rgb, uSkyHorizon, fog), vColor.a);
}
)";

// One triangle covering the screen at the far plane. The far plane's points have one clip
// w, so the view ray can be interpolated from the corners and only normalised per pixel.
const char* kSkyVertex = R"(#version 330 core
uniform mat4 uInvViewProj;
uniform vec3 uEye;
out vec3 vRay;
void main() {
  vec2 p = vec2((gl_VertexID == 1) ? 3.0 : -1.0, (gl_VertexID == 2) ? 3.0 : -1.0);
  vec4 far = uInvViewProj * vec4(p, 1.0, 1.0);
  vRay = far.xyz / far.w - uEye;
  gl_Position = vec4(p, 1.0, 1.0);
}
)";

const char* kSkyFragment = R"(#version 330 core
in vec3 vRay;
uniform vec3 uSkyTop;
uniform vec3 uSkyHorizon;
uniform vec3 uSkyGround;
uniform vec3 uSunDir;
uniform vec3 uSunColor;
out vec4 fragColor;
void main() {
  vec3 dir = normalize(vRay);
  vec3 c = dir.y >= 0.0 ? mix(uSkyHorizon, uSkyTop, sqrt(dir.y))
                        : mix(uSkyHorizon, uSkyGround, sqrt(sqrt(-dir.y)));
  float s = dot(dir, -uSunDir);
  if (s > 0.8) {
    float g = (s - 0.8) * 5.0;  // 0..1 towards the sun
    g *= g;
    c += uSunColor * (g * g * 0.18 + (s > 0.9995 ? 1.0 : 0.0));
  }
  fragColor = vec4(c, 1.0);
}
)";

void setColor(GLint loc, const Color& c) { glUniform3f(loc, c.r, c.g, c.b); }

// Uploaded byte for byte: 16 + 9 + 4 floats, 116 bytes. A change here needs the same change in
// bindInstances and in the shader's input locations.
struct Instance {
  float model[16];
  float normal[9];
  float color[4];
};

Instance instanceOf(const DrawItem& d) {
  Instance in{};
  // The inverse transpose keeps normals at right angles to their faces under uneven scaling, where
  // the model matrix itself would tilt them. Their length is put right in the vertex shader. GLM
  // stores matrices by column, as the attributes expect, so both are copied straight.
  const glm::mat3 n = glm::inverseTranspose(glm::mat3(d.model));
  std::copy_n(glm::value_ptr(d.model), 16, in.model);
  std::copy_n(glm::value_ptr(n), 9, in.normal);
  in.color[0] = d.color.r;
  in.color[1] = d.color.g;
  in.color[2] = d.color.b;
  in.color[3] = d.color.a;
  return in;
}

// A run of instances drawn with one call.
struct Batch {
  MeshShape shape;
  float aspect;
  bool lowDetail;
  // `first` is an index into the sorted items and the instance buffer alike.
  size_t first, count;
  bool blended;
};

}  // namespace

SceneRenderer::SceneRenderer() : lit_(kLitVertex, kLitFragment), sky_(kSkyVertex, kSkyFragment) {
  // The sky's triangle is made from gl_VertexID and reads no attributes, but a core profile still
  // refuses to draw without a vertex array bound.
  glGenVertexArrays(1, &emptyVao_);
  const GLuint l = lit_.id();
  glGenBuffers(1, &instanceVbo_);
  // Filled by position, so the order of names has to match the order of the struct's fields. A
  // uniform that the linker dropped gives -1, which the glUniform calls ignore.
  litU_ = {glGetUniformLocation(l, "uViewProj"),
           glGetUniformLocation(l, "uSunDir"),    glGetUniformLocation(l, "uSunColor"),
           glGetUniformLocation(l, "uSkyTop"),    glGetUniformLocation(l, "uSkyHorizon"),
           glGetUniformLocation(l, "uSkyGround"), glGetUniformLocation(l, "uEye"),
           glGetUniformLocation(l, "uFog")};
  const GLuint s = sky_.id();
  skyU_ = {glGetUniformLocation(s, "uInvViewProj"), glGetUniformLocation(s, "uEye"),
           glGetUniformLocation(s, "uSkyTop"),      glGetUniformLocation(s, "uSkyHorizon"),
           glGetUniformLocation(s, "uSkyGround"),   glGetUniformLocation(s, "uSunDir"),
           glGetUniformLocation(s, "uSunColor")};
}

SceneRenderer::~SceneRenderer() {
  if (emptyVao_) glDeleteVertexArrays(1, &emptyVao_);
  if (instanceVbo_) glDeleteBuffers(1, &instanceVbo_);
}

// Points the bound mesh's per-instance attributes at the instance buffer from `first` on.
void SceneRenderer::bindInstances(size_t first) {
  // glVertexAttribPointer takes the buffer bound at the time of the call, so this must come first.
  glBindBuffer(GL_ARRAY_BUFFER, instanceVbo_);
  const auto stride = static_cast<GLsizei>(sizeof(Instance));
  // A batch starting at instance 3 begins at byte 3 * 116 = 348. Shifting the pointers does the
  // work of a base instance, which the draw calls of OpenGL 3.3 and ES 3.0 do not offer.
  const size_t base = first * sizeof(Instance);
  // A mat4 input takes four locations in a row, one per column, so it needs four pointers 16 bytes
  // apart. The mat3 below takes three, 12 bytes apart.
  for (GLuint i = 0; i < 4; ++i) {
    glEnableVertexAttribArray(2 + i);
    glVertexAttribPointer(2 + i, 4, GL_FLOAT, GL_FALSE, stride,
                          reinterpret_cast<void*>(base + offsetof(Instance, model) + i * 4 * sizeof(float)));
    // A divisor of 1 moves on once per instance; with 0 each vertex would read another shape's
    // data.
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

// Leaves the sky program in use and depth writes on, so a caller that goes on drawing shapes has
// to set both again.
void SceneRenderer::drawSky(const ViewSetup& v, const Mat4& viewProj) {
  glUseProgram(sky_.id());
  const Mat4 inv = glm::inverse(viewProj);
  glUniformMatrix4fv(skyU_.invViewProj, 1, GL_FALSE, glm::value_ptr(inv));
  glUniform3fv(skyU_.eye, 1, glm::value_ptr(v.eye));
  setColor(skyU_.top, v.sky.top);
  setColor(skyU_.horizon, v.sky.horizon);
  setColor(skyU_.ground, v.sky.ground);
  glUniform3fv(skyU_.sunDir, 1, glm::value_ptr(v.sky.sunDirection));
  setColor(skyU_.sunColor, v.sky.sun);
  glDepthMask(GL_FALSE);
  // The triangle lies at depth 1, the value the buffer is cleared to, so GL_LESS would reject it
  // everywhere. With GL_LEQUAL it fills just the pixels no shape has covered, which saves fragment
  // work when the opaque shapes are drawn first.
  glDepthFunc(GL_LEQUAL);
  glBindVertexArray(emptyVao_);
  glDrawArrays(GL_TRIANGLES, 0, 3);
  glDepthMask(GL_TRUE);
  glDepthFunc(GL_LESS);
}

void SceneRenderer::clear(int width, int height) {
  glViewport(0, 0, width, height);
  glClearColor(0, 0, 0, 1);
  glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
}

void SceneRenderer::draw(const Runtime& rt, int width, int height, int x, int y) {
  drawn_ = 0;
  glViewport(x, y, width, height);
  // The clear stays inside the box (a letterboxed view keeps its bars).
  glScissor(x, y, width, height);
  // The viewport would not hold the clear back: glClear ignores it and obeys the scissor.
  glEnable(GL_SCISSOR_TEST);
  const float aspect = static_cast<float>(width) / static_cast<float>(std::max(height, 1));
  ViewSetup v = SceneView::make(rt, aspect);
  const Color& h = v.sky.horizon;
  glClearColor(h.r, h.g, h.b, 1.0f);
  glClearDepth(1.0);
  // glClear leaves the depth buffer alone while depth writes are off.
  glDepthMask(GL_TRUE);
  glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
  glDisable(GL_SCISSOR_TEST);
  glEnable(GL_DEPTH_TEST);
  glDepthFunc(GL_LESS);
  glDisable(GL_BLEND);
  // The mirrored view turns outward faces clockwise on screen.
  glEnable(GL_CULL_FACE);
  glCullFace(GL_BACK);
  glFrontFace(GL_CW);

  if (!v.hasCamera) {
    // A level look from the origin, so that menus get the sky's gradient behind them.
    v.view = SceneView::viewMatrix(Vec3(0.0f), math::identity());
    v.projection = glm::perspective(glm::radians(60.0f), aspect, 0.1f, 10.0f);
    drawSky(v, v.projection * v.view);
    return;
  }
  const Mat4 viewProj = v.projection * v.view;

  // The glUniform calls below write to the program in use, so it is chosen first.
  glUseProgram(lit_.id());
  glUniformMatrix4fv(litU_.viewProj, 1, GL_FALSE, glm::value_ptr(viewProj));
  glUniform3fv(litU_.sunDir, 1, glm::value_ptr(v.sky.sunDirection));
  setColor(litU_.sunColor, v.sky.sun);
  setColor(litU_.top, v.sky.top);
  setColor(litU_.horizon, v.sky.horizon);
  setColor(litU_.ground, v.sky.ground);
  glUniform3fv(litU_.eye, 1, glm::value_ptr(v.eye));
  glUniform1f(litU_.fog, v.sky.fogDensity);

  // Opaque shapes grouped by mesh, then the see-through ones back to front, one each.
  std::vector<DrawItem> items = SceneDrawList::collect(rt);
  // Round shapes that cover only a few pixels get the coarse mesh: triangles, not pixels,
  // are what the software renderer spends its time on.
  const float pixelsPerUnitAtOne = static_cast<float>(height) * 0.5f * v.projection[1][1];
  // In a perspective view projection[1][1] is 1 / tan(half the field of view). At 720 pixels high
  // and 60 degrees that gives 360 * 1.732, about 624. A ball of radius 0.5 then covers a radius of
  // 62 pixels from 5 units away and stays fine; from 10 units it covers 31 and turns coarse. The
  // longest axis decides, so a long thin shape is judged by its length.
  auto coarse = [&](const DrawItem& d) {
    const float radius = 0.5f * std::max({glm::length(Vec3(d.model[0])), glm::length(Vec3(d.model[1])),
                                          glm::length(Vec3(d.model[2]))});
    // The floor avoids a division by zero for a shape centred on the eye.
    const float distance = std::max(glm::length(Vec3(d.model[3]) - v.eye), 1e-3f);
    return radius * pixelsPerUnitAtOne / distance < 40.0f;
  };
  // Has to come before the sort, since the level of detail is part of the key.
  for (DrawItem& d : items) d.lowDetail = coarse(d);
  // Items with equal keys can share a mesh and so a draw call. Rounding lets nearly equal aspects
  // meet, and the fixed 0 keeps an aspect the shape does not use from splitting a batch.
  auto meshKey = [&](const DrawItem& d) {
    return std::make_tuple(static_cast<int>(d.shape),
                           shapeHasAspect(d.shape) ? ShapeMesh::roundedAspect(d.capsuleAspect) : 0.0f, d.lowDetail);
  };
  // The alpha limit here must agree with `blended` below, or a see-through shape could land among
  // the opaque batches.
  auto firstClear = std::stable_partition(items.begin(), items.end(), [](const DrawItem& d) { return d.color.a >= 1.0f; });
  std::stable_sort(items.begin(), firstClear, [&](const DrawItem& a, const DrawItem& b) { return meshKey(a) < meshKey(b); });
  auto dist = [&](const DrawItem& d) { return glm::length(Vec3(d.model[3]) - v.eye); };
  // Farthest first, because blending mixes each shape with what is already on screen.
  std::stable_sort(firstClear, items.end(), [&](const DrawItem& a, const DrawItem& b) { return dist(a) > dist(b); });

  std::vector<Instance> instances;
  std::vector<Batch> batches;
  instances.reserve(items.size());
  for (size_t i = 0; i < items.size(); ++i) {
    const DrawItem& d = items[i];
    const bool blended = d.color.a < 1.0f;
    instances.push_back(instanceOf(d));
    // Three boxes, two cylinders and one see-through box, each kind with equal keys, give batches
    // with first 0, 3, 5 and count 3, 2, 1.
    if (!blended && !batches.empty() && !batches.back().blended &&
        meshKey(items[batches.back().first]) == meshKey(d))
      ++batches.back().count;
    else
      batches.push_back({d.shape, d.capsuleAspect, d.lowDetail, i, 1, blended});
  }
  glBindBuffer(GL_ARRAY_BUFFER, instanceVbo_);
  // GL copies the data during the call. The upload replaces the whole buffer, so it comes after
  // the last push and before the first draw.
  glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(instances.size() * sizeof(Instance)), instances.data(),
               GL_STREAM_DRAW);

  bool skyDrawn = false;
  for (const Batch& b : batches) {
    // Runs once, at the first see-through batch. The partition put those last, so the blending
    // state holds for the rest of the loop.
    if (b.blended && !skyDrawn) {
      // Sky before the see-through shapes, which blend over it without writing depth.
      drawSky(v, viewProj);
      skyDrawn = true;
      glUseProgram(lit_.id());
      glEnable(GL_BLEND);
      glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
      // Needed after drawSky, which turns depth writes back on.
      glDepthMask(GL_FALSE);
    }
    const GpuMesh& mesh = meshes_.get(b.shape, b.aspect, b.lowDetail);
    glBindVertexArray(mesh.vao);
    // The attribute pointers are stored in the bound vertex array, so the mesh's must be bound
    // already. They are set again for each batch because its starting offset differs.
    bindInstances(b.first);
    // Planes are seen from both sides.
    if (b.shape == MeshShape::Plane) glDisable(GL_CULL_FACE);
    glDrawElementsInstanced(GL_TRIANGLES, mesh.indexCount, GL_UNSIGNED_INT, nullptr, static_cast<GLsizei>(b.count));
    if (b.shape == MeshShape::Plane) glEnable(GL_CULL_FACE);
    // Counts shapes, not draw calls.
    drawn_ += static_cast<int>(b.count);
  }
  // Reached with no see-through shape in view, and also with nothing to draw at all.
  if (!skyDrawn) drawSky(v, viewProj);
  // clear() does not set the mask itself, so it relies on depth writes being on again.
  glDepthMask(GL_TRUE);
  glDisable(GL_BLEND);
  glBindVertexArray(0);
  glDisable(GL_CULL_FACE);
  glDisable(GL_DEPTH_TEST);
}

}  // namespace crank::app
