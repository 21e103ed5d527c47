#pragma once
// What the 3D view looks at this frame: the enabled camera with the highest depth, its view
// and projection, and the sky. The world is Y-up with forward +Z and right +X, which is the
// mirror image of OpenGL's eye space (forward -Z, right +X): the view flips Z so that +X
// shows on the right of a camera looking down +Z.

#include "platform/engine/Math.h"
#include "platform/render/SkyPresets.h"

namespace crank {
class Camera;
class Runtime;
class Transform;
}  // namespace crank

namespace crank::app {

struct ViewSetup {
  bool hasCamera = false;
  long long cameraId = -1;  // the camera's object: another id is another camera or scene
  Mat4 view{1.0f};
  Mat4 projection{1.0f};
  Vec3 eye{0.0f};
  float farClip = 2000.0f;  // metres: nothing further is drawn
  SkyLook sky;
};

class SceneView {
 public:
  static Camera* activeCamera(const Runtime& rt);
  // World to OpenGL eye space for a camera at this transform (its scale is ignored).
  static Mat4 viewMatrix(const Vec3& position, const Quat& rotation);
  static ViewSetup make(const Runtime& rt, float aspect);
  // Sky of the scene: its Skybox, else the camera's background colour.
  static SkyLook skyOf(const Runtime& rt, const Camera* camera);
};

}  // namespace crank::app
