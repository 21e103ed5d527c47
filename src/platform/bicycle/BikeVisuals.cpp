/*
 * Draws a bike from simple shapes, laid out by its BikeStyle and painted by its BikeDesign.
 * Builder carries the runtime, design and style through the helpers that add wheels, fork, bars
 * and frame. Parts that keep their place are plain tubes and solids; stays, chain and fork legs
 * that reach a hub are registered with a WheelLinks, so they follow the moving wheel.
 * addFrameAndWheels fills in the BikeParts pointers that settleWheels reads, so it has to run
 * first.
 */
#include "platform/bicycle/BikeVisuals.h"

#include "platform/bicycle/BikeBuilder.h"
#include "platform/bicycle/BikeGeometry.h"
#include "platform/bicycle/BikeStyle.h"
#include "platform/bicycle/VisualPart.h"
#include "platform/bicycle/WheelLinks.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Runtime.h"

namespace crank {

namespace {
using namespace bike_geometry;
using Style = BikeStyle;

const Color kTyre{0.09f, 0.09f, 0.1f, 1.0f};
const Color kSilver{0.74f, 0.75f, 0.78f, 1.0f};
const Color kDark{0.2f, 0.2f, 0.22f, 1.0f};
const Color kCarbon{0.07f, 0.07f, 0.08f, 1.0f};
// Full height and length of a wheel, 0.68 each; the width is left at 0 because `wheel` puts the
// style's tyre width there.
const Vec3 kOuterWheel(0.0f, 2 * kWheelRadius, 2 * kWheelRadius);
const Quat kAlongZ = math::angleAxis(90.0f, Vec3(1, 0, 0));  // a shape's Y turned onto Z

Vec3 lerp(const Vec3& a, const Vec3& b, float t) { return a + (b - a) * t; }
Vec3 side(float x) { return Vec3(x, 0, 0); }

struct Builder {
  Runtime& rt;
  const BikeDesign& d;
  const Style& s;

  GameObject& tube(Transform& parent, const char* name, const Vec3& a, const Vec3& b, float diameter,
                   const Color& c) {
    return VisualPart::tube(rt, parent, name, a, b, diameter, c);
  }

  // Only the diameter is settled here; the length of 1 is a placeholder for the WheelLinks entry
  // that `link` makes from this part.
  MeshRenderer& linkPart(Transform& parent, const char* name, float diameter, const Color& c) {
    return *VisualPart::add(rt, parent, name, MeshShape::Tube, Vec3(diameter, 1.0f, diameter), c)
                .GetComponent<MeshRenderer>();
  }

  // Stretches between a fixed point and the hub; `length` > 0 slides with the hub instead.
  void link(WheelLinks& links, Transform& parent, const char* name, Transform& wheel, const Vec3& anchor,
            const Vec3& atHub, float diameter, const Color& c, float length = 0.0f) {
    links.add({&linkPart(parent, name, diameter, c), &wheel, anchor, atHub, length});
  }

  // The tyre torus is the wheel itself; rim, spokes, hub and cog are its children, so they move
  // and spin with it. The axle runs along X, which is why the first size of each part is its
  // width.
  Transform& wheel(Transform& parent, const char* name, const Vec3& at, Style::Wheel kind, bool rear) {
    GameObject& w = VisualPart::add(rt, parent, name, MeshShape::Torus, Vec3(s.tyre, kOuterWheel.y, kOuterWheel.z),
                                    kTyre, at);
    Transform& t = w.transform();
    // The tyre takes its depth off both sides: 0.68 less twice 0.055 leaves a 0.57 rim, and the
    // fat bike's 0.115 leaves 0.45, so the outside stays the size the physics rolls on.
    const float rim = kOuterWheel.y - 2.0f * s.tyre;
    const Color rimColor = s.accentRims ? d.accentColor : kind == Style::Wheel::Spoked ? kSilver : kCarbon;
    if (kind == Style::Wheel::Disc) {
      VisualPart::add(rt, t, "disc", MeshShape::Cylinder, Vec3(0.03f, rim, rim), d.accentColor);
      VisualPart::add(rt, t, "hub", MeshShape::Cylinder, Vec3(s.hubWidth, 0.05f, 0.05f), kSilver);
    } else {
      VisualPart::add(rt, t, "spokes", MeshShape::SpokedWheel, Vec3(s.hubWidth, rim, rim), rimColor);
      if (kind == Style::Wheel::Deep)
        VisualPart::add(rt, t, "deep_rim", MeshShape::Torus, Vec3(0.024f, rim - 0.02f, rim - 0.02f), kCarbon);
    }
    if (rear) VisualPart::add(rt, t, "cog", MeshShape::Cylinder, Vec3(0.012f, 0.09f, 0.09f), kDark, side(0.045f));
    // Half the hub plus half the 0.1 peg puts each peg's inner end flush with the hub: on a 0.1
    // hub it spans 0.05 to 0.15.
    if (s.pegs)
      for (float x : {-1.0f, 1.0f})
        VisualPart::add(rt, t, "peg", MeshShape::Cylinder, Vec3(0.1f, 0.038f, 0.038f), kSilver,
                        side(x * (0.5f * s.hubWidth + 0.05f)));
    return t;
  }

  // Needs parts.rearWheel already set, as it is dereferenced for the stays and chain.
  void frame(GameObject& frame, BikeParts& parts) {
    Transform& f = frame.transform();
    auto& links = frame.AddComponent<WheelLinks>();
    const Color c = d.frameColor;
    const Vec3 bb = kBottomBracket;
    // The head tube runs 15% past headBottom, close to the fork's crown; the top tube joins it 20%
    // of the way down and the down tube at 85%.
    tube(f, "head_tube", s.headBottom + (s.headBottom - s.headTop) * 0.15f, s.headTop, s.tube * 1.2f, c);
    tube(f, "top_tube", s.seatCluster, lerp(s.headTop, s.headBottom, 0.2f), s.tube * 0.9f, c);
    tube(f, "down_tube", lerp(s.headTop, s.headBottom, 0.85f), bb + Vec3(0, 0.02f, 0.02f), s.tube, c);
    tube(f, "seat_tube", bb, s.seatCluster + Vec3(0, 0.02f, 0), s.tube * 0.9f, c);
    VisualPart::add(rt, f, "shell", MeshShape::Cylinder, Vec3(0.08f, s.tube * 1.1f, s.tube * 1.1f), c, bb);
    if (s.saddle.y > 0.0f) {
      tube(f, "seat_post", s.seatCluster, s.saddle, 0.028f, kDark);
      const bool wide = s.name == "bmx";
      // The capsule's long side, 0.27, is its Y. kAlongZ lays it fore and aft, and the -4 degrees
      // about the same axis leave 86, which tips the nose up a little.
      VisualPart::add(rt, f, "seat", MeshShape::Capsule, Vec3(wide ? 0.15f : 0.13f, 0.27f, wide ? 0.07f : 0.05f),
                      d.accentColor, s.saddle + Vec3(0, 0.02f, 0), kAlongZ * math::angleAxis(-4.0f, Vec3(1, 0, 0)));
    }
    if (s.rearShock) {
      const Vec3 top = lerp(s.seatCluster, s.headTop, 0.3f) - Vec3(0, 0.04f, 0);
      const Vec3 low = lerp(bb, s.seatCluster, 0.3f) + Vec3(0, 0, 0.04f);
      tube(f, "shock", top, low, 0.03f, kSilver);
      tube(f, "shock_spring", lerp(top, low, 0.2f), lerp(top, low, 0.75f), 0.055f, d.accentColor);
    }
    if (s.bashGuard)
      VisualPart::add(rt, f, "bash_guard", MeshShape::Cylinder, Vec3(0.008f, 0.24f, 0.24f), kDark, bb + side(0.1f));

    // Stays and chain run to the rear hub wherever the suspension has it.
    Transform& rear = *parts.rearWheel;
    // 1 cm outside the hub on either side, so wider hubs spread the stays: 0.06 for a 0.1 hub,
    // 0.14 for the fat bike's 0.26.
    const float hubX = 0.5f * s.hubWidth + 0.01f;
    for (float x : {-1.0f, 1.0f}) {
      link(links, f, x < 0 ? "chain_stay_left" : "chain_stay_right", rear, bb + Vec3(x * 0.035f, 0, -0.03f),
           side(x * hubX), s.stay, c);
      link(links, f, x < 0 ? "seat_stay_left" : "seat_stay_right", rear,
           s.seatCluster + Vec3(x * 0.025f, -0.03f, -0.01f), side(x * hubX), s.stay * 0.85f, c);
    }
    // Same side offset as the chainring in addCrank. The runs start 0.1 above and below the
    // crank's centre and end 0.045 above and below the hub's, close to the radii of the chainring
    // teeth and the cog.
    const float chainX = 0.07f;
    link(links, f, "chain_top", rear, bb + Vec3(chainX, 0.1f, 0), Vec3(chainX, 0.045f, 0), 0.01f, kDark);
    link(links, f, "chain_bottom", rear, bb + Vec3(chainX, -0.1f, 0), Vec3(chainX, -0.045f, 0), 0.01f, kDark);
  }

  void bars(Transform& f, const Vec3& clamp) {
    const Color barColor = s.name == "bmx" ? kSilver : kDark;
    const float w = 0.5f * s.barWidth;
    // The right grip's centre; most bar shapes below move it onto their own tubes, and the last
    // loop mirrors it for the left. The 0.06 is half a grip's length, so on a straight 0.7 bar the
    // centre is at 0.29 and the grip ends with the bar at 0.35.
    Vec3 grip(w - 0.06f, clamp.y + s.barRise, clamp.z);
    switch (s.bars) {
      case Style::Bars::Flat:
        tube(f, "bar", clamp - side(w), clamp + side(w), 0.03f, barColor);
        break;
      case Style::Bars::Riser:
        tube(f, "bar", clamp - side(0.1f), clamp + side(0.1f), 0.032f, barColor);
        // The bar climbs out to 0.2, then w - 0.2 more brings it to half of barWidth, so a style
        // using this shape needs a barWidth above 0.4 or the ends would fold back inward.
        for (float x : {-1.0f, 1.0f}) {
          const Vec3 bend = clamp + Vec3(x * 0.2f, s.barRise, -0.015f);
          tube(f, "bar_rise", clamp + side(x * 0.1f), bend, 0.03f, barColor);
          tube(f, "bar_end", bend, bend + side(x * (w - 0.2f)), 0.03f, barColor);
        }
        grip.z = clamp.z - 0.015f;
        break;
      case Style::Bars::Bmx:
        for (float x : {-1.0f, 1.0f}) {
          const Vec3 top = clamp + Vec3(x * 0.2f, s.barRise, -0.04f);
          tube(f, "bar_upright", clamp + side(x * 0.09f), top, 0.028f, barColor);
          tube(f, "bar_end", top, top + Vec3(x * (w - 0.2f), 0.0f, -0.02f), 0.028f, barColor);
        }
        tube(f, "bar", clamp - side(0.09f), clamp + side(0.09f), 0.03f, barColor);
        tube(f, "bar_brace", clamp + Vec3(-0.15f, 0.6f * s.barRise, -0.03f), clamp + Vec3(0.15f, 0.6f * s.barRise, -0.03f),
             0.022f, barColor);
        grip = Vec3(w - 0.06f, clamp.y + s.barRise, clamp.z - 0.055f);
        break;
      case Style::Bars::Drop:
        tube(f, "bar", clamp - side(w), clamp + side(w), 0.028f, kSilver);
        for (float x : {-1.0f, 1.0f}) {
          const Vec3 corner = clamp + side(x * w);
          const Vec3 hood = corner + Vec3(0, 0.01f, 0.08f);
          tube(f, "bar_reach", corner, hood, 0.026f, kSilver);
          tube(f, "bar_drop", hood, hood + Vec3(0, -0.12f, -0.01f), 0.026f, kSilver);
          tube(f, "bar_hook", hood + Vec3(0, -0.12f, -0.01f), hood + Vec3(0, -0.13f, -0.1f), 0.026f, kSilver);
          VisualPart::add(rt, f, "hood", MeshShape::Capsule, Vec3(0.03f, 0.07f, 0.035f), d.accentColor,
                          hood + Vec3(0, 0.02f, 0), kAlongZ);
        }
        grip = Vec3(w, clamp.y + 0.01f, clamp.z + 0.02f);  // on the tops, where the rider's reach is
        break;
      case Style::Bars::Aero:
        tube(f, "bar", clamp - side(w), clamp + side(w), 0.03f, kCarbon);
        for (float x : {-1.0f, 1.0f}) {
          tube(f, "aero_extension", clamp + Vec3(x * 0.06f, 0.04f, -0.02f), clamp + Vec3(x * 0.06f, 0.05f, 0.3f), 0.022f,
               kSilver);
          VisualPart::add(rt, f, "arm_pad", MeshShape::Box, Vec3(0.07f, 0.02f, 0.1f), d.accentColor,
                          clamp + Vec3(x * 0.08f, 0.065f, 0.02f));
        }
        grip = Vec3(w - 0.01f, clamp.y + 0.02f, clamp.z + 0.02f);  // the base bar, sitting up
        break;
    }
    // BikeBuilder looks these two names up in the fork for the rider's rig, so both markers are
    // made for every bar shape; drop and aero bars just go without the rubber.
    for (int i = 0; i < 2; ++i) {
      const float x = i == 0 ? -1.0f : 1.0f;
      Transform& g = rt.CreateObject(i == 0 ? "grip_left" : "grip_right", &f).transform();
      g.setLocalPosition(Vec3(x * grip.x, grip.y, grip.z));
      if (s.bars != Style::Bars::Drop && s.bars != Style::Bars::Aero)
        tube(f, "grip", Vec3(x * (grip.x - 0.06f), grip.y, grip.z), Vec3(x * (grip.x + 0.06f), grip.y, grip.z), 0.036f,
             d.accentColor);
    }
  }

  void fork(Transform& root, BikeParts& parts) {
    GameObject& fork = rt.CreateObject("fork", &root);
    Transform& f = fork.transform();
    // The fork's origin is the top of the head tube, so steering turns it about that point, and
    // points of the bike's frame have headTop taken off before use in here.
    f.setLocalPosition(s.headTop);
    auto& links = fork.AddComponent<WheelLinks>();
    const Vec3 hubLow = Vec3(0.0f, kHubLow, kWheelOffset) - s.headTop;
    const Vec3 hubRest = kFrontHubAtRest - s.headTop;
    Transform& wheelT = wheel(f, "wheel_front", hubLow, s.front, false);
    parts.frontWheel = &wheelT;
    const Vec3 crown = s.headBottom - s.headTop - Vec3(0, 0.03f, 0);
    const float x = s.forkSpread;
    const Color legs = s.fork == Style::Fork::Rigid ? d.frameColor : kSilver;
    VisualPart::add(rt, f, "crown", MeshShape::Box, Vec3(2 * x + 0.05f, 0.04f, 0.06f),
                    s.fork == Style::Fork::Rigid ? d.frameColor : d.accentColor, crown);
    if (s.fork == Style::Fork::DualCrown)
      VisualPart::add(rt, f, "upper_crown", MeshShape::Box, Vec3(2 * x + 0.05f, 0.035f, 0.05f), d.accentColor,
                      Vec3(0, 0.01f, 0.0f));
    for (float sx : {-1.0f, 1.0f}) {
      const Vec3 top = (s.fork == Style::Fork::DualCrown ? Vec3(0, 0.01f, 0) : crown) + side(sx * x);
      if (s.fork == Style::Fork::Rigid) {
        link(links, f, "fork_leg", wheelT, top, side(sx * x), 0.032f, legs);
      } else {
        // The stanchion is fixed, while the lower keeps its 0.36 length and rides on the hub. On
        // "mountain" the stanchion ends 0.575 below headTop and the lower reaches up to about 0.41
        // below it at full droop, so the two still overlap there.
        tube(f, "fork_stanchion", top, lerp(crown, hubRest, 0.75f) + side(sx * x), 0.036f, legs);
        link(links, f, "fork_lower", wheelT, top, side(sx * x), 0.05f, d.accentColor, 0.36f);
      }
    }
    const Vec3 clamp = s.stem;
    tube(f, "stem", Vec3(0, -0.01f, 0), clamp, 0.038f, kDark);
    tube(f, "steerer", Vec3(0, -0.02f, 0), Vec3(0, clamp.y + 0.01f, 0), 0.036f, kDark);
    bars(f, clamp);
    parts.fork = &f;
  }
};

}  // namespace

// The crank's origin is the bottom bracket, with the right arm down and the left up, so turning
// this one object carries both pedals round half a turn apart.
void BikeVisuals::addCrank(Runtime& rt, Transform& root, const BikeDesign& design, BikeParts& parts) {
  const Style& s = Style::named(design.style);
  GameObject& crank = rt.CreateObject("bicycle_pedals", &root);
  Transform& c = crank.transform();
  c.setLocalPosition(kBottomBracket);
  VisualPart::add(rt, c, "chainring", MeshShape::Cylinder, Vec3(0.005f, 0.17f, 0.17f), kDark, side(0.07f));
  VisualPart::add(rt, c, "chainring_teeth", MeshShape::Torus, Vec3(0.008f, 0.205f, 0.205f), kSilver, side(0.07f));
  VisualPart::add(rt, c, "spindle", MeshShape::Cylinder, Vec3(0.17f, 0.03f, 0.03f), kSilver);
  VisualPart::tube(rt, c, "arm_right", side(0.085f), Vec3(0.085f, -kCrankArm, 0), 0.028f, kSilver);
  VisualPart::tube(rt, c, "arm_left", side(-0.085f), Vec3(-0.085f, kCrankArm, 0), 0.028f, kSilver);
  const bool flat = s.bars != Style::Bars::Drop && s.bars != Style::Bars::Aero;
  const Vec3 pedal = flat ? Vec3(0.1f, 0.022f, 0.1f) : Vec3(0.075f, 0.02f, 0.08f);
  const Color pedalColor = flat ? design.accentColor : kDark;
  parts.pedalLeft = &VisualPart::add(rt, c, "pedal_left", MeshShape::Box, pedal, pedalColor,
                                     Vec3(-kPedalOut, kCrankArm, 0)).transform();
  parts.pedalRight = &VisualPart::add(rt, c, "pedal_right", MeshShape::Box, pedal, pedalColor,
                                      Vec3(kPedalOut, -kCrankArm, 0)).transform();
  parts.crank = &crank;
}

void BikeVisuals::addFrameAndWheels(Runtime& rt, Transform& root, const BikeDesign& design, BikeParts& parts) {
  Builder b{rt, design, Style::named(design.style)};
  // The frame's tubes come last, once the rear wheel its stays link to is there.
  GameObject& frame = rt.CreateObject("frame", &root);
  // The empty frame object is already made, which keeps it ahead of fork and rear wheel among the
  // children although it is filled last.
  b.fork(root, parts);
  parts.rearWheel = &b.wheel(root, "wheel_rear", Vec3(0.0f, kHubLow, -kWheelOffset), b.s.rear, true);
  b.frame(frame, parts);
}

void BikeVisuals::settleWheels(const BikeParts& parts) {
  // The front wheel is the fork's child, so its place is taken relative to the fork, which fits
  // only while the fork is not turned. On "mountain" the height is 0.34 - 1.04, or 0.70 below the
  // fork's origin.
  if (parts.frontWheel && parts.fork)
    parts.frontWheel->setLocalPosition(kFrontHubAtRest - parts.fork->localPosition());
  if (parts.rearWheel) parts.rearWheel->setLocalPosition(kRearHubAtRest);
}

}  // namespace crank
