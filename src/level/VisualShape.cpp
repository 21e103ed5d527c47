#include "level/VisualShape.h"

#include "platform/engine/Runtime.h"

namespace crank {

GameObject& visualShape(Runtime& rt, Transform* parent, const std::string& name, const VisualShapeSpec& spec) {
  GameObject& obj = rt.CreateObject(name, parent);
  obj.transform().setLocalPosition(spec.position);
  if (spec.rotation != Vec3(0.0f)) obj.transform().setLocalEulerAngles(spec.rotation);
  auto& mesh = obj.AddComponent<MeshRenderer>();
  mesh.shape = spec.shape;
  mesh.size = spec.size;
  mesh.color = spec.color;
  mesh.material = spec.material;
  mesh.castShadows = spec.castShadows;
  return obj;
}

}  // namespace crank
