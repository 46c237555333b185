// The trigger pass's yes-or-no answers give the same entries, stays and exits, step by step, as
// Bullet's full contact test on every pair: sensors of each shape moved and turned across rolling
// ground, a triangle mesh, a single box and a compound of four colliders, a sensor sphere and box
// many times the compound's size passing over it, and sensors crossing each other.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "platform/BoxCollider.h"
#include "platform/CapsuleCollider.h"
#include "platform/MeshCollider.h"
#include "platform/Object.h"
#include "platform/PhysicsWorld.h"
#include "platform/Rigidbody.h"
#include "platform/SphereCollider.h"
#include "platform/Terrain.h"
#include "platform/TerrainCollider.h"
#include "platform/TerrainData.h"
#include "platform/World.h"
#include "support/TestWorld.h"

namespace {

// Writes down each callback with the step it came in and whom it names.
class Sequence : public Component {
public:
    std::vector<std::string>* Lines = nullptr;
    int Step = 0;
    void OnTriggerEnter(Collider& other) override { Note("enter", other); }
    void OnTriggerStay(Collider& other) override { Note("stay", other); }
    void OnTriggerExit(Collider& other) override { Note("exit", other); }
    void Note(const char* what, Collider& other) {
        Lines->push_back(std::to_string(Step) + " " + what + " " + other.GetObject().Name);
    }
};

enum class Sensor { Sphere, LyingCapsule, Box, Hull, WideSphere, WideBox };
enum class Target { Ground, Mesh, Box, Compound };

struct Case {
    const char* What;
    Sensor Shape;
    Target Against;
    Vector3 From, To;              // the sensor's path over the steps
    float TurnPerStep;             // degrees about the axis (1, 1, 0)
};

constexpr int Steps = 60;

Object& Make(World& w, const std::string& name, Vector3 at) {
    Object& o = w.CreateObject(name);
    o.GetTransform().SetPosition(at);
    return o;
}

template <typename C> C& Add(Object& o, bool trigger = false) {
    C& c = *o.AddComponent<C>();
    c.IsTrigger = trigger;
    return c;
}

// Rolling ground 64 m across, 1 to 7 m high, its corner at (-32, 0, -32).
void AddGround(World& w) {
    constexpr int Samples = 33;
    auto data = std::make_shared<TerrainData>(TerrainData::Settings{.HeightmapResolution = Samples, .Size = {64.f, 10.f, 64.f}});
    HeightBlock block(Samples, Samples);
    for (int z = 0; z < Samples; ++z)
        for (int x = 0; x < Samples; ++x) block(z, x) = 0.4f + 0.2f * std::sin(x * 0.9f) + 0.1f * std::cos(z * 0.7f);
    data->SetHeights(block);
    Object& ground = Make(w, "Ground", {-32.f, 0.f, -32.f});
    ground.AddComponent<Terrain>()->SetData(data);
    ground.AddComponent<TerrainCollider>();
}

// A gun on its carriage: a kinematic body whose box, turret sphere, lying barrel and hull of a
// shield are each a collider of its own on a child object.
void AddCompound(World& w) {
    Object& gun = Make(w, "Gun", {0.f, 2.f, 0.f});
    Rigidbody& body = *gun.AddComponent<Rigidbody>();
    body.IsKinematic = true;
    Object& hull = Make(w, "Hull", {0.f, 2.f, 0.f});
    Add<BoxCollider>(hull).Size = {2.f, 1.f, 3.f};
    Object& turret = Make(w, "Turret", {0.f, 2.9f, -0.5f});
    Add<SphereCollider>(turret).Radius = 0.6f;
    Object& barrel = Make(w, "Barrel", {0.f, 2.9f, 1.9f});
    auto& tube = Add<CapsuleCollider>(barrel);
    tube.Radius = 0.15f;
    tube.Height = 2.4f;
    tube.Direction = 2;
    Object& shield = Make(w, "Shield", {0.f, 3.f, 1.2f});
    auto& plate = Add<MeshCollider>(shield);
    plate.SharedMesh.Name = "box";
    plate.Convex = true;
    shield.GetTransform().SetLocalScale({1.6f, 0.8f, 0.1f});
    for (Object* part : {&hull, &turret, &barrel, &shield}) part->GetTransform().SetParent(&gun, true);
}

void AddTarget(World& w, Target target) {
    switch (target) {
    case Target::Ground: AddGround(w); break;
    case Target::Mesh: Add<MeshCollider>(Make(w, "Floor", {0.f, 2.f, 0.f})).SharedMesh.Name = "floor"; break;
    case Target::Box: {
        Object& crate = Make(w, "Crate", {0.f, 2.f, 0.f});
        crate.GetTransform().SetEulerAngles({0.f, 30.f, 20.f});
        Add<BoxCollider>(crate).Size = {2.f, 1.f, 4.f};
        crate.AddComponent<Rigidbody>()->IsKinematic = true;
        break;
    }
    case Target::Compound: AddCompound(w); break;
    }
}

Object& AddSensor(World& w, Sensor shape, Vector3 at) {
    Object& s = Make(w, "Sensor", at);
    switch (shape) {
    case Sensor::Sphere: Add<SphereCollider>(s, true).Radius = 1.5f; break;
    case Sensor::LyingCapsule: {
        auto& c = Add<CapsuleCollider>(s, true);
        c.Radius = 0.5f;
        c.Height = 3.f;
        c.Direction = 0;
        break;
    }
    case Sensor::Box: Add<BoxCollider>(s, true).Size = {3.f, 1.f, 2.f}; break;
    case Sensor::WideSphere: Add<SphereCollider>(s, true).Radius = 12.f; break;
    case Sensor::WideBox: Add<BoxCollider>(s, true).Size = {24.f, 8.f, 20.f}; break;
    case Sensor::Hull: {
        auto& hull = Add<MeshCollider>(s, true);
        hull.SharedMesh.Name = "box";
        hull.Convex = true;
        s.GetTransform().SetLocalScale({2.f, 1.5f, 2.5f});
        break;
    }
    }
    s.AddComponent<Rigidbody>()->IsKinematic = true;
    return s;
}

// The sequence a sensor hears on its path, answered either way.
std::vector<std::string> Heard(const Case& c, bool full) {
    auto w = TestWorld::Empty({.DataDir = TestWorld::SourcePath("tests/scenes/physics")});
    PhysicsWorld::Of(&w.GetWorld())->AnswerTriggersInFull(full);
    AddTarget(w.GetWorld(), c.Against);
    Object& sensor = AddSensor(w.GetWorld(), c.Shape, c.From);
    std::vector<std::string> lines;
    auto& sequence = *sensor.AddComponent<Sequence>();
    sequence.Lines = &lines;
    for (int step = 0; step < Steps; ++step) {
        sequence.Step = step;
        const float along = static_cast<float>(step) / (Steps - 1);
        sensor.GetTransform().SetPositionAndRotation(
            c.From + (c.To - c.From) * along, glm::angleAxis(glm::radians(c.TurnPerStep * step), glm::normalize(Vector3(1, 1, 0))));
        w->Frame(0.025);
    }
    return lines;
}

TEST(TriggerPass, EntriesStaysAndExitsAreTheFullContactTestsStepByStep) {
    const Case cases[] = {
        {"a sphere skimming the rolling ground", Sensor::Sphere, Target::Ground, {-20, 6.5f, 3}, {20, 5.5f, -3}, 0.f},
        {"a lying capsule turning over the ground", Sensor::LyingCapsule, Target::Ground, {-18, 6.f, -4}, {18, 5.f, 6}, 4.f},
        {"a box turning over the ground", Sensor::Box, Target::Ground, {-20, 6.f, 2}, {20, 5.5f, -2}, 3.f},
        {"a hull over the ground", Sensor::Hull, Target::Ground, {-16, 7.f, -8}, {16, 5.f, 8}, 2.f},
        {"a box down through a triangle mesh", Sensor::Box, Target::Mesh, {1, 4.f, 1}, {2, 0.f, 3}, 5.f},
        {"a hull across a triangle mesh", Sensor::Hull, Target::Mesh, {-6, 2.9f, 0}, {6, 1.8f, 1}, 6.f},
        {"a sphere past a turned box's corner", Sensor::Sphere, Target::Box, {-4, 3.8f, -3}, {4, 2.f, 3}, 0.f},
        {"a box through a turned box", Sensor::Box, Target::Box, {-5, 2.5f, 0}, {5, 1.5f, 1}, 5.f},
        {"a sphere along the gun from muzzle to tail", Sensor::Sphere, Target::Compound, {0, 3.f, 6}, {0, 2.5f, -5}, 0.f},
        {"a lying capsule over the turret and barrel", Sensor::LyingCapsule, Target::Compound, {0, 4.3f, -3}, {0, 3.4f, 5}, 3.f},
        {"a box across the gun's side", Sensor::Box, Target::Compound, {-5, 2.5f, 1.5f}, {5, 3.f, 0.5f}, 4.f},
        {"a hull down onto the gun", Sensor::Hull, Target::Compound, {0.5f, 7.f, 1}, {0, 1.f, 0}, 2.f},
        {"a wide sphere over the whole gun and off again", Sensor::WideSphere, Target::Compound, {-22, 4.f, 3}, {24, 2.f, -2}, 0.f},
        {"a wide sphere's surface sweeping the gun's parts", Sensor::WideSphere, Target::Compound, {0, 14.6f, 0}, {1, 12.2f, 0.5f}, 0.f},
        {"a wide box turning over the whole gun and off again", Sensor::WideBox, Target::Compound, {-22, 4.f, 3}, {24, 2.f, -2}, 2.f},
        {"a wide box's floor sinking over the gun's parts", Sensor::WideBox, Target::Compound, {0, 7.8f, 0}, {0.5f, 5.2f, 0.5f}, 0.f},
        {"a wide box's corner coming over the turned box", Sensor::WideBox, Target::Box, {-14, 6.5f, -12}, {-9, 3.f, -7}, 1.f},
        {"a wide box turning across the rolling ground", Sensor::WideBox, Target::Ground, {-20, 9.f, 2}, {20, 5.f, -2}, 3.f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.What);
        const std::vector<std::string> full = Heard(c, true);
        ASSERT_FALSE(full.empty()) << "the path meets the target";
        EXPECT_EQ(Heard(c, false), full);
    }
}

// Put across the rolling ground in one step, a sensor's sweep over the height field enters it
// where Bullet's sweep does: passing over the crests or under the ground, or crossing its surface.
TEST(TriggerPass, ASensorPutAcrossTheGroundMeetsItWhereBulletsSweepDoes) {
    struct Put {
        const char* What;
        Sensor Shape;
        Vector3 From, To;
    };
    const Put puts[] = {
        {"a sphere high over the ground", Sensor::Sphere, {-20, 12.f, 0}, {20, 12.f, 0}},
        {"a sphere from over the ground to under it", Sensor::Sphere, {-20, 12.f, -5}, {18, -6.f, 4}},
        {"a box from under the ground to over it", Sensor::Box, {-18, -6.f, 3}, {20, 12.f, -4}},
        {"a lying capsule along the crests", Sensor::LyingCapsule, {-25, 6.4f, 2}, {25, 6.f, -2}},
        {"a hull along the crests", Sensor::Hull, {-25, 7.f, -3}, {25, 6.4f, 3}},
        {"a wide sphere under the ground", Sensor::WideSphere, {-20, -14.f, 0}, {20, -14.f, 0}},
    };
    int entered = 0;
    for (const Put& put : puts) {
        SCOPED_TRACE(put.What);
        auto heard = [&](bool full) {
            auto w = TestWorld::Empty({.DataDir = TestWorld::SourcePath("tests/scenes/physics")});
            PhysicsWorld::Of(&w.GetWorld())->AnswerTriggersInFull(full);
            AddGround(w.GetWorld());
            Object& sensor = AddSensor(w.GetWorld(), put.Shape, put.From);
            std::vector<std::string> lines;
            auto& sequence = *sensor.AddComponent<Sequence>();
            sequence.Lines = &lines;
            for (int step = 0; step < 4; ++step) {
                sequence.Step = step;
                if (step == 2) sensor.GetTransform().SetPosition(put.To);
                w->Frame(0.025);
            }
            return lines;
        };
        const std::vector<std::string> full = heard(true);
        entered += !full.empty();
        EXPECT_EQ(heard(false), full);
    }
    EXPECT_GE(entered, 3) << "the table crosses the ground";
}

} // namespace

// Two sensors taking in hundreds of colliders at once: each pair is entered once and stayed in
// after, and in each step the callbacks come by the pair's colliders in the order they were made
// (a post's two sensors together, the sensors' own pair last), not in the order they were found.
// So too when the posts' serials lie far apart (each post taken out of the world and put back
// many times as it is made), which the pairs' sort orders in more digits.
TEST(TriggerPass, HundredsOfPairsAtOnceComeOncePerStepInTheOrderTheCollidersWereMade) {
    for (const int rejoins : {0, 20}) {
        SCOPED_TRACE("each post rejoined " + std::to_string(rejoins) + " times");
        auto w = TestWorld::Empty({.DataDir = TestWorld::SourcePath("tests/scenes/physics")});
        std::vector<std::string> made;
        for (int i = 0; i < 300; ++i) {
            const int place = i * 7 % 300;   // made in an order unlike their places
            made.push_back("Post" + std::to_string(i));
            auto& post = Add<BoxCollider>(Make(w.GetWorld(), made.back(), {place % 20 * 0.9f - 9.f, 0.5f, place / 20 * 0.9f - 6.3f}));
            post.Size = {0.4f, 1.f, 0.4f};
            for (int k = 0; k < rejoins; ++k) {
                post.SetEnabled(false);
                post.SetEnabled(true);
            }
        }
        std::vector<std::string> lines;
        std::vector<Sequence*> sequences;
        for (int i = 0; i < 2; ++i) {
            sequences.push_back(AddSensor(w.GetWorld(), Sensor::WideSphere, {0.f, 1.f, 0.f}).AddComponent<Sequence>());
            sequences.back()->Lines = &lines;
        }
        std::vector<std::string> expected;
        for (int step = 0; step < 3; ++step) {
            for (Sequence* s : sequences) s->Step = step;
            w->Frame(0.025);
            const std::string heard = std::to_string(step) + (step == 0 ? " enter " : " stay ");
            for (const std::string& post : made) expected.insert(expected.end(), 2, heard + post);
            expected.insert(expected.end(), 2, heard + "Sensor");
        }
        EXPECT_EQ(lines, expected);
    }
}

// Sensors meeting sensors, each pair seen from both sides (the later trigger passes by a pair the
// earlier has found): what every sensor hears is what it hears with the full test on every pair.
TEST(TriggerPass, SensorsCrossingEachOtherHearTheFullTestsEntriesStaysAndExits) {
    struct Mover {
        Sensor Shape;
        Vector3 From, To;
    };
    struct Crossing {
        const char* What;
        std::vector<Mover> Movers;
    };
    const Crossing crossings[] = {
        {"two spheres through each other", {{Sensor::Sphere, {-6, 2, 0}, {6, 2, 0.5f}}, {Sensor::Sphere, {6, 2, 0}, {-6, 2.5f, 0}}}},
        {"a wide sphere over a box and a capsule",
         {{Sensor::WideSphere, {-30, 3, 0}, {30, 2, 1}}, {Sensor::Box, {0, 2, -1}, {1, 2, 1}}, {Sensor::LyingCapsule, {2, 2, 3}, {-2, 3, -3}}}},
        {"a box and a hull passing a standing wide box",
         {{Sensor::Box, {-20, 2, 9.5f}, {20, 3, 10.5f}}, {Sensor::Hull, {12, 2, -11}, {-12, 2, -9}}, {Sensor::WideBox, {0, 2, 0}, {0, 2, 0}}}},
        {"four crossing at one point",
         {{Sensor::Sphere, {-5, 2, 0}, {5, 2, 0}}, {Sensor::Box, {0, 2, -5}, {0, 2, 5}},
          {Sensor::LyingCapsule, {5, 2, 5}, {-5, 2, -5}}, {Sensor::WideSphere, {-5, 16, 5}, {5, 12, -5}}}},
    };
    for (const Crossing& c : crossings) {
        SCOPED_TRACE(c.What);
        auto heard = [&](bool full) {
            auto w = TestWorld::Empty({.DataDir = TestWorld::SourcePath("tests/scenes/physics")});
            PhysicsWorld::Of(&w.GetWorld())->AnswerTriggersInFull(full);
            std::vector<std::string> lines;
            std::vector<std::pair<Object*, Sequence*>> sensors;
            for (const Mover& m : c.Movers) {
                Object& s = AddSensor(w.GetWorld(), m.Shape, m.From);
                s.Name = "Sensor" + std::to_string(sensors.size());
                auto& sequence = *s.AddComponent<Sequence>();
                sequence.Lines = &lines;
                sensors.emplace_back(&s, &sequence);
            }
            for (int step = 0; step < Steps; ++step) {
                const float along = static_cast<float>(step) / (Steps - 1);
                for (std::size_t i = 0; i < sensors.size(); ++i) {
                    sensors[i].second->Step = step;
                    const Mover& m = c.Movers[i];
                    sensors[i].first->GetTransform().SetPosition(m.From + (m.To - m.From) * along);
                }
                w->Frame(0.025);
            }
            return lines;
        };
        const std::vector<std::string> full = heard(true);
        ASSERT_FALSE(full.empty()) << "the sensors meet";
        EXPECT_EQ(heard(false), full);
    }
}
