/*
 * Places a new object by the look's position and rotation and copies the remaining fields to its
 * MeshRenderer.
 */
#include "level/VisualShape.h"

#include "platform/engine/Runtime.h"

namespace crank {

GameObject& visualShape(Runtime& rt, Transform* parent, const std::string& name, const VisualShapeLook& look) {
  GameObject& obj = rt.CreateObject(name, parent);
  obj.transform().setLocalPosition(look.position);
  // A zero rotation writes nothing, so the transform keeps the angles it was created with.
  if (look.rotation != Vec3(0.0f)) obj.transform().setLocalEulerAngles(look.rotation);
  auto& mesh = obj.AddComponent<MeshRenderer>();
  mesh.shape = look.shape;
  mesh.size = look.size;
  mesh.color = look.color;
  mesh.material = look.material;
  mesh.castShadows = look.castShadows;
  return obj;
}

}  // namespace crank
