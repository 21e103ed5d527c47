/*
 * Loads the stored ride once in Start, then plays it back one pose per physics step on mesh-only
 * copies. FixedUpdate waits for the countdown, builds the copies on its first running step and
 * hands show() the next index, which places bike and rider from the same recorded step. next_ is
 * the step to play next, while shown_ is the one on show or -1.
 */
#include "riding/GhostRider.h"

#include "platform/engine/DataDir.h"
#include "platform/engine/Log.h"
#include "platform/engine/Runtime.h"
#include "platform/render/MeshRenderer.h"
#include "riding/GamePlayManager.h"
#include "riding/GhostRecorder.h"
#include "riding/RiderLookup.h"
#include "ui/CountDown.h"

namespace crank {

namespace {

// The walk starts at t itself, so an object counts as within itself and a mesh sitting directly on
// the skipped root is left out too.
bool within(const Transform& t, const Transform* ancestor) {
  for (const Transform* p = &t; p; p = p->parent())
    if (p == ancestor) return true;
  return false;
}

// Copies the meshes under `from` (leaving out those under `skip`) onto a new object whose
// frame stands for `from`'s, each at its place relative to `from`.
GameObject& copyMeshes(Runtime& rt, const std::string& name, const GameObject& from,
                       const Transform* skip) {
  GameObject& copy = rt.CreateObject(name);
  const Transform& root = from.transform();
  // Undoes the root's turn: with the root yawed 90 degrees and a part yawed 120, the part's local
  // yaw becomes 30.
  const Quat toRoot = glm::inverse(root.rotation());
  for (const MeshRenderer* mesh : from.GetComponentsInChildren<MeshRenderer>()) {
    const Transform& t = mesh->gameObject().transform();
    if (!mesh->enabled() || (skip && within(t, skip))) continue;
    GameObject& part = rt.CreateObject(mesh->gameObject().name(), &copy.transform());
    part.transform().setLocalPosition(root.inverseTransformPoint(t.position()));
    part.transform().setLocalRotation(toRoot * t.rotation());
    // Parts hang directly from the copy, not from their old parents, so the scale inherited along
    // the old chain must go into the local scale.
    part.transform().setLocalScale(t.lossyScale());
    auto& m = part.AddComponent<MeshRenderer>();
    m.shape = mesh->shape;
    m.size = mesh->size;
    m.offset = mesh->offset;
    m.material = mesh->material;
    m.color = mesh->color;
    m.color.a = GhostRider::kAlpha;
    m.castShadows = false;
  }
  // Stays inactive until show() has given it a pose, so it is not seen where it was created.
  copy.SetActive(false);
  return copy;
}

}  // namespace

void GhostRider::Start() {
  if (!GhostSetting::shown()) return;
  const GhostRead read = GhostFile::read(GhostFile::of(DataDir::path(), mode, level));
  if (!read.ok) {
    if (!read.missing) Log::warning("The level's ghost is not shown: " + read.error);
    return;
  }
  // The path is made from mode and level, but the ride carries its own pair, and both must agree
  // before it is played.
  if (read.ride.mode != mode || read.ride.level != level) {
    Log::warning("The level's ghost is not shown: it is the ghost of another level");
    return;
  }
  ride_ = read.ride;
  loaded_ = !ride_.steps.empty();
}

void GhostRider::buildCopies() {
  // Set before the bike is looked up, so a missing bike is not searched for again; playback then
  // advances with no copies to move.
  built_ = true;
  const GamePlayManager* gm = manager.get();
  GameObject* bike = gm ? gm->PlayerBike() : nullptr;
  if (!bike) return;
  GameObject* rider = rider_lookup::rider(gm->bikePedal.get());
  // The rider's meshes are left out here because he gets a copy with poses of his own; otherwise
  // he could be drawn twice.
  bike_ = copyMeshes(runtime(), "GhostBike", *bike, rider ? &rider->transform() : nullptr);
  if (rider) rider_ = copyMeshes(runtime(), "GhostRider", *rider, nullptr);
}

void GhostRider::show(int step) {
  shown_ = step;
  const bool on = step >= 0;
  const GhostStep* s = on ? &ride_.steps[static_cast<size_t>(step)] : nullptr;
  if (GameObject* b = bike_.get()) {
    if (s) b->transform().setPositionAndRotation(s->bike.position, s->bike.rotation);
    b->SetActive(on);
  }
  if (GameObject* r = rider_.get()) {
    if (s) r->transform().setPositionAndRotation(s->rider.position, s->rider.rotation);
    r->SetActive(on);
  }
}

void GhostRider::FixedUpdate() {
  if (!loaded_ || !ghostClockRunning(countdown.get())) return;
  if (!built_) buildCopies();
  // With 3 recorded steps, calls one to three show 0, 1 and 2, the fourth hides the copies, and
  // later calls find shown_ at -1 and do nothing.
  if (next_ >= static_cast<int>(ride_.steps.size())) {
    if (shown_ >= 0) show(-1);  // the ghost's ride is over
    return;
  }
  show(next_++);
}

}  // namespace crank
