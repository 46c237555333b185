// The physics layer's costs: a 0.02 s step of 1,000 upright soldiers walking on a 257 × 257 height
// field, the same step with the 85 m sensor spheres of 200 of them switched on for it (the game's
// soldiers carry theirs above the shoulders and pulse them) or with 12 m sensor boxes, and 10,000 rays, once each and each
// asked four times in a step as the brains ask their sight lines; each beside the same work done on
// Bullet alone, so that the layer's own share shows. Each case reports its peak memory and what came
// of it: the metres a soldier walked and how many still stand on the ground, what a sensor touched
// per pulse, the share of rays that hit.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <memory>
#include <random>
#include <vector>

#include <btBulletDynamicsCommon.h>
#include <BulletCollision/CollisionShapes/btHeightfieldTerrainShape.h>
#include <BulletCollision/NarrowPhaseCollision/btRaycastCallback.h>

#include "platform/BoxCollider.h"
#include "platform/BulletMath.h"
#include "platform/CapsuleCollider.h"
#include "platform/Collider.h"
#include "platform/Component.h"
#include "platform/Object.h"
#include "platform/Physics.h"
#include "platform/PhysicsWorld.h"
#include "platform/Rigidbody.h"
#include "platform/SphereCollider.h"
#include "platform/Terrain.h"
#include "platform/TerrainCollider.h"
#include "platform/TerrainData.h"
#include "platform/World.h"

#include "PeakMemory.h"

namespace {

constexpr int FieldResolution = 257;
constexpr float FieldSpacing = 2.f;                  // 512 m across
constexpr float FieldSize = FieldSpacing * (FieldResolution - 1);
constexpr int Soldiers = 1000;
constexpr int SensorEvery = 5;                       // every fifth soldier's sensor pulses
constexpr int Sensors = Soldiers / SensorEvery;
constexpr float SensorRadius = 85.f;
constexpr float SensorHeight = 1.5f;                 // over the soldier's feet
const Vector3 BoxSensorSize{12.f, 6.f, 12.f};         // a vehicle's sensor box, down to the ground
constexpr int Rays = 10'000;
constexpr float Step = 0.02f;

// Rolling ground, 0 to 12 m high.
std::vector<float> Heights() {
    std::vector<float> h(FieldResolution * FieldResolution);
    for (int z = 0; z < FieldResolution; ++z)
        for (int x = 0; x < FieldResolution; ++x)
            h[z * FieldResolution + x] = 6.f + 3.f * std::sin(x * 0.07f) + 3.f * std::cos(z * 0.05f);
    return h;
}

float HeightAt(const std::vector<float>& h, float x, float z) {   // near enough for placing things
    const int ix = std::clamp(static_cast<int>(x / FieldSpacing + 0.5f), 0, FieldResolution - 1);
    const int iz = std::clamp(static_cast<int>(z / FieldSpacing + 0.5f), 0, FieldResolution - 1);
    return h[iz * FieldResolution + ix];
}

std::unique_ptr<btHeightfieldTerrainShape> FieldShape(const std::vector<float>& h) {
    auto shape = std::make_unique<btHeightfieldTerrainShape>(FieldResolution, FieldResolution, h.data(), 0.f, 12.f, 1, false);
    shape->setLocalScaling(btVector3(FieldSpacing, 1.f, FieldSpacing));
    shape->buildAccelerator();
    return shape;
}

// The height field plugged into the engine as a terrain collider does: its corner at the origin.
class BenchField : public Collider {
public:
    std::vector<float> Data = Heights();

protected:
    MadeShape MakeShape(const Vector3&) override {
        return {FieldShape(Data), Vector3(FieldSize * 0.5f, 6.f, FieldSize * 0.5f)};
    }
};

// Where the soldiers stand and which way they walk: a 32 × 32 block in the middle, 6 m apart.
struct Post {
    Vector3 At;
    Vector3 Walk;
};

std::vector<Post> Posts(const std::vector<float>& h) {
    std::vector<Post> posts;
    std::mt19937 rng(7);
    std::uniform_real_distribution<float> turn(0.f, 6.2831853f);
    for (int i = 0; i < Soldiers; ++i) {
        const float x = 160.f + 6.f * (i % 32), z = 160.f + 6.f * (i / 32);
        const float a = turn(rng);
        posts.push_back({{x, HeightAt(h, x, z) + 0.2f, z}, {1.5f * std::sin(a), 0.f, 1.5f * std::cos(a)}});
    }
    return posts;
}

// Rays down onto the ground and across the crowd at chest height.
std::vector<std::pair<Vector3, Vector3>> RayList(const std::vector<float>& h) {
    std::vector<std::pair<Vector3, Vector3>> rays;
    std::mt19937 rng(11);
    std::uniform_real_distribution<float> u(150.f, 360.f), turn(0.f, 6.2831853f);
    for (int i = 0; i < Rays; ++i) {
        const float x = u(rng), z = u(rng);
        if (i % 2) rays.push_back({{x, 40.f, z}, {0.f, -1.f, 0.f}});
        else {
            const float a = turn(rng);
            rays.push_back({{x, HeightAt(h, x, z) + 1.4f, z}, {std::sin(a), 0.f, std::cos(a)}});
        }
    }
    return rays;
}

// --- the engine -------------------------------------------------------------------------------

// The same ground as the game's terrain collider over terrain data: the sensors' way against it.
void AddTerrain(World& w, const std::vector<float>& h) {
    auto data = std::make_shared<TerrainData>(
        TerrainData::Settings{.HeightmapResolution = FieldResolution, .Size = {FieldSize, 12.f, FieldSize}});
    HeightBlock block(FieldResolution, FieldResolution);
    for (int z = 0; z < FieldResolution; ++z)
        for (int x = 0; x < FieldResolution; ++x) block(z, x) = h[z * FieldResolution + x] / 12.f;
    data->SetHeights(block);
    Object& ground = w.CreateObject("Ground");
    ground.AddComponent<Terrain>()->SetData(data);
    ground.AddComponent<TerrainCollider>();
}

// Counts what its sensor starts touching: each pulse's touches, as a soldier's sensor hears them.
class TouchCount : public Component {
public:
    long Touches = 0;
    void OnTriggerEnter(Collider&) override { ++Touches; }
};

// What a run of steps came to: the metres a soldier walked a step on average (over the ground, from
// where he stood when it began; 0.03 at his 1.5 m/s) and how many stand on the ground at the end,
// none sunk into it.
struct Walked {
    std::vector<Vector3> From;

    explicit Walked(std::vector<Vector3> from) : From(std::move(from)) {}

    void Report(benchmark::State& state, const std::vector<Vector3>& to) const {
        const std::vector<float> h = Heights();
        double metres = 0.0;
        int standing = 0;
        for (std::size_t i = 0; i < to.size() && i < From.size(); ++i) {
            metres += glm::distance(Vector3(to[i].x, 0.f, to[i].z), Vector3(From[i].x, 0.f, From[i].z));
            standing += to[i].y > HeightAt(h, to[i].x, to[i].z) - 0.5f;
        }
        const double steps = static_cast<double>(std::max<int64_t>(1, state.iterations()));
        state.counters["walked_m_per_step"] = to.empty() ? 0.0 : metres / static_cast<double>(to.size()) / steps;
        state.counters["standing"] = standing;
    }
};

// A plain collider over the heights, as Bullet alone has it, or the game's terrain collider.
enum class Ground { Bare, Terrain };

struct EngineScene {
    World W;
    PhysicsWorld& Physics;
    std::vector<Rigidbody*> Bodies;
    std::vector<Vector3> Walks;
    std::vector<Collider*> SensorColliders;
    std::vector<TouchCount*> Counts;

    explicit EngineScene(Ground ground = Ground::Bare, bool boxSensors = false) : Physics(*W.GetSystem<PhysicsWorld>()) {
        const std::vector<float> heights = Heights();
        if (ground == Ground::Terrain) AddTerrain(W, heights);
        else W.CreateObject("Ground").AddComponent<BenchField>();
        for (const Post& p : Posts(heights)) {
            Object& o = W.CreateObject("Soldier");
            o.GetTransform().SetPosition(p.At);
            auto* c = o.AddComponent<CapsuleCollider>();
            c->Radius = 0.3f;
            c->Height = 1.8f;
            c->Center = {0.f, 0.9f, 0.f};
            auto* b = o.AddComponent<Rigidbody>();
            b->Mass = 80.f;
            b->Constraints = Freeze::RotationX | Freeze::RotationZ;     // upright
            Bodies.push_back(b);
            Walks.push_back(p.Walk);
        }
        for (int i = 0; i < Soldiers; i += SensorEvery) {
            Object& o = W.CreateObject("Sensor");
            o.GetTransform().SetParent(&Bodies[i]->GetObject(), false);
            o.GetTransform().SetLocalPosition({0.f, SensorHeight, 0.f});
            Collider* s = nullptr;
            if (boxSensors) {
                auto* box = o.AddComponent<BoxCollider>();
                box->Size = BoxSensorSize;
                s = box;
            } else {
                auto* sphere = o.AddComponent<SphereCollider>();
                sphere->Radius = SensorRadius;
                s = sphere;
            }
            s->IsTrigger = true;
            s->SetEnabled(false);
            SensorColliders.push_back(s);
            Counts.push_back(o.AddComponent<TouchCount>());
        }
        for (int i = 0; i < 100; ++i) StepOnce();      // everyone standing and walking
    }

    void Walk() {
        for (std::size_t i = 0; i < Bodies.size(); ++i) {
            Rigidbody& b = *Bodies[i];
            b.SetVelocity({Walks[i].x, b.Velocity().y, Walks[i].z});
        }
    }

    void StepOnce() {
        Walk();
        Physics.PhysicsStep(Step);
    }

    std::vector<Vector3> Feet() const {         // where each soldier stands
        std::vector<Vector3> at;
        for (const Rigidbody* b : Bodies) at.push_back(b->GetObject().GetTransform().Position());
        return at;
    }

    long Touches() const {
        long n = 0;
        for (const TouchCount* c : Counts) n += c->Touches;
        return n;
    }
};

void EngineStep(benchmark::State& state) {
    EngineScene scene;
    const Walked walked(scene.Feet());
    for (auto _ : state) scene.StepOnce();
    state.SetItemsProcessed(state.iterations() * Soldiers);
    walked.Report(state, scene.Feet());
    bench::ReportPeakMemory(state);
}
BENCHMARK(EngineStep)->Unit(benchmark::kMillisecond);

// On the plain collider, the case Bullet alone matches; on the terrain collider, the game's case;
// and with box sensors reaching down to the ground, as the vehicles' are, on the terrain.
void EngineStepWithSensorPulses(benchmark::State& state) {
    EngineScene scene(state.range(0) ? Ground::Terrain : Ground::Bare, state.range(1) != 0);
    for (auto _ : state) {
        for (Collider* s : scene.SensorColliders) s->SetEnabled(true);
        scene.StepOnce();
        for (Collider* s : scene.SensorColliders) s->SetEnabled(false);
    }
    state.SetItemsProcessed(state.iterations() * Sensors);
    state.counters["touches_per_sensor"] =
        static_cast<double>(scene.Touches()) / static_cast<double>(std::max<int64_t>(1, state.iterations() * Sensors));
    bench::ReportPeakMemory(state);
}
BENCHMARK(EngineStepWithSensorPulses)
    ->ArgNames({"terrain", "box"})
    ->Args({0, 0})
    ->Args({1, 0})
    ->Args({1, 1})
    ->Unit(benchmark::kMillisecond);

// Rays of one step: a step (untimed) between the passes, so that no pass meets the last one's answers.
void EngineRays(benchmark::State& state) {
    EngineScene scene;
    const auto rays = RayList(Heights());
    const int asks = static_cast<int>(state.range(0));
    long hits = 0;
    for (auto _ : state) {
        state.PauseTiming();
        scene.StepOnce();
        state.ResumeTiming();
        RaycastHit hit;
        for (const auto& [origin, direction] : rays)
            for (int k = 0; k < asks; ++k) hits += Physics::Raycast(origin, direction, hit, 200.f);
    }
    if (hits == 0) state.SkipWithError("no ray hit anything");
    state.SetItemsProcessed(state.iterations() * Rays * asks);
    state.counters["hit_share"] = static_cast<double>(hits) / static_cast<double>(std::max<int64_t>(1, state.iterations() * Rays * asks));
    bench::ReportPeakMemory(state);
}
BENCHMARK(EngineRays)->Arg(1)->Arg(4)->Unit(benchmark::kMillisecond);

// --- Bullet alone -----------------------------------------------------------------------------

// The same world built on Bullet directly, set up as the engine sets its bodies up.
struct BulletScene {
    std::vector<float> Data = Heights();
    btDefaultCollisionConfiguration Config;
    btCollisionDispatcher Dispatcher{&Config};
    btDbvtBroadphase Broadphase;
    btSequentialImpulseConstraintSolver Solver;
    btDiscreteDynamicsWorld Dynamics{&Dispatcher, &Broadphase, &Solver, &Config};
    std::unique_ptr<btHeightfieldTerrainShape> FieldShape = ::FieldShape(Data);
    btCollisionObject Ground;
    btCapsuleShape Capsule{0.3f, 1.2f};
    std::vector<std::unique_ptr<btRigidBody>> Bodies;
    std::vector<Vector3> Walks;
    btSphereShape SensorShape{SensorRadius};
    std::vector<std::unique_ptr<btCollisionObject>> SensorObjects;

    BulletScene() {
        Dynamics.setGravity(btVector3(0, -9.81f, 0));
        Ground.setCollisionShape(FieldShape.get());
        Ground.setWorldTransform(btTransform(btQuaternion::getIdentity(), btVector3(FieldSize * 0.5f, 6.f, FieldSize * 0.5f)));
        Ground.setCollisionFlags(btCollisionObject::CF_STATIC_OBJECT);
        Ground.setFriction(0.7746f);
        Dynamics.addCollisionObject(&Ground, btBroadphaseProxy::StaticFilter,
                                    btBroadphaseProxy::AllFilter ^ btBroadphaseProxy::StaticFilter);
        btVector3 inertia(0, 0, 0);
        Capsule.calculateLocalInertia(80.f, inertia);
        for (const Post& p : Posts(Data)) {
            btRigidBody::btRigidBodyConstructionInfo info(80.f, nullptr, &Capsule, inertia);
            info.m_friction = 0.7746f;
            info.m_linearSleepingThreshold = 0.1f;
            info.m_angularSleepingThreshold = 0.1f;
            info.m_startWorldTransform = btTransform(btQuaternion::getIdentity(), ToBullet(p.At + Vector3(0.f, 0.9f, 0.f)));
            auto body = std::make_unique<btRigidBody>(info);
            body->setAngularFactor(btVector3(0, 1, 0));
            body->setDamping(0.f, 0.0488f);
            body->setCcdMotionThreshold(0.3f);
            body->setCcdSweptSphereRadius(0.27f);
            Dynamics.addRigidBody(body.get());
            Bodies.push_back(std::move(body));
            Walks.push_back(p.Walk);
        }
        for (int i = 0; i < Sensors; ++i) {
            auto o = std::make_unique<btCollisionObject>();
            o->setCollisionShape(&SensorShape);
            SensorObjects.push_back(std::move(o));
        }
        for (int i = 0; i < 100; ++i) StepOnce();
    }

    ~BulletScene() {
        for (auto& b : Bodies) Dynamics.removeRigidBody(b.get());
        Dynamics.removeCollisionObject(&Ground);
    }

    void StepOnce() {
        for (std::size_t i = 0; i < Bodies.size(); ++i) {
            btRigidBody& b = *Bodies[i];
            b.setLinearVelocity(btVector3(Walks[i].x, b.getLinearVelocity().y(), Walks[i].z));
            b.activate(true);
        }
        Dynamics.stepSimulation(Step, 0, Step);
    }

    std::vector<Vector3> Feet() const {         // where each soldier stands: the capsule's centre is 0.9 m up
        std::vector<Vector3> at;
        for (const auto& b : Bodies) at.push_back(ToGlm(b->getWorldTransform().getOrigin()) - Vector3(0.f, 0.9f, 0.f));
        return at;
    }
};

// What the engine's sensors report: every body and the ground they touch, but never their own body.
// A pair's points come together, so each object touched counts once.
struct CountContacts : btCollisionWorld::ContactResultCallback {
    const btCollisionObject* Own;
    const btCollisionObject* Sensor;
    const btCollisionObject* Last = nullptr;
    int Count = 0;
    CountContacts(const btCollisionObject* own, const btCollisionObject* sensor) : Own(own), Sensor(sensor) {}
    bool needsCollision(btBroadphaseProxy* proxy) const override { return proxy->m_clientObject != Own; }
    btScalar addSingleResult(btManifoldPoint& cp, const btCollisionObjectWrapper* w0, int, int, const btCollisionObjectWrapper* w1,
                             int, int) override {
        if (cp.getDistance() > 0.f) return 0.f;
        const btCollisionObject* other = w0->getCollisionObject() == Sensor ? w1->getCollisionObject() : w0->getCollisionObject();
        Count += other != Last;
        Last = other;
        return 0.f;
    }
};

void BulletStep(benchmark::State& state) {
    BulletScene scene;
    const Walked walked(scene.Feet());
    for (auto _ : state) scene.StepOnce();
    state.SetItemsProcessed(state.iterations() * Soldiers);
    walked.Report(state, scene.Feet());
    bench::ReportPeakMemory(state);
}
BENCHMARK(BulletStep)->Unit(benchmark::kMillisecond);

void BulletStepWithSensorTests(benchmark::State& state) {
    BulletScene scene;
    long touches = 0;
    for (auto _ : state) {
        scene.StepOnce();
        for (int i = 0; i < Sensors; ++i) {
            btCollisionObject& sensor = *scene.SensorObjects[i];
            const btRigidBody& carrier = *scene.Bodies[i * SensorEvery];
            // The capsule's centre stands 0.9 m over the feet.
            sensor.setWorldTransform(btTransform(btQuaternion::getIdentity(),
                                                 carrier.getWorldTransform().getOrigin() + btVector3(0.f, SensorHeight - 0.9f, 0.f)));
            CountContacts count(&carrier, &sensor);
            scene.Dynamics.contactTest(&sensor, count);
            touches += count.Count;
        }
    }
    state.SetItemsProcessed(state.iterations() * Sensors);
    state.counters["touches_per_sensor"] =
        static_cast<double>(touches) / static_cast<double>(std::max<int64_t>(1, state.iterations() * Sensors));
    bench::ReportPeakMemory(state);
}
BENCHMARK(BulletStepWithSensorTests)->Unit(benchmark::kMillisecond);

void BulletRays(benchmark::State& state) {
    BulletScene scene;
    const auto rays = RayList(scene.Data);
    const int asks = static_cast<int>(state.range(0));
    long hits = 0;
    for (auto _ : state) {
        state.PauseTiming();
        scene.StepOnce();
        state.ResumeTiming();
        for (const auto& [origin, direction] : rays)
            for (int k = 0; k < asks; ++k) {
                const btVector3 from = ToBullet(origin), to = ToBullet(origin + direction * 200.f);
                btCollisionWorld::ClosestRayResultCallback closest(from, to);
                closest.m_flags = btTriangleRaycastCallback::kF_FilterBackfaces | btTriangleRaycastCallback::kF_UseGjkConvexCastRaytest;
                scene.Dynamics.rayTest(from, to, closest);
                hits += closest.hasHit();
            }
    }
    if (hits == 0) state.SkipWithError("no ray hit anything");
    state.SetItemsProcessed(state.iterations() * Rays * asks);
    state.counters["hit_share"] = static_cast<double>(hits) / static_cast<double>(std::max<int64_t>(1, state.iterations() * Rays * asks));
    bench::ReportPeakMemory(state);
}
BENCHMARK(BulletRays)->Arg(1)->Arg(4)->Unit(benchmark::kMillisecond);

} // namespace
