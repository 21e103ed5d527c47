/*
 * Builds the visible shapes for level volumes out of a piece's size and colour. Offsets are
 * measured from the centre of the volume, with h as half its size, so -h.y is its bottom. Arch,
 * chevrons and water hang on the volume itself; the flags get an object of their own under the
 * section, which the volume reaches through a trigger component.
 */
#include "level/LevelMarkers.h"

#include "level/CheckpointFlag.h"
#include "level/VisualShape.h"
#include "platform/engine/Runtime.h"

namespace crank {

namespace {

constexpr Color kPost{0.88f, 0.88f, 0.9f, 1.0f};
constexpr Color kRoad{0.42f, 0.44f, 0.47f, 1.0f};
constexpr float kPostWidth = 0.35f;

// Section defaults for volumes are see-through, such as alpha 0.45 for a finish point; banner and
// water need the same hue in full.
Color opaque(Color c) {
  c.a = 1.0f;
  return c;
}

}  // namespace

void LevelMarkers::gate(Runtime& rt, GameObject& volume, const LevelPiece& piece) {
  const Vec3 h = piece.size * 0.5f;
  // For the default 6 x 4 x 1 finish, top is 2.5 and the posts are 4.5 high, centred at 0.25, so
  // they span -2 to 2.5. Their centres at x = +-3.175 put the inner faces flush with the volume.
  const float top = h.y + 0.5f;  // posts from the road to a little above the volume
  Transform* t = &volume.transform();
  for (float side : {-1.0f, 1.0f})
    visualShape(rt, t, side < 0 ? "GatePostLeft" : "GatePostRight",
                {MeshShape::Box, {side * (h.x + kPostWidth * 0.5f), (top - h.y) * 0.5f, 0.0f},
                 {kPostWidth, top + h.y, kPostWidth}, kPost, "metal"});
  // Half its 0.9 height is 0.45, so the upper edge meets the post tops; the width reaches the
  // outer faces of both posts.
  visualShape(rt, t, "GateBanner",
              {MeshShape::Box, {0.0f, top - 0.45f, 0.0f}, {piece.size.x + 2.0f * kPostWidth, 0.9f, 0.2f},
               opaque(piece.color), "stripes"});
}

GameObject& LevelMarkers::checkpointFlags(Runtime& rt, Transform& section, GameObject& volume, const LevelPiece& piece) {
  // The name comes from the volume's parent, so the volume must already have one.
  GameObject& flags = rt.CreateObject(volume.transform().parent()->gameObject().name() + "_Flags", &section);
  flags.transform().setLocalPosition(piece.position);
  flags.transform().setLocalEulerAngles(piece.rotation);
  auto& flag = flags.AddComponent<CheckpointFlag>();
  const Vec3 h = piece.size * 0.5f;
  constexpr float kPole = 3.6f;
  for (float side : {-1.0f, 1.0f}) {
    const float x = side * (h.x + 0.4f);
    visualShape(rt, &flags.transform(), "Pole", {MeshShape::Capsule, {x, -h.y + kPole * 0.5f, 0.0f}, {0.12f, kPole, 0.12f}, kPost, "metal"});
    // The cloth hangs off the hinge towards the road; the flip swings it outwards.
    GameObject& hinge = rt.CreateObject("Hinge", &flags.transform());
    // The hinge sits at the pole's line and the cloth 0.7 to its inner side, so turning the hinge
    // carries the cloth round the pole.
    hinge.transform().setLocalPosition({x, -h.y + kPole - 0.45f, 0.0f});
    visualShape(rt, &hinge.transform(), "Cloth",
                {MeshShape::Box, {-side * 0.7f, 0.0f, 0.0f}, {1.3f, 0.8f, 0.04f}, CheckpointFlag::kWaiting, "", {}, true});
    flag.hinges.emplace_back(hinge);
  }
  volume.AddComponent<CheckpointFlagTrigger>().flags = flags;
  return flags;
}

void LevelMarkers::chevrons(Runtime& rt, GameObject& volume, const LevelPiece& piece) {
  const Vec3 h = piece.size * 0.5f;
  // The strip's colour shows through the road's grey; the arrows bring their own paint.
  const Color c{0.35f * piece.color.r + 0.65f * kRoad.r, 0.35f * piece.color.g + 0.65f * kRoad.g,
                0.35f * piece.color.b + 0.65f * kRoad.b, 1.0f};
  // Lies kPaintLift above the bottom of the volume and covers 90% of its width. With the default
  // speed zone green of 0.9, the mixed green is 0.315 + 0.286 = 0.601.
  visualShape(rt, &volume.transform(), "Chevrons",
              {MeshShape::Plane, {0.0f, -h.y + kPaintLift, 0.0f}, {piece.size.x * 0.9f, 1.0f, piece.size.z}, c,
               "chevrons", {}, false});
}

void LevelMarkers::waterSurface(Runtime& rt, GameObject& volume, const LevelPiece& piece) {
  const Vec3 h = piece.size * 0.5f;
  // The surface is the top face of the volume, not its middle.
  visualShape(rt, &volume.transform(), "WaterSurface",
              {MeshShape::Plane, {0.0f, h.y, 0.0f}, {piece.size.x, 1.0f, piece.size.z}, opaque(piece.color), "water",
               {}, false});
}

}  // namespace crank
