#include "platform/bicycle/BicycleRegistration.h"

#include <cmath>

#include "platform/bicycle/BicycleModel.h"
#include "platform/bicycle/RiderRig.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Operations.h"
#include "platform/engine/StateReport.h"

namespace crank {

void registerBicycleOperations() {
  Operations::add<RiderRig>("RiderRig", "PlayStunt", &RiderRig::PlayStunt);
}

void registerBicycleStateReporters() {
  StateReport::add("bike", [](Runtime& rt, nlohmann::ordered_json& out) {
    BicycleModel* m = rt.FindObjectOfType<BicycleModel>();
    if (!m) return;
    auto round2 = [](float v) { return std::round(v * 100.0f) / 100.0f; };
    const Vec3 p = m->transform().position();
    const Vec3 e = m->transform().eulerAngles();
    out["bike"] = {{"name", m->gameObject().name()},
                   {"bikeSpeed", m->bikeSpeed},
                   {"crashed", m->crashed},
                   {"isReverseOn", m->isReverseOn},
                   {"LegsPower", m->LegsPower},
                   {"grounded", m->isGrounded()},
                   {"position", {round2(p.x), round2(p.y), round2(p.z)}},
                   {"rotation", {round2(e.x), round2(e.y), round2(e.z)}}};
  });
}

}  // namespace crank
