#pragma once
// The stunt camera rig: while shown it follows the bike and orbits the rider with one of its
// two rotate animations, with the main camera switched off. The follow camera shows it and
// hands it the bike; the rotate animations (or a scene control) end it with ResetStunt.

#include "platform/engine/Component.h"
#include "platform/engine/ComponentRef.h"
#include "platform/engine/ObjectRef.h"
#include "platform/render/Animator.h"
#include "platform/render/MeshRenderer.h"

namespace crank {

class StuntCamera : public Component {
 public:
  ComponentRef<Camera> mainCam;  // scene: the follow camera

  void Awake() override;
  void Start() override;
  void Update() override;

  void ManagerStunt(Transform* target);
  void RotateLeft();
  void RotateRight();
  void ResetStunt();

  GameObject* followed() const { return m_Target.get(); }

 private:
  ComponentRef<Animator> stuntAnimator;
  ObjectRef m_Target;
};

}  // namespace crank
