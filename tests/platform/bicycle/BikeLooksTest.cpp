/*
 * Builds bikes in different styles and checks what must hold for their looks: the rider reaches
 * grips and pedals, the physics shape stays the same, and the drawn links follow the suspension.
 * Two tests loop over BikeStyle::all(), so a new style is covered without a change here. The
 * physics test compares each style with one bike of the default design.
 */
#include <gtest/gtest.h>

#include <set>

#include "BikeRide.h"
#include "platform/bicycle/BikeGeometry.h"
#include "platform/bicycle/BikeStyle.h"
#include "platform/bicycle/RiderRig.h"
#include "platform/bicycle/WheelLinks.h"
#include "platform/physics/BoxCollider.h"
#include "platform/render/MeshRenderer.h"

namespace crank::test {
namespace {

BikeDesign styled(const std::string& style) {
  BikeDesign d;
  d.style = style;
  return d;
}

TEST(BikeLooks, EveryStyleKeepsTheRidersHandsOnTheGripsAndFeetOnThePedals) {
  for (const BikeStyle& style : BikeStyle::all()) {
    BikeRide r(styled(style.name));
    RiderRig& rig = *r.bike.rig;
    r.hub->Horizontal = 1.0f;  // bar turned and rider leaning
    const Transform* grips[2] = {r.bike.fork->find("grip_left"), r.bike.fork->find("grip_right")};
    const Transform* pedals[2] = {r.bike.pedalLeft, r.bike.pedalRight};
    for (int step = 0; step < 4; ++step) {
      // Quarter turns from 0 to 270 degrees take the pedals round the whole circle, and the three
      // frames after each let the rig follow. Hands and feet must then be within 2 cm of their
      // targets.
      r.bike.crank->transform().setLocalRotation(math::angleAxis(90.0f * step, Vec3(1, 0, 0)));
      r.world.frames(3);
      for (int side = 0; side < 2; ++side) {
        EXPECT_LT(glm::distance(rig.handWorld(side), grips[side]->position()), 0.02f) << style.name;
        EXPECT_LT(glm::distance(rig.footWorld(side), pedals[side]->position()), 0.02f) << style.name;
      }
    }
  }
}

// What the physics sees of a bike: its body, colliders and centre of mass.
struct PhysicsShape {
  float mass;
  Vec3 inertia, com;
  std::vector<std::pair<Vec3, Vec3>> boxes;
  int rigidbodies = 0, colliders = 0;
};

PhysicsShape physicsOf(const BikeParts& bike) {
  PhysicsShape p{bike.body->mass, bike.body->inertiaTensor(), bike.centreOfMass->localPosition(), {}};
  for (BoxCollider* b : bike.root->GetComponents<BoxCollider>()) p.boxes.push_back({b->center, b->size});
  p.rigidbodies = static_cast<int>(bike.root->GetComponentsInChildren<Rigidbody>(true).size());
  // Counted over the children too, while the boxes above come from the root alone, so a collider
  // added to a drawn part shows up in this number.
  p.colliders = static_cast<int>(bike.root->GetComponentsInChildren<Collider>(true).size());
  return p;
}

TEST(BikeLooks, StylesDifferInLooksOnlyNeverInWhatThePhysicsSees) {
  BikeRide plain;
  const PhysicsShape base = physicsOf(plain.bike);
  EXPECT_EQ(base.rigidbodies, 1);
  EXPECT_EQ(base.colliders, 2) << "the frame and rider boxes, nothing on the drawn parts";
  std::set<std::pair<float, float>> silhouettes;
  for (const BikeStyle& style : BikeStyle::all()) {
    BikeRide r(styled(style.name));
    const PhysicsShape p = physicsOf(r.bike);
    // Exact equality is meant: even a small change in mass or shape would make one style ride
    // differently from another.
    EXPECT_EQ(p.mass, base.mass) << style.name;
    EXPECT_EQ(p.inertia, base.inertia) << style.name;
    EXPECT_EQ(p.com, base.com) << style.name;
    EXPECT_EQ(p.boxes, base.boxes) << style.name;
    EXPECT_EQ(p.colliders, base.colliders) << style.name;
    // Tyre width and saddle height tell the styles apart at a glance.
    const MeshRenderer* tyre = r.bike.rearWheel->gameObject().GetComponent<MeshRenderer>();
    ASSERT_NE(tyre, nullptr);
    EXPECT_EQ(tyre->shape, MeshShape::Torus);
    EXPECT_FLOAT_EQ(tyre->size.y, 2 * bike_geometry::kWheelRadius) << "tyres touch the ground the wheel rides on";
    // The set drops equal pairs, so fewer entries than styles means that two share both tyre width
    // and saddle height.
    silhouettes.insert({tyre->size.x, style.saddle.y + style.headTop.y + style.tube});
  }
  EXPECT_EQ(silhouettes.size(), BikeStyle::all().size()) << "two styles look alike";
  // An unknown name falls back to a real style, so a caller still gets a bike it can build.
  EXPECT_EQ(BikeStyle::named("no such style").name, "mountain");
}

TEST(BikeLooks, StaysForkLegsAndChainFollowTheSuspension) {
  BikeRide r(styled("downhill"));
  r.ride(1.0f, 1.0);  // the wheels were built hanging; on the ground they tuck in
  int links = 0;
  for (WheelLinks* w : r.bike.root->GetComponentsInChildren<WheelLinks>())
    for (const WheelLinks::Link& l : w->links) {
      ++links;
      // The part's lower end sits on the hub, wherever the wheel is now.
      const Transform& t = l.part->transform();
      // Goes from the part's centre down its own y axis by half its length. Both sides are local
      // positions, so the comparison relies on the part and the wheel sharing a parent.
      const Vec3 end = t.localPosition() - t.localRotation() * Vec3(0, 0.5f * l.part->size.y, 0);
      EXPECT_LT(glm::distance(end, l.wheel->localPosition() + l.atHub), 1e-3f) << t.gameObject().name();
    }
  // Keeps the loop from passing on a bike that has no links at all.
  EXPECT_GE(links, 8) << "stays, chain and fork lowers";
}

}  // namespace
}  // namespace crank::test
