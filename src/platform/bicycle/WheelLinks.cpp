/*
 * Re-poses each link from its hub's current local position, once when it is added and again in
 * every LateUpdate.
 */
#include "platform/bicycle/WheelLinks.h"

#include "platform/bicycle/RiderLimbs.h"
#include "platform/bicycle/VisualPart.h"
#include "platform/engine/Transform.h"
#include "platform/render/MeshRenderer.h"

namespace crank {

void WheelLinks::add(const Link& l) {
  links.push_back(l);
  place(l);
}

void WheelLinks::place(const Link& l) {
  if (!l.part || !l.wheel) return;
  Transform& t = l.part->transform();
  const Vec3 hub = l.wheel->localPosition() + l.atHub;
  const Vec3 toAnchor = l.anchor - hub;
  const float distance = glm::length(toAnchor);
  // With hub and anchor together there is no direction to divide out, so the part keeps its last
  // pose.
  if (distance < 1e-5f) return;
  const float length = l.length > 0.0f ? l.length : distance;
  const Vec3 dir = toAnchor / distance;
  // A fixed length is measured from the hub: 0.6 towards an anchor 1.0 away puts the centre at
  // 0.3.
  VisualPart::place(t, hub + dir * (0.5f * length), RiderLimbs::boneRotation(dir, Vec3(0, 0, 1)));
  l.part->size.y = length;
}

void WheelLinks::LateUpdate() {
  for (const Link& l : links) place(l);
}

}  // namespace crank
