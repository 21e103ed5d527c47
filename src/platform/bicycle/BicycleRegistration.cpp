#include "platform/bicycle/BicycleRegistration.h"

#include "platform/bicycle/RiderRig.h"
#include "platform/engine/Operations.h"
#include "platform/engine/StateReport.h"

namespace crank {

void registerBicycleOperations() {
  Operations::add<RiderRig>("RiderRig", "PlayStunt", &RiderRig::PlayStunt);
}

void registerBicycleStateReporters() {
  // The bike itself is reported by the riding subsystem; this is the rider on it.
  StateReport::add("rider", [](Runtime& rt, nlohmann::ordered_json& out) {
    RiderRig* rig = rt.FindObjectOfType<RiderRig>();
    if (!rig) return;
    out["rider"] = {{"clip", rig->playingClip()},
                    {"useIk", rig->useIk},
                    {"useFootOnly", rig->useFootOnly},
                    {"upper", rig->upperPose()},
                    {"sideBike", rig->sideBikePose()},
                    {"ragdoll", rig->ragdoll() != nullptr}};
  });
}

}  // namespace crank
