/*
 * Picks the frame's camera and turns its transform and lens into matrices, together with the sky.
 * make finds the camera first, then the sky, which may fall back on that camera's background, and
 * only then builds the matrices.
 */
#include "app/window/render/SceneView.h"

#include <algorithm>

#include <glm/gtc/matrix_transform.hpp>

#include "platform/engine/Runtime.h"
#include "platform/render/MeshRenderer.h"

namespace crank::app {

Camera* SceneView::activeCamera(const Runtime& rt) {
  Camera* best = nullptr;
  // On equal depth the strict comparison keeps the camera found first.
  for (Camera* c : rt.FindObjectsOfType<Camera>())
    if (c->enabled() && (!best || c->depth > best->depth)) best = c;
  return best;
}

Mat4 SceneView::viewMatrix(const Vec3& position, const Quat& rotation) {
  const Mat4 cameraToWorld = glm::translate(Mat4(1.0f), position) * glm::mat4_cast(glm::normalize(rotation));
  const Mat4 flipZ = glm::scale(Mat4(1.0f), Vec3(1.0f, 1.0f, -1.0f));
  return flipZ * glm::inverse(cameraToWorld);
}

SkyLook SceneView::skyOf(const Runtime& rt, const Camera* camera) {
  for (Skybox* s : rt.FindObjectsOfType<Skybox>())
    if (s->enabled()) return SkyPresets::lookOf(*s);
  return SkyPresets::fromBackground(camera ? camera->backgroundColor : Camera().backgroundColor);
}

ViewSetup SceneView::make(const Runtime& rt, float aspect) {
  ViewSetup v;
  Camera* cam = activeCamera(rt);
  v.sky = skyOf(rt, cam);
  // The sky is already set here; hasCamera stays false and the matrices stay identity.
  if (!cam) return v;
  v.hasCamera = true;
  v.cameraId = cam->gameObject().id();
  const Transform& t = cam->transform();
  v.eye = t.position();
  v.view = viewMatrix(v.eye, t.rotation());
  const float fov = std::clamp(cam->fieldOfView, 1.0f, 179.0f);
  const float nearClip = std::max(cam->nearClip, 1e-3f);
  // Keeps far beyond near, since equal planes would divide by zero in the projection: near 0.3
  // with far 0.1 gives far 0.6.
  const float farClip = std::max(cam->farClip, nearClip * 2.0f);
  v.farClip = farClip;
  v.projection = glm::perspective(glm::radians(fov), std::max(aspect, 1e-3f), nearClip, farClip);
  return v;
}

}  // namespace crank::app
