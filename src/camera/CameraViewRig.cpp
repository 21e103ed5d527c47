/*
 * Builds a set of fixed viewpoints as children of one rig object, and each frame moves that rig to
 * the followed bike and eases its yaw towards the direction of travel.
 */
#include "camera/CameraViewRig.h"

#include <cmath>

#include "platform/engine/Runtime.h"
#include "platform/engine/Time.h"
#include "platform/physics/Rigidbody.h"

namespace crank {

namespace {

struct View {
  const char* name;
  Vec3 position;  // in the rig's frame: +Z the way the bike travels
  Vec3 lookAt;
};

constexpr View kViews[] = {
    {"SideView", {5.5f, 1.4f, 0.6f}, {0.0f, 0.8f, 0.6f}},
    {"LowChaseView", {0.0f, 0.45f, -3.4f}, {0.0f, 0.9f, 4.0f}},
    {"HighView", {0.0f, 9.0f, -9.0f}, {0.0f, 0.0f, 3.0f}},
};

// Wraps into -180..180, so a turn from 350 to 10 degrees is +20, not -340.
float shortest(float degrees) { return std::remainder(degrees, 360.0f); }

}  // namespace

std::vector<ObjectRef> CameraViewRig::build(Runtime& rt, BikeCamera& camera) {
  GameObject& rig = rt.CreateObject("CameraViews");
  rig.AddComponent<CameraViewRig>().camera = camera;
  std::vector<ObjectRef> views;
  for (const View& v : kViews) {
    GameObject& view = rt.CreateObject(v.name, &rig.transform());
    view.transform().setLocalPosition(v.position);
    view.transform().setLocalRotation(math::lookRotation(v.lookAt - v.position));
    views.emplace_back(view);
  }
  return views;
}

void CameraViewRig::Update() {
  BikeCamera* cam = camera.get();
  GameObject* bike = cam ? cam->followed() : nullptr;
  if (!bike) return;
  const Transform& b = bike->transform();
  Vec3 way = b.forward();
  if (const auto* body = bike->GetComponent<Rigidbody>()) {
    const Vec3 v = body->velocity();
    // Compares squared horizontal speed, so the velocity takes over from the body's heading above
    // 2 units per second.
    if (v.x * v.x + v.z * v.z > 4.0f) way = v;
  }
  // With the direction nearly vertical its yaw means little, so the last yaw stays.
  if (way.x * way.x + way.z * way.z > 0.04f) {
    const float want = std::atan2(way.x, way.z) * math::kRad2Deg;
    if (!placed_) yaw_ = want;
    // Exponential form keeps the turning speed independent of frame rate.
    const float blend = 1.0f - std::exp(-kTurnRate * Time::deltaTime());
    yaw_ += shortest(want - yaw_) * blend;
  }
  placed_ = true;
  transform().setPositionAndRotation(b.position(), math::angleAxis(yaw_, Vec3(0, 1, 0)));
}

}  // namespace crank
