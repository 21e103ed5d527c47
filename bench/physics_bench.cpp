// One physics step of the test track with a bike on it, with and without 50 loose props:
// through the game's physics layer and bicycle kit (a runtime frame of exactly one fixed step:
// the bike model, the rider rig, the layer's syncing and callbacks), and in a bare Bullet world
// holding the same bodies in the same places. Two bare bikes: a body floating where the kit's
// bike rides (the same pairs, no wheel work at all), and the same body on Bullet's own ray-cast
// vehicle with the kit's two wheels (the same work done the way plain Bullet does it).
// BM_KitOverBareBullet runs kit and bare side by side and reports their ratios.

#include <benchmark/benchmark.h>
#include <btBulletDynamicsCommon.h>

#include <chrono>
#include <memory>
#include <vector>

#include "platform/bicycle/BikeBuilder.h"
#include "platform/bicycle/TestTrack.h"
#include "platform/bicycle/controlHub.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Log.h"
#include "platform/engine/Runtime.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/Rigidbody.h"

namespace {

using crank::Vec3;
constexpr float kStep = 0.02f;
constexpr float kPropSize = 0.6f;
constexpr float kPropMass = 20.0f;
constexpr int kSettleSteps = 150;  // props come to rest and fall asleep

Vec3 propPlace(int i) {
  return Vec3(-16.0f + 1.5f * static_cast<float>(i % 5), kPropSize / 2,
              -10.0f + 1.5f * static_cast<float>(i / 5));
}

// ---- through the kit ---------------------------------------------------------------------

struct KitWorld {
  std::unique_ptr<crank::Runtime> rt;
  explicit KitWorld(int props) {
    crank::Log::setStderrEnabled(false);
    rt = std::make_unique<crank::Runtime>();
    rt->scenes().registerScene("bench", 0, [props](crank::Runtime& r) {
      crank::TestTrack::build(r);
      r.CreateObject("gameScenario").AddComponent<crank::controlHub>();
      crank::BikeBuilder::build(r, crank::BikeDesign{});
      for (int i = 0; i < props; ++i) {
        auto& o = r.CreateObject("prop");
        o.transform().setPosition(propPlace(i));
        o.AddComponent<crank::BoxCollider>().size = Vec3(kPropSize);
        o.AddComponent<crank::Rigidbody>().mass = kPropMass;
      }
    });
    rt->scenes().buildNow(*rt, "bench");
    for (int i = 0; i < kSettleSteps; ++i) step();
  }
  void step() { rt->step(kStep); }  // at this delta every frame runs one physics step
};

// ---- bare Bullet -------------------------------------------------------------------------

struct BareWorld {
  btDefaultCollisionConfiguration config;
  btCollisionDispatcher dispatcher{&config};
  btDbvtBroadphase broadphase;
  btSequentialImpulseConstraintSolver solver;
  btDiscreteDynamicsWorld world{&dispatcher, &broadphase, &solver, &config};
  std::vector<std::unique_ptr<btCollisionShape>> shapes;
  std::vector<std::unique_ptr<btRigidBody>> statics;
  std::vector<std::unique_ptr<btRigidBody>> bodies;
  std::unique_ptr<btCompoundShape> bikeShape;

  // Static pieces as plain Bullet has them: bodies of no mass (the vehicle's wheel rays only
  // stand on bodies), put to sleep by the world when added.
  void addStatic(btCollisionShape* shape, const btVector3& at) {
    btRigidBody::btRigidBodyConstructionInfo info(0.0f, nullptr, shape);
    auto o = std::make_unique<btRigidBody>(info);
    o->setWorldTransform(btTransform(btQuaternion::getIdentity(), at));
    world.addRigidBody(o.get());
    statics.push_back(std::move(o));
  }
  void slab(float x0, float x1, float z0, float z1, float top, float thick) {
    shapes.push_back(std::make_unique<btBoxShape>(btVector3(x1 - x0, thick, z1 - z0) * 0.5f));
    addStatic(shapes.back().get(), btVector3((x0 + x1) / 2, top - thick / 2, (z0 + z1) / 2));
  }
  btRigidBody& addBody(btCollisionShape* shape, float mass, const btVector3& inertia,
                       const btVector3& at) {
    btRigidBody::btRigidBodyConstructionInfo info(mass, nullptr, shape, inertia);
    auto b = std::make_unique<btRigidBody>(info);
    b->setWorldTransform(btTransform(btQuaternion::getIdentity(), at));
    world.addRigidBody(b.get());
    bodies.push_back(std::move(b));
    return *bodies.back();
  }

  std::unique_ptr<btDefaultVehicleRaycaster> raycaster;
  std::unique_ptr<btRaycastVehicle> vehicle;

  explicit BareWorld(int props, bool withWheels) {
    using T = crank::TestTrack;
    world.setGravity(btVector3(0, -9.81f, 0));
    const float lane = T::kLaneHalfWidth, side = T::kGroundHalfWidth;
    slab(-side, -lane, T::kGroundStart, T::kGroundEnd, 0, T::kPitDepth);
    slab(lane, side, T::kGroundStart, T::kGroundEnd, 0, T::kPitDepth);
    slab(-lane, lane, T::kGroundStart, T::kRampEnd, 0, T::kPitDepth);
    slab(-lane, lane, T::kGapEnd, T::kGroundEnd, 0, T::kPitDepth);
    slab(-lane, lane, T::kRampEnd, T::kGapEnd, -T::kPitDepth, 1.0f);
    const btVector3 h(T::kRampWidth / 2, T::kRampHeight / 2, (T::kRampEnd - T::kRampStart) / 2);
    auto hull = std::make_unique<btConvexHullShape>();
    for (const btVector3& v : {btVector3(-h.x(), -h.y(), -h.z()), btVector3(h.x(), -h.y(), -h.z()),
                               btVector3(-h.x(), -h.y(), h.z()), btVector3(h.x(), -h.y(), h.z()),
                               btVector3(-h.x(), h.y(), h.z()), btVector3(h.x(), h.y(), h.z())})
      hull->addPoint(v, false);
    hull->recalcLocalAabb();
    shapes.push_back(std::move(hull));
    addStatic(shapes.back().get(), btVector3(0, h.y(), (T::kRampStart + T::kRampEnd) / 2));
    shapes.push_back(std::make_unique<btBoxShape>(btVector3(lane, T::kWallHeight / 2, 0.5f)));
    addStatic(shapes.back().get(), btVector3(0, T::kWallHeight / 2, T::kWallZ + 0.5f));

    // The bike's two boxes, about its centre of mass, floating where the kit's bike rides.
    const btVector3 com(0, 0.62f, -0.05f);
    bikeShape = std::make_unique<btCompoundShape>();
    shapes.push_back(std::make_unique<btBoxShape>(btVector3(0.15f, 0.275f, 0.86f)));
    bikeShape->addChildShape(btTransform(btQuaternion::getIdentity(), btVector3(0, 0.72f, 0) - com),
                             shapes.back().get());
    shapes.push_back(std::make_unique<btBoxShape>(btVector3(0.225f, 0.35f, 0.3f)));
    bikeShape->addChildShape(btTransform(btQuaternion::getIdentity(), btVector3(0, 1.35f, -0.12f) - com),
                             shapes.back().get());
    btRigidBody& bike = addBody(bikeShape.get(), 250.0f, btVector3(250, 150, 50), com);
    bike.setActivationState(DISABLE_DEACTIVATION);
    if (withWheels) {
      // Two wheels in line have nothing to stop a roll: hold the roll as the kit's balance does.
      bike.setAngularFactor(btVector3(1, 1, 0));
      btRaycastVehicle::btVehicleTuning tuning;
      tuning.m_suspensionStiffness = 17500.0f / 125.0f;
      tuning.m_suspensionDamping = 2200.0f / 125.0f;
      tuning.m_suspensionCompression = 2200.0f / 125.0f;
      raycaster = std::make_unique<btDefaultVehicleRaycaster>(&world);
      vehicle = std::make_unique<btRaycastVehicle>(tuning, &bike, raycaster.get());
      vehicle->setCoordinateSystem(0, 1, 2);
      for (float z : {0.55f, -0.55f})
        vehicle->addWheel(btVector3(0, 0.52f, z) - com, btVector3(0, -1, 0), btVector3(-1, 0, 0),
                          0.25f, 0.34f, tuning, z > 0);
      world.addAction(vehicle.get());
    } else {
      bike.setFlags(bike.getFlags() | BT_DISABLE_WORLD_GRAVITY);
      bike.setGravity(btVector3(0, 0, 0));
    }

    shapes.push_back(std::make_unique<btBoxShape>(btVector3(kPropSize, kPropSize, kPropSize) * 0.5f));
    btVector3 inertia;
    shapes.back()->calculateLocalInertia(kPropMass, inertia);
    for (int i = 0; i < props; ++i) {
      const Vec3 p = propPlace(i);
      addBody(shapes.back().get(), kPropMass, inertia, btVector3(p.x, p.y, p.z));
    }
    for (int i = 0; i < kSettleSteps; ++i) step();
  }
  ~BareWorld() {
    if (vehicle) world.removeAction(vehicle.get());
    for (auto& b : bodies) world.removeRigidBody(b.get());
    for (auto& o : statics) world.removeRigidBody(o.get());
  }
  void step() { world.stepSimulation(kStep, 1, kStep); }
};

void BM_BareBulletStep(benchmark::State& state) {
  BareWorld w(static_cast<int>(state.range(0)), false);
  for (auto _ : state) w.step();
}
void BM_BareBulletVehicleStep(benchmark::State& state) {
  BareWorld w(static_cast<int>(state.range(0)), true);
  for (auto _ : state) w.step();
}
void BM_KitStep(benchmark::State& state) {
  KitWorld w(static_cast<int>(state.range(0)));
  for (auto _ : state) w.step();
}
BENCHMARK(BM_BareBulletStep)->Arg(0)->Arg(50)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_BareBulletVehicleStep)->Arg(0)->Arg(50)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_KitStep)->Arg(0)->Arg(50)->Unit(benchmark::kMicrosecond);

// The worlds stepped in turn, so that they share the machine's state.
void BM_KitOverBareBullet(benchmark::State& state) {
  const int props = static_cast<int>(state.range(0));
  BareWorld bare(props, false);
  BareWorld wheeled(props, true);
  KitWorld kit(props);
  using Clock = std::chrono::steady_clock;
  double bareSeconds = 0.0, wheeledSeconds = 0.0, kitSeconds = 0.0;
  for (auto _ : state) {
    const auto t0 = Clock::now();
    bare.step();
    const auto t1 = Clock::now();
    wheeled.step();
    const auto t2 = Clock::now();
    kit.step();
    const auto t3 = Clock::now();
    bareSeconds += std::chrono::duration<double>(t1 - t0).count();
    wheeledSeconds += std::chrono::duration<double>(t2 - t1).count();
    kitSeconds += std::chrono::duration<double>(t3 - t2).count();
  }
  const double n = static_cast<double>(state.iterations());
  state.counters["bare_us"] = bareSeconds / n * 1e6;
  state.counters["vehicle_us"] = wheeledSeconds / n * 1e6;
  state.counters["kit_us"] = kitSeconds / n * 1e6;
  state.counters["kit_over_bare"] = kitSeconds / bareSeconds;
  state.counters["kit_over_vehicle"] = kitSeconds / wheeledSeconds;
}
BENCHMARK(BM_KitOverBareBullet)->Arg(0)->Arg(50)->Unit(benchmark::kMicrosecond);

}  // namespace
