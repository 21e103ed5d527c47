/*
 * Decides whether the active bike is airborne or near a stunt ramp, and switches the stunt buttons
 * to match. The ramps are gathered on the first check that finds the bike grounded, then kept for
 * later checks.
 */
#include "riding/StuntSpot.h"

#include <algorithm>
#include <cmath>

#include "platform/bicycle/BicycleModel.h"
#include "platform/engine/Runtime.h"
#include "platform/render/MeshRenderer.h"
#include "riding/GamePlayManager.h"

namespace crank {

namespace {
constexpr float kSideMetres = 4.0f;  // beside a ramp counts as near only this close
}  // namespace

void StuntSpot::findRamps() {
  ramps_.clear();
  // Every level's stunt ramps hang under a holder of that name; only the kept level's remain.
  for (const auto& obj : runtime().objects()) {
    if (obj->name() != "stuntRamps" || !obj->activeInHierarchy()) continue;
    for (int i = 0; i < obj->transform().childCount(); ++i) {
      GameObject& ramp = obj->transform().child(i).gameObject();
      // A ramp without a mesh counts as 4 units wide and long.
      Vec3 half(2.0f);
      if (const auto* mesh = ramp.GetComponentInChildren<MeshRenderer>(true)) half = 0.5f * glm::abs(mesh->size);
      ramps_.push_back({ObjectRef(ramp), half});
    }
  }
  searched_ = true;
}

bool StuntSpot::atStuntSpot() {
  if (!manager_) manager_ = runtime().FindObjectOfType<GamePlayManager>();
  GamePlayManager* manager = manager_.get();
  GameObject* bike = manager ? manager->PlayerBike() : nullptr;
  if (!bike || !bike->activeInHierarchy()) return false;
  if (const auto* model = bike->GetComponent<BicycleModel>(); model && !model->isGrounded()) return true;
  if (!searched_) findRamps();
  const Vec3 at = bike->transform().position();
  for (const Ramp& r : ramps_) {
    const GameObject* ramp = r.object.get();
    if (!ramp || !ramp->activeInHierarchy()) continue;
    // In the ramp's own axes its footprint is an upright box, however the ramp is turned; height
    // is ignored.
    const Vec3 p = Vec3(glm::inverse(ramp->transform().localToWorldMatrix()) * glm::vec4(at, 1.0f));
    const float side = std::max(0.0f, std::abs(p.x) - r.half.x);
    // Distance past the ramp's end, 0 within its length: with half.z 5, a bike at z -20 is 15 away
    // and near, at -24 it is 19 away and not.
    const float along = std::max(0.0f, std::abs(p.z) - r.half.z);
    if (side < kSideMetres && along < kNearMetres) return true;
  }
  return false;
}

void StuntSpot::Update() {
  if (stuntButtons.empty()) return;
  const int on = atStuntSpot() ? 1 : 0;
  // Buttons are touched only on a change; shown_ starts at -1, so the first pass sets them either
  // way.
  if (on == shown_) return;
  shown_ = on;
  for (const ObjectRef& b : stuntButtons)
    if (GameObject* o = b.get()) o->SetActive(on == 1);
}

bool StuntSpot::now(Runtime& rt) {
  auto* spot = rt.FindObjectOfType<StuntSpot>(true);
  return spot && spot->atStuntSpot();
}

}  // namespace crank
