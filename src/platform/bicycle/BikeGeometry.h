#pragma once
// The one shape every bike shares, because the physics rides on it: wheel size, wheelbase,
// suspension mounts and the crank. Points are in the bike's frame: origin on the ground
// between the wheels, facing +Z, +X to the right.

#include "platform/engine/Math.h"

namespace crank::bike_geometry {

inline constexpr float kWheelRadius = 0.34f;
inline constexpr float kTravel = 0.25f;
inline constexpr float kMountHeight = 0.52f;  // suspension mounts; hubs hang kTravel below at most
inline constexpr float kWheelOffset = 0.55f;  // hubs ahead of and behind the origin
inline constexpr float kHubLow = kMountHeight - kTravel;
inline constexpr float kCrankArm = 0.17f;
inline constexpr float kPedalOut = 0.12f;  // pedal centres either side of the frame
inline const Vec3 kBottomBracket(0.0f, 0.38f, 0.02f);
// Hubs where a bike standing on level ground has them.
inline const Vec3 kFrontHubAtRest(0.0f, kWheelRadius, kWheelOffset);
inline const Vec3 kRearHubAtRest(0.0f, kWheelRadius, -kWheelOffset);

}  // namespace crank::bike_geometry
