// The physics layer over Bullet: triggers and their one-step rule, contacts, fast bullets, forces,
// layers and masks, rays, compound bodies, and the seam a height-field collider plugs into.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <map>
#include <string>
#include <vector>

#include <unistd.h>

#include <BulletCollision/CollisionShapes/btHeightfieldTerrainShape.h>

#include "platform/BoxCollider.h"
#include "platform/CapsuleCollider.h"
#include "platform/DataError.h"
#include "platform/MeshCollider.h"
#include "platform/Object.h"
#include "platform/Physics.h"
#include "platform/PhysicsWorld.h"
#include "platform/Reflection.h"
#include "platform/Rigidbody.h"
#include "platform/SphereCollider.h"
#include "platform/World.h"
#include "support/TestWorld.h"

namespace {

namespace fs = std::filesystem;

// Writes down the trigger and contact callbacks its object receives.
class Recorder : public Component {
public:
    // Keyed by the name of the object on the other side. Reading with [] adds a zero entry for a
    // name not yet heard, so tests ask count() or size() where absence matters, and do so before
    // any [] read that could add the key.
    std::map<std::string, int> Enters, Stays, Exits, Hits, Partings;
    std::vector<Collision> Collisions;
    // Both positions are taken inside the first OnCollisionEnter, so a test can compare where the
    // two objects were at impact even if they are knocked far apart in later steps.
    Vector3 PositionAtFirstHit{0.f}, OtherPositionAtFirstHit{0.f};

    void OnTriggerEnter(Collider& other) override { ++Enters[other.GetObject().Name]; }
    void OnTriggerStay(Collider& other) override { ++Stays[other.GetObject().Name]; }
    void OnTriggerExit(Collider& other) override { ++Exits[other.GetObject().Name]; }
    void OnCollisionEnter(const Collision& c) override {
        // An empty Collisions list is what marks the first hit, so the positions have to be taken
        // before the push_back below.
        if (Collisions.empty()) {
            PositionAtFirstHit = GetTransform().Position();
            OtherPositionAtFirstHit = c.GetObject().GetTransform().Position();
        }
        ++Hits[c.GetObject().Name];
        Collisions.push_back(c);
    }
    void OnCollisionExit(const Collision& c) override { ++Partings[c.GetObject().Name]; }

    // Sums over all names, so a test can state that nothing at all was heard without listing who
    // might have been heard.
    static int Total(const std::map<std::string, int>& m) {
        int n = 0;
        for (const auto& [name, count] : m) n += count;
        return n;
    }
};

// Must agree with the 0.02 s frames that Steps runs and with the default physics step. The
// expected velocities below are worked out from it.
constexpr float Step = 0.02f;

// Frames one physics step long.
void Steps(TestWorld& w, int count) {
    // One frame is one step only in a world with the default step. Over tests/scenes/physics the
    // step is 0.025 s, so 60 of these frames are 1.2 s, or about 48 steps.
    for (int i = 0; i < count; ++i) w->Frame(0.02);
}

// Position and layer are set before any collider or body is added, so components added afterwards
// start from the right place and layer.
Object& Make(TestWorld& w, const std::string& name, Vector3 at, int layer = 0) {
    Object& o = w->CreateObject(name);
    o.GetTransform().SetPosition(at);
    o.SetLayer(layer);
    return o;
}

// The fields are set after AddComponent has made the collider, so these helpers themselves lean on
// the collider taking up later changes. The reference returned lets a caller go on to set Material
// or switch the collider off.
BoxCollider& Box(Object& o, Vector3 size, bool trigger = false) {
    auto* b = o.AddComponent<BoxCollider>();
    b->Size = size;
    b->IsTrigger = trigger;
    return *b;
}

SphereCollider& Sphere(Object& o, float radius, bool trigger = false) {
    auto* s = o.AddComponent<SphereCollider>();
    s->Radius = radius;
    s->IsTrigger = trigger;
    return *s;
}

// Without a call to this an object with a collider is static, or belongs to the nearest body above
// it in the hierarchy.
Rigidbody& Body(Object& o, float mass = 1.f, bool kinematic = false) {
    auto* b = o.AddComponent<Rigidbody>();
    b->Mass = mass;
    b->IsKinematic = kinematic;
    return *b;
}

// The box is 1 m thick and centred at -0.5, so its top face lies at y = 0 and heights in the tests
// read as heights above ground. It has no body.
Object& Ground(TestWorld& w, int layer = 0) {
    Object& g = Make(w, "Ground", {0, -0.5f, 0}, layer);
    Box(g, {400, 1, 400});
    return g;
}

// An upright soldier: a capsule standing on its feet at the object's origin.
Object& Person(TestWorld& w, const std::string& name, Vector3 at) {
    // The capsule's centre is half its height above the origin: 0.9 with a height of 1.8 spans y
    // from 0 to 1.8. Freezing rotation about x and z keeps it from toppling, while yaw stays free.
    Object& p = Make(w, name, at);
    auto* c = p.AddComponent<CapsuleCollider>();
    c->Radius = 0.3f;
    c->Height = 1.8f;
    c->Center = {0, 0.9f, 0};
    Body(p, 80.f).Constraints = Freeze::RotationX | Freeze::RotationZ;
    p.AddComponent<Recorder>();
    return p;
}

// The object must already have a Recorder, as those from Person do. The pointer is not checked.
Recorder& RecorderOf(Object& o) { return *o.GetComponent<Recorder>(); }

// --- triggers ---------------------------------------------------------------------------------

// Switches its object's collider on for one step in every Period.
class Pulse : public Component {
public:
    // Steps 0, 5, 10 and so on are on, and the four between are off. The first step after the
    // component is made is therefore a pulse.
    int Period = 5;
    int Pulses = 0;
    int steps = 0;
    void OnPhysicsStep() override {
        // The counter is read before it is advanced. Over 150 steps the remainder is 0 at steps 0
        // to 145 in fives, which makes 30 pulses.
        const bool on = steps++ % Period == 0;
        GetComponent<Collider>()->SetEnabled(on);
        // The bool adds 1 on a step that is on and 0 otherwise.
        Pulses += on;
    }
};

// Each pulse lasts one step, so a body inside gives one entry and has no second step in which to
// give a stay. Switching the sensor off is not leaving it, so no exit is expected on either side.
TEST(PhysicsTriggers, APulsedSensorSeesABodyStandingInsideItOncePerPulse) {
    auto w = TestWorld::Empty();
    Ground(w);
    Object& person = Person(w, "Sentry", {0, 0, 0});
    Steps(w, 10);                                     // standing still on the ground
    Object& sensor = Make(w, "Sensor", {0, 1, 0});
    // Switched off before the first step, so that Pulse alone decides when the sensor sees.
    Sphere(sensor, 3.f, true).SetEnabled(false);
    auto& recorder = *sensor.AddComponent<Recorder>();
    auto& pulse = *sensor.AddComponent<Pulse>();
    Steps(w, 150);                                    // long enough for the sentry to fall asleep
    // The sentry must be asleep for the counts to show that a sensor also meets bodies that are no
    // longer moving.
    EXPECT_TRUE(person.GetComponent<Rigidbody>()->IsSleeping());
    ASSERT_EQ(pulse.Pulses, 30);
    EXPECT_EQ(recorder.Enters["Sentry"], 30);
    EXPECT_EQ(RecorderOf(person).Enters["Sensor"], 30);
    EXPECT_EQ(Recorder::Total(recorder.Stays), 0);
    EXPECT_EQ(Recorder::Total(recorder.Exits) + Recorder::Total(RecorderOf(person).Exits), 0);
}

TEST(PhysicsTriggers, ABlastCreatedOverACrowdReportsEachPersonOnce) {
    auto w = TestWorld::Empty();
    Ground(w);
    std::vector<Object*> crowd;
    for (int i = 0; i < 12; ++i) {
        // 0.5236 radians is about 30 degrees, so twelve people make a full ring 3 m from the
        // middle, well within the blast's 5 m. FarAway, at 20 m, is well outside it.
        const float a = i * 0.5236f;
        crowd.push_back(&Person(w, "P" + std::to_string(i), {3.f * std::cos(a), 0, 3.f * std::sin(a)}));
    }
    Person(w, "FarAway", {20, 0, 0});
    Steps(w, 10);
    Object& blast = Make(w, "Blast", {0, 1, 0});
    Sphere(blast, 5.f, true);
    auto& seen = *blast.AddComponent<Recorder>();
    Steps(w, 5);
    // The size is compared before the loop reads the map with [], which would add an entry for
    // anyone missing and hide the fault.
    EXPECT_EQ(seen.Enters.size(), crowd.size());
    for (Object* p : crowd) {
        EXPECT_EQ(seen.Enters[p->Name], 1) << p->Name;
        EXPECT_EQ(RecorderOf(*p).Enters["Blast"], 1) << p->Name;
    }
    EXPECT_EQ(seen.Enters.count("FarAway"), 0u);
    EXPECT_EQ(seen.Enters.count("Ground"), 0u) << "static against static reports nothing";
    // The blast goes while the whole crowd is still inside it. Killing it has to end the overlaps
    // without any exit being raised to the people.
    w.Kill(blast);
    Steps(w, 3);
    for (Object* p : crowd) EXPECT_EQ(Recorder::Total(RecorderOf(*p).Exits), 0) << "destruction raises no exit";
}

TEST(PhysicsTriggers, TwoTriggersReportEnterWhileOverlappingAndExitWhenApart) {
    auto w = TestWorld::Empty();
    Object& mover = Make(w, "Mover", {-5, 0, 0});
    Sphere(mover, 0.5f, true);
    Body(mover, 1.f, true);
    auto& moverSaw = *mover.AddComponent<Recorder>();
    Object& zone = Make(w, "Zone", {0, 0, 0});
    Box(zone, {2, 2, 2}, true);
    auto& zoneSaw = *zone.AddComponent<Recorder>();
    // The zone reaches 1 m and the mover 0.5 m from their centres, so they overlap while x is
    // between -1.5 and 1.5. That is eleven stops, from -1.25 to 1.25: one entry and about ten
    // stays. The last stop, x = 5, is clear of the zone.
    for (int i = 0; i < 40; ++i) {                    // 10 m at 0.25 m a step
        mover.GetTransform().SetPosition({-5.f + 0.25f * (i + 1), 0, 0});
        Steps(w, 1);
    }
    EXPECT_EQ(zoneSaw.Enters["Mover"], 1);
    EXPECT_EQ(zoneSaw.Exits["Mover"], 1);
    EXPECT_EQ(moverSaw.Enters["Zone"], 1);
    EXPECT_EQ(moverSaw.Exits["Zone"], 1);
    EXPECT_GT(zoneSaw.Stays["Mover"], 5);
}

// A trigger without a body moved by its transform (a rail car's sensor) enters and leaves a
// standing trigger without a body (a rail node), and the node hears it too.
TEST(PhysicsTriggers, AMovedTriggerWithoutABodyEntersAndLeavesAStandingOne) {
    auto w = TestWorld::Empty();
    Object& sensor = Make(w, "Sensor", {-5, 0, 0});
    Box(sensor, {1, 1, 1}, true);
    auto& sensorSaw = *sensor.AddComponent<Recorder>();
    Object& node = Make(w, "Node", {0, 0, 0});
    Box(node, {2, 2, 2}, true);
    auto& nodeSaw = *node.AddComponent<Recorder>();
    // Overlaps Node from the start without moving. It is there to show that the sensor's movement
    // makes only the sensor's pairs speak, not those of triggers standing near it.
    Object& other = Make(w, "OtherNode", {0, 0, 0.5f});
    Box(other, {2, 2, 2}, true);
    for (int i = 0; i < 40; ++i) {                    // 10 m at 0.25 m a step
        sensor.GetTransform().SetPosition({-5.f + 0.25f * (i + 1), 0, 0});
        Steps(w, 1);
    }
    // Neither side has a Rigidbody, so the entry and exit rest entirely on the transform having
    // moved between steps.
    EXPECT_EQ(sensorSaw.Enters["Node"], 1);
    EXPECT_EQ(sensorSaw.Exits["Node"], 1);
    EXPECT_EQ(nodeSaw.Enters["Sensor"], 1);
    EXPECT_EQ(nodeSaw.Exits["Sensor"], 1);
    EXPECT_EQ(nodeSaw.Enters.count("OtherNode"), 0u) << "two triggers that stand where they were put stay silent";
}

TEST(PhysicsTriggers, ATriggerTeleportedFarMeetsAThinTriggerItPassedThrough) {
    auto w = TestWorld::Empty();
    Object& gate = Make(w, "Gate", {0, 0, 0});
    Box(gate, {10, 10, 0}, true);                     // no thickness at all
    auto& gateSaw = *gate.AddComponent<Recorder>();
    Object& bit = Make(w, "DrillBit", {0, 0, -12.5f});
    Sphere(bit, 0.2f, true);
    Body(bit, 1.f, true);
    auto& bitSaw = *bit.AddComponent<Recorder>();
    // Gives both triggers a settled position before the jump, so that the path from z = -12.5 to
    // 12.5 is known.
    Steps(w, 2);
    bit.GetTransform().SetPosition({0, 0, 12.5f});    // 25 m in one step
    Steps(w, 1);
    // At neither end of the jump does the bit, 0.2 m in radius, touch the gate at z = 0. An
    // overlap test at the end positions alone would miss it, so the entry must come from the path
    // between them.
    EXPECT_EQ(gateSaw.Enters["DrillBit"], 1);
    EXPECT_EQ(bitSaw.Enters["Gate"], 1);
    // The gate was only passed through, so the exit has to follow although the two were never
    // found overlapping at the end of a step.
    Steps(w, 2);
    EXPECT_EQ(gateSaw.Exits["DrillBit"], 1);
}

// Put 25 m along the ground it stands on at both ends, past a sensor standing in the gate: it
// meets the gate and the post it passed through, and the ground, met before, is not left.
TEST(PhysicsTriggers, ATriggerPutAlongTheGroundItStandsOnMeetsWhatItPassedThrough) {
    auto w = TestWorld::Empty();
    Ground(w);
    Object& gate = Make(w, "Gate", {0, 0, 0});
    Box(gate, {10, 10, 0}, true);
    Object& post = Make(w, "Post", {0, 1.5f, 5});
    Box(post, {1, 3, 1});
    // Stands within the gate's plane, 3 m to the side of the runner's path. Its own entry must
    // stay at one when the runner comes through.
    Object& guard = Make(w, "Guard", {3, 0.3f, 0});
    Sphere(guard, 0.5f, true);
    Body(guard, 1.f, true);
    auto& guardSaw = *guard.AddComponent<Recorder>();
    // With a radius of 0.4 at height 0.2 the runner dips 0.2 m into the ground. It therefore
    // overlaps the ground at both ends of the jump and all along it.
    Object& runner = Make(w, "Runner", {0, 0.2f, -12.5f});
    Sphere(runner, 0.4f, true);
    Body(runner, 1.f, true);
    auto& runnerSaw = *runner.AddComponent<Recorder>();
    // Lets the guard meet the gate and the runner meet the ground before the jump, so that the
    // counts after it show whether either is reported twice.
    Steps(w, 2);
    runner.GetTransform().SetPosition({0, 0.2f, 12.5f});
    Steps(w, 1);
    EXPECT_EQ(guardSaw.Enters["Gate"], 1);
    EXPECT_EQ(runnerSaw.Enters["Gate"], 1);
    EXPECT_EQ(runnerSaw.Enters["Post"], 1);
    // Still one: an overlap that lasts from one end of the jump to the other is the same overlap,
    // neither left nor entered anew.
    EXPECT_EQ(runnerSaw.Enters["Ground"], 1);
    EXPECT_EQ(runnerSaw.Exits.count("Ground"), 0u);
    // The gate and the post were met only along the path, so their exits fall due in the step
    // after it.
    Steps(w, 1);
    EXPECT_EQ(runnerSaw.Exits["Gate"], 1);
    EXPECT_EQ(runnerSaw.Exits["Post"], 1);
}

TEST(PhysicsTriggers, DisablingOrDestroyingEitherSideRaisesNoExit) {
    auto w = TestWorld::Empty();
    Ground(w);
    Object& person = Person(w, "Guest", {0, 0, 0});
    Object& room = Make(w, "Room", {0, 1, 0});
    auto& walls = Box(room, {4, 4, 4}, true);
    auto& roomSaw = *room.AddComponent<Recorder>();
    Steps(w, 5);
    ASSERT_EQ(roomSaw.Enters["Guest"], 1);
    walls.SetEnabled(false);
    Steps(w, 3);
    EXPECT_EQ(Recorder::Total(roomSaw.Exits) + Recorder::Total(RecorderOf(person).Exits), 0);
    // Kept so that the step after switching on can be seen to give an entry in place of a stay,
    // not both.
    const int stays = roomSaw.Stays["Guest"];
    walls.SetEnabled(true);                            // switched on again: what is inside enters again
    Steps(w, 1);
    EXPECT_EQ(roomSaw.Enters["Guest"], 2);
    EXPECT_EQ(roomSaw.Stays["Guest"], stays);
    // The other side goes this time: the guest is destroyed while inside the room, and the room
    // must not hear it leave.
    w.Kill(person);
    Steps(w, 3);
    EXPECT_EQ(Recorder::Total(roomSaw.Exits), 0);
    // An inactive object's components hear nothing, even when its collider is elsewhere.
    Object& watcher = Make(w, "Watcher", {0, 1, 0});
    // A trigger with a kinematic body, so the room, which has no body, reports it even though both
    // are triggers.
    Sphere(watcher, 0.3f, true);
    Body(watcher, 1.f, true);
    Steps(w, 1);
    EXPECT_EQ(roomSaw.Enters["Watcher"], 1);
    watcher.SetActive(false);
    Steps(w, 2);
    EXPECT_EQ(Recorder::Total(roomSaw.Exits), 0);
}

// Handlers that reshape the world while the callbacks run.
class Havoc : public Component {
public:
    // Counts the entries and also picks what to do with each. Eight entries go through the four
    // cases twice.
    int Seen = 0;
    void OnTriggerEnter(Collider& other) override {
        Object& o = other.GetObject();
        switch (Seen++ % 4) {
        case 0: other.SetEnabled(false); break;
        // The object is destroyed while the callback about its own collider is still running, so
        // whatever dispatches the remaining callbacks has to cope with it going.
        case 1: Destroy(&o); break;
        // Still over the ground but far outside the zone, so this is the one case whose object has
        // really left, and it is owed an exit.
        case 2: o.GetTransform().SetPosition({50, 0, 50}); break;
        case 3: {
            // Makes a new trigger right inside the zone while entries are being handed out.
            // Neither it nor the zone has a body, so no entry may follow from it and Seen stays at
            // 8.
            Object& made = GetObject().GetWorld().CreateObject("Spawned");
            made.GetTransform().SetPosition(o.GetTransform().Position());
            auto* s = made.AddComponent<SphereCollider>();
            s->IsTrigger = true;
            o.SetActive(false);
            break;
        }
        }
    }
};

TEST(PhysicsTriggers, HandlersMayDisableDestroyMoveAndCreateWhileCallbacksRun) {
    auto w = TestWorld::Empty();
    Ground(w);
    // The eight stand 0.7 m apart from x = -2.5 to 2.4, all within the zone's 4 m to either side,
    // so every one of them enters in the zone's first step.
    for (int i = 0; i < 8; ++i) Person(w, "P" + std::to_string(i), {i * 0.7f - 2.5f, 0, 0});
    Steps(w, 5);
    Object& zone = Make(w, "Zone", {0, 1, 0});
    Box(zone, {8, 3, 3}, true);
    auto& zoneSaw = *zone.AddComponent<Recorder>();     // hears each entry before the havoc does
    auto& havoc = *zone.AddComponent<Havoc>();
    Steps(w, 10);
    EXPECT_EQ(havoc.Seen, 8);
    EXPECT_EQ(Recorder::Total(zoneSaw.Enters), 8);
    EXPECT_EQ(zoneSaw.Enters.count("Spawned"), 0u) << "a static trigger does not report another static one";
    // Only the one moved away leaves the zone; the disabled, destroyed and deactivated go silently.
    EXPECT_EQ(Recorder::Total(zoneSaw.Exits), 2);
}

// --- dispatch: each contact event goes only to the classes that override its callback ----------

// Listeners of some contact callbacks and not others; each writes down what it hears, in order.
std::string Heard(const char* what, const Collider& other) { return std::string(what) + " " + other.GetObject().Name; }

// Its log is the reference: what every other listener should have heard is cut from it.
class HearsEverything : public Component {
public:
    std::vector<std::string> Lines;
    void OnTriggerEnter(Collider& other) override { Lines.push_back(Heard("trigger enter", other)); }
    void OnTriggerStay(Collider& other) override { Lines.push_back(Heard("trigger stay", other)); }
    void OnTriggerExit(Collider& other) override { Lines.push_back(Heard("trigger exit", other)); }
    void OnCollisionEnter(const Collision& c) override { Lines.push_back(Heard("collision enter", *c.Other)); }
    void OnCollisionExit(const Collision& c) override { Lines.push_back(Heard("collision exit", *c.Other)); }
};

class HearsEntries : public Component {
public:
    std::vector<std::string> Lines;
    void OnTriggerEnter(Collider& other) override { Lines.push_back(Heard("trigger enter", other)); }
    void OnCollisionEnter(const Collision& c) override { Lines.push_back(Heard("collision enter", *c.Other)); }
};

class HearsStays : public Component {
public:
    std::vector<std::string> Lines;
    void OnTriggerStay(Collider& other) override { Lines.push_back(Heard("trigger stay", other)); }
};

class HearsEnds : public Component {
public:
    std::vector<std::string> Lines;
    void OnTriggerExit(Collider& other) override { Lines.push_back(Heard("trigger exit", other)); }
    void OnCollisionExit(const Collision& c) override { Lines.push_back(Heard("collision exit", *c.Other)); }
};

// Has no contact callback but does take physics steps. Its count shows that the component is alive
// and running, so its silence comes from its class.
class HearsNoContact : public Component {
public:
    int Steps = 0;
    void OnPhysicsStep() override { ++Steps; }
};

// A box falls through a sensor onto the ground and is lifted off it. Listeners on the box and on
// the sensor, in mixed order, hear exactly what one that overrides everything hears, less the
// callbacks their class leaves alone.
TEST(PhysicsDispatch, EachClassHearsExactlyTheContactCallbacksItOverridesInOrder) {
    auto w = TestWorld::Empty();
    Ground(w);
    Object& zone = Make(w, "Zone", {0, 3, 0});
    Box(zone, {4, 1, 4}, true);
    Object& box = Make(w, "Box", {0, 6, 0});
    Box(box, {1, 1, 1});
    Body(box);
    // The full listener is put between the others, not first or last, so the comparison does not
    // depend on where in the component order it stands.
    for (Object* o : {&zone, &box}) {
        o->AddComponent<HearsEnds>();
        o->AddComponent<HearsEverything>();
        o->AddComponent<HearsNoContact>();
        o->AddComponent<HearsStays>();
        o->AddComponent<HearsEntries>();
    }
    // Two seconds. The box falls 5.5 m to the ground in a little over one, passing the sensor
    // between y = 2.5 and 3.5, so it enters, stays, leaves and lands in this time.
    Steps(w, 100);
    // Puts the box well above the ground and 10 m to the side of the sensor. This ends the ground
    // contact without starting another trigger overlap.
    box.GetComponent<Rigidbody>()->Teleport({10, 5, 0}, Quaternion(1, 0, 0, 0));
    Steps(w, 3);

    using Flag = bool TypeData::*;
    // Pointers to the flags in TypeData, in the same order as kinds below. The numbers in
    // Case::Hears index both arrays, so all three must be kept in step.
    const Flag all[] = {&TypeData::HasTriggerEnter, &TypeData::HasTriggerStay, &TypeData::HasTriggerExit,
                        &TypeData::HasCollisionEnter, &TypeData::HasCollisionExit};
    const char* kinds[] = {"trigger enter", "trigger stay", "trigger exit", "collision enter", "collision exit"};
    struct Case {
        const char* Class;
        const TypeData& Type;
        std::vector<int> Hears;          // into kinds
        // Fetches this class's log from an object. It is null for the class that keeps no log, and
        // the comparison of lines is skipped for it.
        std::vector<std::string>* (*LogOf)(Object&);
    };
    const Case cases[] = {
        {"HearsEverything", TypeRegistry::Of<HearsEverything>(), {0, 1, 2, 3, 4},
         [](Object& o) { return &o.GetComponent<HearsEverything>()->Lines; }},
        {"HearsEntries", TypeRegistry::Of<HearsEntries>(), {0, 3}, [](Object& o) { return &o.GetComponent<HearsEntries>()->Lines; }},
        {"HearsStays", TypeRegistry::Of<HearsStays>(), {1}, [](Object& o) { return &o.GetComponent<HearsStays>()->Lines; }},
        {"HearsEnds", TypeRegistry::Of<HearsEnds>(), {2, 4}, [](Object& o) { return &o.GetComponent<HearsEnds>()->Lines; }},
        {"HearsNoContact", TypeRegistry::Of<HearsNoContact>(), {}, nullptr},
    };
    for (Object* o : {&zone, &box}) {
        const std::vector<std::string>& everything = o->GetComponent<HearsEverything>()->Lines;
        for (const char* kind : kinds) {
            // First makes sure the reference log holds each kind the object can hear. Without this
            // the comparison below could pass on two empty logs.
            const bool heard = std::any_of(everything.begin(), everything.end(),
                                           [&](const std::string& line) { return line.starts_with(kind); });
            // The sensor has no body to collide with: it hears only its three trigger callbacks.
            const bool expected = o == &box || std::string_view(kind).starts_with("trigger");
            EXPECT_EQ(heard, expected) << o->Name << " " << kind;
        }
        for (const Case& c : cases) {
            for (int k = 0; k < 5; ++k) {
                const bool listens = std::find(c.Hears.begin(), c.Hears.end(), k) != c.Hears.end();
                // The flags must match the overrides exactly in both directions: set for a
                // callback the class overrides, clear for one it leaves alone.
                EXPECT_EQ(c.Type.*all[k], listens) << c.Class << " " << kinds[k];
            }
            if (!c.LogOf) continue;
            // Walks the reference log in its own order and keeps the lines of the kinds this class
            // hears, so the comparison checks order as well as content. No kind is the beginning
            // of another, so a line is taken at most once.
            std::vector<std::string> expected;
            for (const std::string& line : everything)
                for (int k : c.Hears)
                    if (line.starts_with(std::string(kinds[k]) + " ")) expected.push_back(line);
            EXPECT_EQ(*c.LogOf(*o), expected) << c.Class << " on " << o->Name;
        }
        // 103 frames of one step each have been run, so over 100 shows the component was stepped
        // throughout.
        EXPECT_GT(o->GetComponent<HearsNoContact>()->Steps, 100);
    }
}

// Gives another object a listener when a given one enters its trigger.
class GivesListener : public Component {
public:
    // From is the object whose entry sets things off and Onto is the one that gets the listener.
    // Both must be set, together with Give, before From enters; ListenerGiver does so.
    ObjectRef From, Onto;
    void (*Give)(Object&) = nullptr;
    void OnTriggerEnter(Collider& other) override {
        // Entries of other objects are passed over, so the listener appears at one known point
        // among the step's callbacks.
        if (&other.GetObject() == From.Get()) Give(*Onto);
    }
};

GivesListener& ListenerGiver(Object& zone, Object& from, Object& onto, void (*give)(Object&)) {
    auto& g = *zone.AddComponent<GivesListener>();
    g.From = &from;
    g.Onto = &onto;
    g.Give = give;
    return g;
}

// Stays go out only while some component that hears them is in being: one made by a handler hears
// a stay later in that same step, and one that goes leaves the others hearing.
TEST(PhysicsDispatch, AListenerOfStaysHearsThemFromTheStepItIsMadeInUntilItGoes) {
    auto w = TestWorld::Empty();
    // Made in this order, the pairs with the zone come in this order: the runner's, then the others'.
    Object& runner = Make(w, "Runner", {20, 1, 0});
    Sphere(runner, 0.3f);
    Body(runner, 1.f, true);
    Object* standers[2];
    for (int i = 0; i < 2; ++i) {
        // The two stand at x = -0.5 and 0.5, inside the zone from the start, so by the time the
        // runner arrives their pairs are already at the stay stage.
        Object& s = Make(w, "Stander" + std::to_string(i), {i - 0.5f, 1, 0});
        Box(s, {0.5f, 0.5f, 0.5f});
        Body(s, 1.f, true);
        standers[i] = &s;
    }
    Object& zone = Make(w, "Zone", {0, 1, 0});
    Box(zone, {4, 4, 4}, true);
    // The lambda captures nothing, which lets it be passed as the plain function pointer that Give
    // holds.
    ListenerGiver(zone, runner, *standers[0], [](Object& o) { o.AddComponent<HearsStays>(); });
    Steps(w, 3);
    // Three steps with the standers inside but the runner still 20 m away: there have been stays,
    // but no component to hear them.
    ASSERT_EQ(standers[0]->GetComponent<HearsStays>(), nullptr);
    // Inside the zone, which reaches 2 m from its middle, so the next step starts with the
    // runner's entry and goes on to the standers' stays.
    runner.GetTransform().SetPosition({0, 1, 1.5f});
    Steps(w, 1);
    const auto* first = standers[0]->GetComponent<HearsStays>();
    ASSERT_NE(first, nullptr) << "the runner's entry made the listener";
    EXPECT_EQ(first->Lines, std::vector<std::string>{"trigger stay Zone"}) << "the stay after the entry, in its step";
    // A second listener on the other stander, which is about to be destroyed with its object. Its
    // going must not turn off stays for the first.
    standers[1]->AddComponent<HearsStays>();
    Steps(w, 1);
    w.Kill(*standers[1]);
    Steps(w, 2);
    // One stay in the step the listener was made, one in the step beside the second listener, and
    // two after that one was destroyed.
    EXPECT_EQ(first->Lines.size(), 4u) << "a stay each step, the other listener gone or not";
}

// A body's object whose components heard nothing of a step's first entry hears those after a
// handler gives it a listener, in that step: a vehicle's front and back enter a zone on either side
// of a runner whose entry gives the vehicle its listener.
TEST(PhysicsDispatch, AListenerGivenToABodysObjectHearsTheEntriesAfterItInTheStep) {
    auto w = TestWorld::Empty();
    Object& vehicle = Make(w, "Vehicle", {20, 1, 0});
    Body(vehicle, 1.f, true);
    // Builds a collider with no body of its own under the vehicle. Its contacts are reported to
    // the vehicle, which holds the body, as well as to the part.
    auto part = [&](const char* name, float z) -> Object& {
        Object& p = Make(w, name, {0, 0, 0});
        p.GetTransform().SetParent(&vehicle, false);
        p.GetTransform().SetLocalPosition({0, 0, z});
        Box(p, {0.5f, 0.5f, 0.5f});
        return p;
    };
    // Made in this order, the entries come in this order: the front's, the runner's, the back's.
    part("Front", 1.f);
    Object& runner = Make(w, "Runner", {-20, 1, 0});
    Sphere(runner, 0.3f);
    Body(runner, 1.f, true);
    part("Back", -1.f);
    Object& zone = Make(w, "Zone", {0, 1, 0});
    Box(zone, {6, 4, 6}, true);
    ListenerGiver(zone, runner, vehicle, [](Object& o) { o.AddComponent<HearsEntries>(); });
    // Everything starts about 20 m outside the zone, so nothing has entered before the single step
    // under test.
    Steps(w, 2);
    // Front and back land at z = 1 and -1 and the runner at z = 2.5, all inside the zone's 3 m.
    // The three entries therefore fall in one step, with the runner's in the middle.
    vehicle.GetTransform().SetPosition({0, 1, 0});
    runner.GetTransform().SetPosition({0, 1, 2.5f});
    Steps(w, 1);
    const auto* heard = vehicle.GetComponent<HearsEntries>();
    ASSERT_NE(heard, nullptr) << "the runner entered";
    // The front's entry came before the listener existed and is not told again. The back's came
    // after and must not be lost, even though the vehicle had nobody listening when the step
    // began.
    EXPECT_EQ(heard->Lines, std::vector<std::string>{"trigger enter Zone"}) << "the back's entry, not the front's";
}

// A sensor pulse's entries come in runs of one older collider met by each new sensor in turn: a
// listener the first sensor's handler gives the part's object, or its body's, hears the rest of
// the run in that step.
TEST(PhysicsDispatch, AListenerGivenInARunOfEntriesOfOnePartHearsTheRestOfTheRun) {
    // Runs the same scene twice, as a contact is reported both to the collider's own object and to
    // its body's object, and either may gain its first listener partway through the run.
    for (const bool ontoBody : {false, true}) {
        SCOPED_TRACE(ontoBody ? "onto the body's object" : "onto the part's own object");
        auto w = TestWorld::Empty();
        Object& vehicle = Make(w, "Vehicle", {20, 1, 0});
        Body(vehicle, 1.f, true);
        Object& part = Make(w, "Part", {0, 0, 0});
        part.GetTransform().SetParent(&vehicle, false);
        Box(part, {0.5f, 0.5f, 0.5f});
        // Made after the part, the sensors' serials are higher: the pairs run part and S1, S2, S3.
        Object* sensors[3];
        for (int i = 0; i < 3; ++i) {
            // All three sensors share one place and size, so when the part arrives it enters them
            // all in the same step.
            sensors[i] = &Make(w, "S" + std::to_string(i + 1), {0, 1, 0});
            Box(*sensors[i], {4, 4, 4}, true);
        }
        Object& onto = ontoBody ? vehicle : part;
        // Only the first sensor has the giver, so S1's entry is spent on making the listener and
        // the listener hears S2 and S3.
        ListenerGiver(*sensors[0], part, onto, [](Object& o) { o.AddComponent<HearsEntries>(); });
        Steps(w, 2);
        vehicle.GetTransform().SetPosition({0, 1, 0});
        Steps(w, 1);
        const auto* heard = onto.GetComponent<HearsEntries>();
        ASSERT_NE(heard, nullptr) << "the part entered the first sensor";
        EXPECT_EQ(heard->Lines, (std::vector<std::string>{"trigger enter S2", "trigger enter S3"}));
    }
}

// --- contacts and bodies ----------------------------------------------------------------------

// A man standing on a deck that has no body and is moved by its transform (a locomotive), parented
// to it, rides along: he stays where he stood on it, however it runs and turns.
TEST(PhysicsBodies, ADynamicBodyParentedToADeckMovedByItsTransformIsCarried) {
    auto w = TestWorld::Empty();
    Ground(w);
    Object& deck = Make(w, "Deck", {0, 1, 0});
    Box(deck, {3, 1, 10});
    Object& man = Person(w, "Rider", {0, 1.5f, 2});
    // The man settles on the deck, whose top is at y = 1.5, before he is parented, so the place
    // noted below is one at rest.
    Steps(w, 25);
    man.GetTransform().SetParent(&deck, true);
    // Taken in the deck's space. If he is carried this stays fixed while his world position
    // changes by tens of metres.
    const Vector3 onDeck = man.GetTransform().LocalPosition();
    // 0.2 m a step is 10 m/s and 0.18 degrees a step is 9 degrees a second. The deck runs 30 m
    // along a gentle arc and turns 27 degrees, which leaves it more than 25 m from the start.
    for (int i = 0; i < 150; ++i) {                   // 3 s at 10 m/s, turning 9 degrees a second
        deck.GetTransform().SetPosition(deck.GetTransform().Position() + deck.GetTransform().Forward() * 0.2f);
        deck.GetTransform().SetRotation(deck.GetTransform().Rotation() * glm::angleAxis(glm::radians(0.18f), Vector3(0, 1, 0)));
        Steps(w, 1);
    }
    EXPECT_GT(glm::length(deck.GetTransform().Position()), 25.f);
    // Covers turning as well as running: at 2 m from the deck's middle, a man who was moved but
    // not turned with it would end almost a metre from his place.
    EXPECT_LT(glm::distance(man.GetTransform().LocalPosition(), onDeck), 0.1f) << "he kept his place on the deck";
    EXPECT_EQ(man.GetTransform().Parent(), &deck);
}


// The bullet's speed is Impulse divided by Mass. Even the slowest case, 1000 on 0.05 kg, gives
// 20000 m/s, or 400 m in one step, so each bullet would jump clean over a target 100 m away if
// only end positions were tested.
struct BulletCase {
    const char* Target;
    float Mass;
    float Impulse;
};

class PhysicsBullets : public ::testing::TestWithParam<BulletCase> {};

TEST_P(PhysicsBullets, ARifleBulletHitsItsTargetInsteadOfPassingThrough) {
    const BulletCase& c = GetParam();
    auto w = TestWorld::Empty();
    Ground(w);
    Object* target = nullptr;
    if (std::string(c.Target) == "capsule") {
        target = &Person(w, "Target", {100, 0, 0});
        // Narrowed after Person has made it. The bullet flies at y = 1, level with the body of the
        // capsule and not its rounded ends.
        target->GetComponent<CapsuleCollider>()->Radius = 0.15f;      // 0.3 m across
    } else {
        target = &Make(w, "Target", {100, 1, 0});
        Box(*target, {0.2f, 3, 3});
        target->AddComponent<Recorder>();
    }
    // Lets a standing target settle first, so that it is at rest when struck and the relative
    // velocity is the bullet's alone.
    Steps(w, 5);
    Object& bullet = Make(w, "Bullet", {0, 1, 0});
    Sphere(bullet, 0.01f);
    Body(bullet, c.Mass);
    auto& bulletSaw = *bullet.AddComponent<Recorder>();
    bullet.GetComponent<Rigidbody>()->AddForce({c.Impulse, 0, 0}, ForceMode::Impulse);
    Steps(w, 3);
    EXPECT_EQ(bulletSaw.Hits["Target"], 1);
    EXPECT_EQ(RecorderOf(*target).Hits["Bullet"], 1);
    // The bullet stopped at its target, which a heavy bullet may have knocked down the range.
    EXPECT_GE(bulletSaw.OtherPositionAtFirstHit.x, 100.f);
    // Compares the two positions at the moment of impact, not afterwards. Half a metre allows for
    // the thickness of the target and for any give in the contact.
    EXPECT_NEAR(bulletSaw.PositionAtFirstHit.x, bulletSaw.OtherPositionAtFirstHit.x, 0.5f);
    ASSERT_FALSE(bulletSaw.Collisions.empty());
    // The relative velocity is the other's less the bullet's own. The target is at rest, so x is
    // minus the bullet's speed: for 1000 on 0.01 kg, within 1% of -100000. It must be the speed
    // before the impact, not what was left after it.
    EXPECT_GT(bulletSaw.Collisions[0].RelativeVelocity.x, -c.Impulse / c.Mass * 1.01f);
    EXPECT_LT(bulletSaw.Collisions[0].RelativeVelocity.x, -c.Impulse / c.Mass * 0.99f);
}

INSTANTIATE_TEST_SUITE_P(Rifles, PhysicsBullets,
                         ::testing::Values(BulletCase{"capsule", 0.01f, 1000.f}, BulletCase{"capsule", 0.05f, 30000.f},
                                           BulletCase{"capsule", 0.01f, 30000.f}, BulletCase{"wall", 0.05f, 1000.f},
                                           BulletCase{"wall", 0.01f, 30000.f}),
                         [](const auto& info) {
                             // Test names may hold only letters, digits and underscores and must
                             // differ. Mass in whole grams and the impulse give names such as
                             // capsule_10g_1000.
                             return std::string(info.param.Target) + "_" + std::to_string(int(info.param.Mass * 1000)) +
                                    "g_" + std::to_string(int(info.param.Impulse));
                         });

TEST(PhysicsBodies, AnExplosionPushesBodiesAwayAndTheUpwardModifierLiftsThem) {
    auto w = TestWorld::Empty();
    // With no gravity the explosion is the only thing that can move the bodies, which lets the
    // last one be compared with exactly zero.
    Physics::SetGravity({0, 0, 0});
    struct Case {
        Vector3 At;
        float Upwards;
    };
    // Distances from the centre are 2, 4, 2 and 8 m against a radius of 6. The first pair compares
    // near with far, the third adds the upward modifier, and the fourth lies wholly outside, its
    // nearest surface being 7.5 m away.
    const std::vector<Case> cases = {{{2, 0, 0}, 0.f}, {{0, 0, -4}, 0.f}, {{-2, 0, 0}, 2.f}, {{0, 0, 8}, 2.f}};
    std::vector<Rigidbody*> bodies;
    for (std::size_t i = 0; i < cases.size(); ++i) {
        Object& o = Make(w, "B" + std::to_string(i), cases[i].At);
        Sphere(o, 0.5f);
        bodies.push_back(&Body(o, 2.f));
    }
    Steps(w, 1);
    for (std::size_t i = 0; i < cases.size(); ++i) bodies[i]->AddExplosionForce(100.f, {0, 0, 0}, 6.f, cases[i].Upwards, ForceMode::Impulse);
    Steps(w, 1);
    const Vector3 near = bodies[0]->Velocity(), far = bodies[1]->Velocity(), lifted = bodies[2]->Velocity();
    EXPECT_GT(near.x, 0.f);
    EXPECT_NEAR(near.y, 0.f, 1e-3f);
    EXPECT_LT(far.z, 0.f);
    EXPECT_GT(glm::length(near), glm::length(far)) << "the push falls off with distance";
    EXPECT_LT(lifted.x, 0.f);
    EXPECT_GT(lifted.y, 0.f) << "the upward modifier lowers the centre";
    EXPECT_EQ(bodies[3]->Velocity(), Vector3(0.f)) << "beyond the radius nothing moves";
}

struct ForceCase {
    ForceMode Mode;
    // For Force this is 3 * 0.02 / 2 = 0.03 m/s and for Impulse 3 / 2 = 1.5; the other two modes
    // leave mass out, giving 0.06 and 3. Only Force and Acceleration are multiplied by the step's
    // length.
    float Expected;                    // velocity after the step, for three pushes of 1 on 2 kg
};

class PhysicsForces : public ::testing::TestWithParam<ForceCase> {};

const char* ModeName(ForceMode mode) {
    switch (mode) {
    case ForceMode::Force: return "Force";
    case ForceMode::Acceleration: return "Acceleration";
    case ForceMode::Impulse: return "Impulse";
    case ForceMode::VelocityChange: return "VelocityChange";
    }
    // Reached only by a value outside the enum. It keeps the function returning something for any
    // input.
    return "?";
}

TEST_P(PhysicsForces, ForcesAddedInThreeFramesBetweenTwoStepsAllApplyInTheNextStep) {
    auto w = TestWorld::Empty();
    Physics::SetGravity({0, 0, 0});
    Object& o = Make(w, "Crate", {0, 0, 0});
    o.GetTransform().SetEulerAngles({0, 90, 0});       // its right is the world's -z
    Box(o, {1, 1, 1});
    Rigidbody& body = Body(o, 2.f);
    body.AngularDrag = 0.f;
    // Short frames are run until a step has just been taken. From there three frames of 0.005 s
    // make 0.015 s and cause no step, and the fourth completes the 0.02 s.
    const uint64_t start = w->PhysicsStepCount();
    while (w->PhysicsStepCount() == start) w->Frame(0.005);
    for (int frame = 0; frame < 3; ++frame) {
        // One push in each frame, so the test fails if a later push replaces an earlier one or if
        // forces are cleared at the end of a frame.
        body.AddRelativeForce({1, 0, 0}, GetParam().Mode);
        w->Frame(0.005);
    }
    EXPECT_EQ(body.Velocity(), Vector3(0.f)) << "nothing applies before the step";
    const uint64_t before = w->PhysicsStepCount();
    w->Frame(0.005);
    // Exactly one step must have run. With two, Force and Acceleration could seem right or wrong
    // for the wrong reason.
    ASSERT_EQ(w->PhysicsStepCount(), before + 1);
    EXPECT_NEAR(body.Velocity().z, -GetParam().Expected, 1e-4f);
    EXPECT_NEAR(body.Velocity().x, 0.f, 1e-4f);
    // Two more steps without a push. A force still held would go on adding speed; with gravity
    // off, the velocity must stay as it was.
    Steps(w, 2);
    EXPECT_NEAR(body.Velocity().z, -GetParam().Expected, 1e-4f) << "the forces were cleared after their step";
}

INSTANTIATE_TEST_SUITE_P(Modes, PhysicsForces,
                         ::testing::Values(ForceCase{ForceMode::Force, 3.f * 0.02f / 2.f},
                                           ForceCase{ForceMode::Acceleration, 3.f * 0.02f},
                                           ForceCase{ForceMode::Impulse, 3.f / 2.f},
                                           ForceCase{ForceMode::VelocityChange, 3.f}),
                         [](const auto& info) { return std::string(ModeName(info.param.Mode)); });

// Pushes once, from inside a physics step.
class StepPusher : public Component {
public:
    // Starts at -1 so that a value never read cannot be taken for a body that did not move.
    Vector3 SeenAfter{-1.f};
    int step = 0;
    void OnPhysicsStep() override {
        auto* body = GetComponent<Rigidbody>();
        // Read in the second step, before that step has moved anything, so it shows what the first
        // step made of the push.
        if (step == 1) SeenAfter = body->Velocity();
        if (step++ == 0) body->AddForce({0, 0, 50}, ForceMode::Force);
    }
};

TEST(PhysicsBodies, AForceAddedInAPhysicsStepAppliesInThatStep) {
    auto w = TestWorld::Empty();
    Physics::SetGravity({0, 0, 0});
    Object& o = Make(w, "Cart", {0, 0, 0});
    Sphere(o, 0.5f);
    Body(o, 1.f);
    auto& pusher = *o.AddComponent<StepPusher>();
    Steps(w, 2);
    // 50 N on 1 kg for 0.02 s gives 1 m/s. A push held over to the following step would leave 0
    // here.
    EXPECT_NEAR(pusher.SeenAfter.z, 50.f * Step, 1e-4f);
}

TEST(PhysicsBodies, ASleptBodyHangsInTheAirUntilWokenAndFrozenAxesHold) {
    auto w = TestWorld::Empty();
    Ground(w);
    Object& o = Make(w, "Balloon", {0, 5, 0});
    Sphere(o, 0.5f);
    Rigidbody& body = Body(o);
    // One step of falling lowers the ball by about 4 mm, which is within the 0.01 m allowed after
    // the sleep.
    Steps(w, 1);
    body.Sleep();
    Steps(w, 50);
    EXPECT_TRUE(body.IsSleeping());
    EXPECT_NEAR(o.GetTransform().Position().y, 5.f, 0.01f);
    body.WakeUp();
    // One second of falling covers the 4.5 m down to the ground, where the ball's centre rests at
    // 0.5.
    Steps(w, 50);
    EXPECT_LT(o.GetTransform().Position().y, 1.f);

    Object& hull = Make(w, "Hull", {10, 3, 0});
    Box(hull, {2, 1, 4});
    Rigidbody& boat = Body(hull, 100.f);
    // Height is held by the constraint alone, as the hull hangs in the air with gravity still on.
    boat.Constraints = Freeze::PositionY | Freeze::RotationX | Freeze::RotationZ;
    Steps(w, 1);
    boat.AddForce({500, 0, 0});
    // Torque is given about all three axes on purpose: only the part about y may turn the hull, so
    // its up direction has to stay upright.
    boat.AddTorque({300, 300, 300});
    Steps(w, 20);
    EXPECT_NEAR(hull.GetTransform().Position().y, 3.f, 1e-4f);
    EXPECT_GT(hull.GetTransform().Position().x, 10.f);
    EXPECT_NEAR(hull.GetTransform().Up().y, 1.f, 1e-4f);
    EXPECT_GT(std::abs(boat.AngularVelocity().y), 0.f) << "yaw was left free";
    boat.Constraints = Freeze::None;                    // loses all constraints: it falls
    Steps(w, 60);
    EXPECT_LT(hull.GetTransform().Position().y, 1.f);
}

TEST(PhysicsBodies, MassDragAndGravityMayChangeInPlay) {
    auto w = TestWorld::Empty();
    Object& o = Make(w, "Stone", {0, 100, 0});
    Sphere(o, 0.5f);
    Rigidbody& stone = Body(o, 1.f);
    stone.UseGravity = false;
    Steps(w, 10);
    // Compared exactly: with gravity off, not even a rounding error may gather over ten steps.
    EXPECT_EQ(stone.Velocity(), Vector3(0.f));
    stone.UseGravity = true;
    Physics::SetGravity({0, -20, 0});
    EXPECT_EQ(Physics::Gravity(), Vector3(0, -20, 0));
    Steps(w, 10);
    // Ten steps at 20 m/s² come to -4 m/s. The new gravity must also reach a body that was made
    // before it was set.
    EXPECT_NEAR(stone.Velocity().y, -20.f * 10 * Step, 1e-3f);
    stone.Drag = 10.f;                                 // sheds a fifth of its speed each step
    const float before = stone.Velocity().y;
    Steps(w, 1);
    // Drag is taken from the old speed before gravity is added: -4 * 0.8 - 0.4 = -3.6. The other
    // order would give -3.52, far outside the tolerance.
    EXPECT_NEAR(stone.Velocity().y, before * (1.f - 10.f * Step) - 20.f * Step, 1e-3f);
    // Drag is cleared and the velocity zeroed so that the next result depends on the new mass
    // alone: 40 / 4 = 10 m/s, less the step's 0.4 of gravity.
    stone.Drag = 0.f;
    stone.Mass = 4.f;
    stone.SetVelocity({0, 0, 0});
    stone.AddForce({0, 40, 0}, ForceMode::Impulse);
    Steps(w, 1);
    EXPECT_NEAR(stone.Velocity().y, 10.f - 20.f * Step, 1e-3f);
}

TEST(PhysicsBodies, KinematicMovesSweepAndTeleportsPlaceAtOnce) {
    auto w = TestWorld::Empty();
    Physics::SetGravity({0, 0, 0});
    Object& ram = Make(w, "Ram", {0, 0, 0});
    Box(ram, {1, 1, 1});
    Rigidbody& kinematic = Body(ram, 1.f, true);
    Object& crate = Make(w, "Crate", {2, 0, 0});
    Box(crate, {1, 1, 1});
    Rigidbody& loose = Body(crate);
    Steps(w, 1);
    // The ram reaches the crate at x = 1 and goes on to 2, where its face is at 2.5. The crate's
    // centre cannot then be nearer than about 3 without the two overlapping.
    for (int i = 1; i <= 20; ++i) {
        kinematic.MovePosition({0.1f * i, 0, 0});
        Steps(w, 1);
    }
    EXPECT_NEAR(ram.GetTransform().Position().x, 2.f, 1e-4f);
    EXPECT_GT(crate.GetTransform().Position().x, 2.9f) << "the ram pushed the crate";
    loose.SetVelocity({0, 3, 0});
    // No step is run before the checks that follow, so the transform and the world that rays see
    // must both be up to date as soon as Teleport returns.
    loose.Teleport({50, 0, 0}, Quaternion(1, 0, 0, 0));
    EXPECT_EQ(crate.GetTransform().Position(), Vector3(50, 0, 0));
    RaycastHit hit;
    EXPECT_TRUE(Physics::Raycast({50, 5, 0}, {0, -1, 0}, hit));
    EXPECT_EQ(hit.HitObject, &crate);
    // A teleport changes the place only. The velocity set before it is kept.
    EXPECT_NEAR(loose.Velocity().y, 3.f, 1e-4f);
}

// Moves its object along x every physics step.
class Driver : public Component {
public:
    float Speed = 3.f;
    void OnPhysicsStep() override {
        // A body is driven by its velocity and left for physics to move. Without one the transform
        // is moved 0.06 m a step, which at 3 m/s covers the same ground.
        if (auto* body = GetComponent<Rigidbody>()) body->SetVelocity({Speed, 0, 0});
        else GetTransform().SetPosition(GetTransform().Position() + Vector3(Speed * Step, 0, 0));
    }
};

class PhysicsKinematicChild : public ::testing::TestWithParam<bool> {};

TEST_P(PhysicsKinematicChild, AKinematicChildOnAMovingParentTouchesWhatTheParentDrivesInto) {
    const bool parentIsBody = GetParam();
    auto w = TestWorld::Empty();
    Ground(w);
    Object& cart = Make(w, "Cart", {0, 1, 0});
    if (parentIsBody) {
        Box(cart, {1, 1, 1});
        // Without gravity the cart keeps its height of 1 m, so both kinds of parent carry the
        // blade along the same line.
        Body(cart, 50.f).UseGravity = false;
    }
    cart.AddComponent<Driver>();
    Object& blade = Make(w, "Blade", {0, 0, 0});
    blade.GetTransform().SetParent(&cart, false);
    blade.GetTransform().SetLocalPosition({1.5f, 0, 0});
    Box(blade, {1, 0.5f, 0.5f});
    // The blade has its own kinematic body under the cart, so it is a separate body carried by its
    // parent and not one more shape of the cart's.
    Body(blade, 1.f, true);
    auto& bladeFelt = *blade.AddComponent<Recorder>();
    Object& crate = Make(w, "Crate", {5, 0.5f, 0});
    Box(crate, {1, 1, 1});
    Body(crate, 5.f);
    auto& crateFelt = *crate.AddComponent<Recorder>();
    // The gap from the blade's front at x = 2 to the crate's face at 4.5 closes in about 42 steps.
    // The rest pushes the crate along, the blade's front ending near 6.5.
    Steps(w, 75);
    EXPECT_EQ(crateFelt.Hits["Blade"], 1);
    EXPECT_EQ(bladeFelt.Hits["Crate"], 1);
    EXPECT_GT(crate.GetTransform().Position().x, 6.f) << "the blade pushed the crate along";
    // The crate also touches the ground, and that contact may come first in the list, so the
    // blade's has to be looked up by name.
    const auto byBlade = std::find_if(crateFelt.Collisions.begin(), crateFelt.Collisions.end(),
                                      [](const Collision& c) { return c.GetObject().Name == "Blade"; });
    ASSERT_NE(byBlade, crateFelt.Collisions.end());
    const Collision& c = *byBlade;
    EXPECT_EQ(c.Other, blade.GetComponent<BoxCollider>());
    // The body named is the blade's own, although its parent may be a body too: the nearest one
    // upwards counts.
    EXPECT_EQ(c.Body(), blade.GetComponent<Rigidbody>());
    EXPECT_GT(c.Contacts.at(0).Normal.x, 0.5f) << "the normal points from the blade towards the crate";
}

INSTANTIATE_TEST_SUITE_P(Parents, PhysicsKinematicChild, ::testing::Values(false, true),
                         [](const auto& info) { return std::string(info.param ? "DynamicParent" : "ScriptedParent"); });

TEST(PhysicsBodies, ChildCollidersMoveWithTheNearestBodyAndReportToItsObject) {
    auto w = TestWorld::Empty();
    Ground(w);
    Object& rider = Make(w, "Rider", {0, 3, 0});
    // The rider has no collider of its own. Its shape is made up of the two children, and frozen
    // rotation keeps the narrow feet from tipping over.
    Body(rider, 70.f).Constraints = Freeze::Rotation;
    auto& riderFelt = *rider.AddComponent<Recorder>();
    Object& torso = Make(w, "Torso", {0, 0, 0});
    torso.GetTransform().SetParent(&rider, false);
    torso.GetTransform().SetLocalPosition({0, 1.2f, 0});
    Box(torso, {0.5f, 0.8f, 0.3f});
    Object& feet = Make(w, "Feet", {0, 0, 0});
    feet.GetTransform().SetParent(&rider, false);
    // The feet are 0.6 m tall and centred 0.3 above the rider's origin, so their soles are at that
    // origin and the rider comes to rest at y = 0.
    feet.GetTransform().SetLocalPosition({0, 0.3f, 0});
    Box(feet, {0.4f, 0.6f, 0.4f});
    auto& feetFelt = *feet.AddComponent<Recorder>();
    Steps(w, 100);
    EXPECT_NEAR(rider.GetTransform().Position().y, 0.f, 0.03f) << "it rests on its feet";
    // One contact is told to two objects, the body's and the touching collider's own, and each
    // hears it once.
    EXPECT_EQ(riderFelt.Hits["Ground"], 1);
    EXPECT_EQ(feetFelt.Hits["Ground"], 1);
    ASSERT_FALSE(riderFelt.Collisions.empty());
    // Own tells the body's object which of its several colliders was touched, here the feet and
    // not the torso.
    EXPECT_EQ(riderFelt.Collisions[0].Own, feet.GetComponent<BoxCollider>());
    RaycastHit hit;
    ASSERT_TRUE(Physics::Raycast({5, 1.2f, 0}, {-1, 0, 0}, hit));
    EXPECT_EQ(hit.HitObject, &torso);
    // The hit names the torso as the object and the rider as the body, so code that wants whoever
    // owns the part should go by HitBody.
    EXPECT_EQ(hit.HitBody, rider.GetComponent<Rigidbody>());
    EXPECT_NEAR(hit.Point.x, 0.25f, 1e-3f);
    // A pack lying apart, picked up: its strap, a child of the pack, now moves with the rider.
    Object& pack = Make(w, "Pack", {20, 0, 0});
    Object& strap = Make(w, "Strap", {20, 0.5f, 0});
    strap.GetTransform().SetParent(&pack);
    Box(strap, {0.3f, 0.3f, 0.3f});
    Steps(w, 1);
    ASSERT_TRUE(Physics::Raycast({20, 5, 0}, {0, -1, 0}, hit));
    // Neither the pack nor the strap has a body above it yet, so the strap is static.
    EXPECT_EQ(hit.HitBody, nullptr);
    // Only the pack is moved to a new parent. The strap beneath it must change from static to part
    // of the rider's body although its own parent stays the same.
    pack.GetTransform().SetParent(&rider, false);
    pack.GetTransform().SetLocalPosition({0, 0, -0.5f});
    Steps(w, 1);
    // At z = -0.5 the strap is clear of the torso and the feet, which reach no farther than 0.2 m
    // back, so nothing else on the rider can be met first.
    ASSERT_TRUE(Physics::Raycast({0, 5, -0.5f}, {0, -1, 0}, hit));
    EXPECT_EQ(hit.HitObject, &strap);
    EXPECT_EQ(hit.HitBody, rider.GetComponent<Rigidbody>());
    // Lifted off the ground: the contact ends, once.
    rider.GetComponent<Rigidbody>()->Teleport({0, 5, 0}, Quaternion(1, 0, 0, 0));
    Steps(w, 3);
    EXPECT_EQ(riderFelt.Partings["Ground"], 1);
    EXPECT_EQ(feetFelt.Partings["Ground"], 1);
}

// --- layers, masks and rays -------------------------------------------------------------------

struct LayerCase {
    int Faller, Floor;
    bool FallsThrough;
};

class PhysicsLayers : public ::testing::TestWithParam<LayerCase> {};

// The fixture's matrix: layers 8 and 9 do not touch (listed once, as [8, 9]).
TEST_P(PhysicsLayers, TheLayerMatrixFiltersBothWays) {
    const LayerCase& c = GetParam();
    auto w = TestWorld::Empty({.DataDir = TestWorld::SourcePath("tests/scenes/physics")});
    EXPECT_TRUE(Physics::GetIgnoreLayerCollision(8, 9));
    // The pair is asked for in both orders because the data lists it in only one.
    EXPECT_TRUE(Physics::GetIgnoreLayerCollision(9, 8));
    Ground(w, c.Floor);
    Object& o = Make(w, "Crate", {0, 2, 0}, c.Faller);
    Box(o, {1, 1, 1});
    Body(o);
    // A falling crate covers about 7 m in this 1.2 s and ends far below -2, while one that is
    // stopped rests at 0.5. The limit of -2 leaves no doubtful middle.
    Steps(w, 60);
    EXPECT_EQ(o.GetTransform().Position().y < -2.f, c.FallsThrough);
}

// The forbidden pair is tried with each layer on top; the other two cases show that layer 8 still
// meets an unlisted layer and that layer 9 still meets itself.
INSTANTIATE_TEST_SUITE_P(Pairs, PhysicsLayers,
                         ::testing::Values(LayerCase{8, 9, true}, LayerCase{9, 8, true}, LayerCase{8, 10, false},
                                           LayerCase{9, 9, false}),
                         [](const auto& info) {
                             return std::to_string(info.param.Faller) + "_onto_" + std::to_string(info.param.Floor);
                         });

TEST(PhysicsLayerMatrix, AMatrixChangedInPlayAppliesToBothOrders) {
    auto w = TestWorld::Empty();
    Ground(w, 12);
    Object& a = Make(w, "A", {0, 2, 0}, 11);
    Box(a, {1, 1, 1});
    Body(a);
    Steps(w, 60);
    ASSERT_NEAR(a.GetTransform().Position().y, 0.5f, 0.02f);
    // Given as 12, 11 and read back as 11, 12. The crate has been resting for a while, so the
    // change must also end a contact that exists and set a settled body falling.
    Physics::IgnoreLayerCollision(12, 11);
    EXPECT_TRUE(Physics::GetIgnoreLayerCollision(11, 12));
    Steps(w, 60);
    EXPECT_LT(a.GetTransform().Position().y, -2.f);
}

TEST(PhysicsRays, MasksPickLayersAndTheDefaultOneSkipsLayerTwo) {
    auto w = TestWorld::Empty();
    // The nearest of the three along the ray. Each query shows by what it returns whether this
    // screen was left out or met.
    Object& screen = Make(w, "Screen", {0, 0, 2}, Physics::IgnoreRaysLayer);
    Box(screen, {4, 4, 0.2f});
    Object& near = Make(w, "Near", {0, 0, 5}, 8);
    Box(near, {4, 4, 0.2f});
    Object& far = Make(w, "Far", {0, 0, 9}, 9);
    Box(far, {4, 4, 0.2f});
    RaycastHit hit;
    ASSERT_TRUE(Physics::Raycast({0, 0, 0}, {0, 0, 1}, hit));
    EXPECT_EQ(hit.HitObject, &near);
    // Measured to the surface and not the centre: 5 less half of the 0.2 m thickness. The normal
    // faces back towards the ray's start.
    EXPECT_NEAR(hit.Distance, 4.9f, 1e-3f);
    EXPECT_NEAR(hit.Normal.z, -1.f, 1e-3f);
    ASSERT_TRUE(Physics::Raycast({0, 0, 0}, {0, 0, 1}, hit, 100.f, Physics::LayerBit(9)));
    EXPECT_EQ(hit.HitObject, &far);
    ASSERT_TRUE(Physics::Raycast({0, 0, 0}, {0, 0, 1}, hit, 100.f, Physics::AllLayers));
    EXPECT_EQ(hit.HitObject, &screen);
    // Near's face is 4.9 m away, so a ray of 4 m stops short of it even though its layer is in the
    // mask.
    EXPECT_FALSE(Physics::Raycast({0, 0, 0}, {0, 0, 1}, 4.f, Physics::LayerBit(8)));
    const auto all = Physics::RaycastAll({0, 0, 0}, {0, 0, 1});
    ASSERT_EQ(all.size(), 2u);
    // The hits come in order of distance, and the screen is missing because no mask was given.
    EXPECT_EQ(all[0].HitObject, &near);
    EXPECT_EQ(all[1].HitObject, &far);
    // The sphere spans z from 4 to 6. All layers are asked for, so the screen at 2 and Far at 9
    // are left out by distance alone.
    const auto around = Physics::OverlapSphere({0, 0, 5}, 1.f, Physics::AllLayers);
    ASSERT_EQ(around.size(), 1u);
    EXPECT_EQ(&around[0]->GetObject(), &near);
}

class PhysicsRaysInside : public ::testing::TestWithParam<const char*> {};

TEST_P(PhysicsRaysInside, ARayStartingInsideAColliderAndThroughATriggerMeetsOnlyWhatLiesBeyond) {
    const std::string shape = GetParam();
    auto w = TestWorld::Empty();
    Object& shell = Make(w, "Shell", {0, 0, 0});
    // "dynamic" takes the same branch as "capsule" and then gets a body below, which repeats the
    // test on a shape that is not static.
    if (shape == "box") Box(shell, {2, 2, 2});
    else if (shape == "sphere") Sphere(shell, 1.f);
    else {
        auto* c = shell.AddComponent<CapsuleCollider>();
        c->Direction = 2;                              // lying along the ray
        c->Height = 3.f;
    }
    if (shape == "dynamic") Body(shell).UseGravity = false;
    Object& fog = Make(w, "Fog", {0, 0, 3});
    // Spans z from 2.5 to 3.5, right across the ray. A trigger must not be returned as a hit.
    Box(fog, {4, 4, 1}, true);
    Object& wall = Make(w, "Wall", {0, 0, 6});
    Box(wall, {4, 4, 0.2f});
    Steps(w, 1);
    RaycastHit hit;
    ASSERT_TRUE(Physics::Raycast({0, 0, 0.2f}, {0, 0, 1}, hit));
    EXPECT_EQ(hit.HitObject, &wall);
    const auto all = Physics::RaycastAll({0, 0, 0.2f}, {0, 0, 1});
    // A count of one shows that neither the shell the ray starts in nor the fog is listed, not
    // merely that the wall comes first.
    ASSERT_EQ(all.size(), 1u);
    EXPECT_EQ(all[0].HitObject, &wall);
    // From outside, the shell is met.
    ASSERT_TRUE(Physics::Raycast({0, 0, -5}, {0, 0, 1}, hit));
    // The same shell that was passed over from within has to be met from outside, so it was not
    // simply missing from the world.
    EXPECT_EQ(hit.HitObject, &shell);
}

INSTANTIATE_TEST_SUITE_P(Shapes, PhysicsRaysInside, ::testing::Values("box", "sphere", "capsule", "dynamic"),
                         [](const auto& info) { return std::string(info.param); });

TEST(PhysicsRays, DeactivatedAndDestroyedObjectsLeaveTheWorldAtOnce) {
    auto w = TestWorld::Empty();
    Object& post = Make(w, "Post", {0, 0, 5});
    Box(post, {1, 1, 1});
    EXPECT_TRUE(Physics::Raycast({0, 0, 0}, {0, 0, 1}));   // a collider just made is in the world
    // No frame is run anywhere in this test, so each change has to reach the physics world within
    // the call that makes it.
    post.SetActive(false);
    EXPECT_FALSE(Physics::Raycast({0, 0, 0}, {0, 0, 1}));
    post.SetActive(true);
    EXPECT_TRUE(Physics::Raycast({0, 0, 0}, {0, 0, 1}));
    Destroy(&post);
    EXPECT_FALSE(Physics::Raycast({0, 0, 0}, {0, 0, 1}));
}

struct ChangeCase {
    const char* Change;
    float FaceAt;                      // where a ray along -x meets the box's +x face
};

class PhysicsColliderChanges : public ::testing::TestWithParam<ChangeCase> {};

TEST_P(PhysicsColliderChanges, SizeCentreAndScaleChangesReshapeTheCollider) {
    const ChangeCase& c = GetParam();
    auto w = TestWorld::Empty();
    Object& parent = Make(w, "Parent", {0, 0, 0});
    Object& o = Make(w, "Block", {0, 0, 0});
    o.GetTransform().SetParent(&parent, false);
    // A cube reaching 1 m from the origin. The ray comes in from x = 10, so the face it meets
    // moves with the half size, the centre and the scale along x.
    BoxCollider& box = Box(o, {2, 2, 2});
    // The shape exists and has been stepped once before the change, so the test is of reshaping an
    // old collider, not of making a new one.
    Steps(w, 1);
    const std::string change = c.Change;
    if (change == "size") box.Size = {4, 2, 2};
    if (change == "centre") box.Center = {1, 0, 0};
    if (change == "scale") o.GetTransform().SetLocalScale({3, 1, 1});
    if (change == "parent scale") parent.GetTransform().SetLocalScale({2, 2, 2});
    if (change == "centre and scale") {
        // The scale applies to the centre as well as to the size: the face at 1 + 1 = 2 comes out
        // at 4 with a scale of 2.
        box.Center = {1, 0, 0};
        o.GetTransform().SetLocalScale({2, 1, 1});
    }
    Steps(w, 1);
    RaycastHit hit;
    ASSERT_TRUE(Physics::Raycast({10, 0, 0}, {-1, 0, 0}, hit));
    EXPECT_NEAR(hit.Point.x, c.FaceAt, 1e-3f);
}

INSTANTIATE_TEST_SUITE_P(Changes, PhysicsColliderChanges,
                         ::testing::Values(ChangeCase{"none", 1.f}, ChangeCase{"size", 2.f}, ChangeCase{"centre", 2.f},
                                           ChangeCase{"scale", 3.f}, ChangeCase{"parent scale", 2.f},
                                           ChangeCase{"centre and scale", 4.f}),
                         [](const auto& info) {
                             std::string name = info.param.Change;
                             // Test names may not contain spaces, so "centre and scale" becomes
                             // centre_and_scale.
                             std::replace(name.begin(), name.end(), ' ', '_');
                             return name;
                         });

TEST(PhysicsMeshes, ANamedTriangleMeshHoldsAConvexOneAndMayBeReplacedInPlay) {
    auto w = TestWorld::Empty({.DataDir = TestWorld::SourcePath("tests/scenes/physics")});
    Object& floor = Make(w, "Floor", {0, 0, 0});
    auto* ground = floor.AddComponent<MeshCollider>();
    ground->SharedMesh.Name = "floor";
    RaycastHit hit;
    ASSERT_TRUE(Physics::Raycast({1, 5, 1}, {0, -1, 0}, hit));
    EXPECT_NEAR(hit.Point.y, 0.f, 1e-4f);
    // The floor's triangles face up only, so a ray from below passes through.
    EXPECT_FALSE(Physics::Raycast({1, -5, 1}, {0, 1, 0})) << "the back of its triangles is not met";
    Object& rock = Make(w, "Rock", {0, 3, 0});
    auto* hull = rock.AddComponent<MeshCollider>();
    hull->SharedMesh.Name = "box";
    // The rock moves, so it uses the convex hull of its mesh; the plain triangle mesh is kept for
    // the static floor.
    hull->Convex = true;
    Body(rock, 10.f);
    Steps(w, 100);
    EXPECT_NEAR(rock.GetTransform().Position().y, 0.5f, 0.03f);
    // The floor's mesh replaced in play by a raised plateau, then raised again in place.
    auto plateau = std::make_shared<Mesh>();
    // The corners are wound so that both triangles face up. With the order reversed, the ray from
    // above would pass through their backs.
    plateau->Positions = {{-10, 2, -10}, {-10, 2, 10}, {10, 2, 10}, {10, 2, -10}};
    plateau->Indices = {0, 1, 2, 0, 2, 3};
    plateau->Changed();
    // The ray right after it must already meet the plateau, with no step between.
    ground->SetMesh(plateau);
    ASSERT_TRUE(Physics::Raycast({1, 5, 1}, {0, -1, 0}, hit));
    EXPECT_NEAR(hit.Point.y, 2.f, 1e-4f);
    for (Vector3& p : plateau->Positions) p.y = 3.f;
    // Writing to Positions tells nobody. Changed() marks the mesh as edited, and the collider
    // sharing it takes up the new heights in a later step.
    plateau->Changed();
    Steps(w, 2);                                       // this folder's step is 0.025 s
    ASSERT_TRUE(Physics::Raycast({1, 5, 1}, {0, -1, 0}, hit));
    EXPECT_NEAR(hit.Point.y, 3.f, 1e-4f);
}

// --- the height-field seam --------------------------------------------------------------------

// A height field the way a terrain collider plugs in: the heights live here, Bullet reads them in
// place, and the shape is rebuilt after an edit.
class FieldCollider : public Collider {
public:
    // Posts along each side, so there is one fewer cell than posts: 17 posts over 32 m make 16
    // cells of 2 m.
    int Resolution = 17;
    float Size = 32.f;
    // Stored row by row, x fastest. Bullet keeps a pointer into this array, so it must not be
    // resized or reallocated while a shape made from it is in use.
    std::vector<float> Heights;

    void Raise(int x, int z, float height) {
        Heights[z * Resolution + x] = height;
        // The shape has to be made anew and not just re-read, since the lowest and highest heights
        // and the offset that follows from them are fixed when it is made.
        RebuildShape();
    }

protected:
    MadeShape MakeShape(const Vector3& scale) override {
        // Fills in flat ground at height 1 only if the owner has set no heights. There must be
        // Resolution squared of them.
        if (Heights.empty()) Heights.assign(Resolution * Resolution, 1.f);
        // The exact range matters twice: Bullet bounds the field by it, and the offset returned
        // below is its middle.
        float lo = Heights[0], hi = Heights[0];
        for (float h : Heights) lo = std::min(lo, h), hi = std::max(hi, h);
        // The 1 makes y the up axis, and the field reads Heights in place without copying it.
        auto shape = std::make_unique<btHeightfieldTerrainShape>(Resolution, Resolution, Heights.data(), lo, hi, 1, false);
        // Bullet sets the posts 1 unit apart, so the spacing goes into the scaling along x and z.
        // Heights are already in metres and take only the object's own scale.
        const float spacing = Size / (Resolution - 1);
        shape->setLocalScaling(btVector3(spacing * scale.x, scale.y, spacing * scale.z));
        // Bullet centres the field on the middle of its height range; the object's origin is a corner.
        return {std::move(shape), Vector3(Size * 0.5f * scale.x, (lo + hi) * 0.5f * scale.y, Size * 0.5f * scale.z)};
    }
};

TEST(PhysicsHeightField, RaysAndBodiesMeetTheHeightsAndAnEditMovesThem) {
    auto w = TestWorld::Empty();
    // Puts the 32 m field's corner at -16, so the world's origin is in its middle.
    Object& land = Make(w, "Land", {-16, 0, -16});
    auto& field = *land.AddComponent<FieldCollider>();
    field.Heights.assign(17 * 17, 1.f);
    // With a range of 1 to 3 the offset is 2 while nearly all the ground is at 1. A field placed
    // without that correction would fail the next check.
    field.Heights[0] = 3.f;                            // a far corner post: the range is 1..3
    RaycastHit hit;
    ASSERT_TRUE(Physics::Raycast({0.5f, 10, 0.5f}, {0, -1, 0}, hit));
    EXPECT_NEAR(hit.Point.y, 1.f, 1e-4f);
    EXPECT_NEAR(hit.Normal.y, 1.f, 1e-4f);
    EXPECT_EQ(hit.HitCollider, &field);
    EXPECT_FALSE(Physics::Raycast({0.5f, -10, 0.5f}, {0, 1, 0})) << "from below, the ground is not met";
    Object& ball = Make(w, "Ball", {4, 4, 4});
    Sphere(ball, 0.5f);
    Body(ball);
    // Keeps the ball over its spot, so it cannot roll away before its height is read. It should
    // rest its radius of 0.5 above the ground at 1.
    ball.GetComponent<Rigidbody>()->Constraints = Freeze::PositionX | Freeze::PositionZ;
    Steps(w, 100);
    EXPECT_NEAR(ball.GetTransform().Position().y, 1.5f, 0.03f);
    // A mound raised under the ray's point: the point (16, 16) of the field is the world's origin.
    field.Raise(8, 8, 5.f);
    // No step is run after the edit, so the rebuilt shape must be in the world at once. Post 8 at
    // 2 m spacing is 16 m from the corner.
    ASSERT_TRUE(Physics::Raycast({0, 10, 0}, {0, -1, 0}, hit));
    EXPECT_NEAR(hit.Point.y, 5.f, 1e-3f);
}

// --- surface materials ------------------------------------------------------------------------

PhysicsMaterial Surface(float friction, PhysicsCombine rule = PhysicsCombine::Average, float bounce = 0.f,
                        PhysicsCombine bounceRule = PhysicsCombine::Average) {
    // The struct takes both numbers first and then both rules, while the parameters here pair each
    // number with its rule.
    return {friction, bounce, rule, bounceRule};
}

// A box slid at 5 m/s over the ground slows by the combined friction times g; the ground is a box,
// or a height field, whose triangles must still find their collider's material.
TEST(PhysicsMaterials, ASlidingBoxSlowsByTheFrictionOfTheRuleThatComesLast) {
    struct Case {
        const char* Name;
        PhysicsMaterial Box, Ground;
        float Friction;                    // combined
    };
    // When the two surfaces have different rules, the later of Average, Minimum, Multiply, Maximum
    // decides. Multiply over Minimum gives 0.5 * 0.4 = 0.2, and Maximum over Multiply gives the
    // larger of 0.1 and 0.4.
    const Case cases[] = {
        {"two default surfaces", {}, {}, 0.6f},
        {"average", Surface(0.2f), Surface(0.4f), 0.3f},
        {"minimum beats average", Surface(0.2f, PhysicsCombine::Minimum), {}, 0.2f},
        {"multiply beats minimum", Surface(0.5f, PhysicsCombine::Minimum), Surface(0.4f, PhysicsCombine::Multiply), 0.2f},
        {"maximum beats multiply", Surface(0.1f, PhysicsCombine::Multiply), Surface(0.4f, PhysicsCombine::Maximum), 0.4f},
        {"ice", Surface(0.f, PhysicsCombine::Minimum), {}, 0.f},
    };
    for (bool field : {false, true}) {
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(c.Name) + (field ? " on a height field" : " on a box"));
            auto w = TestWorld::Empty();
            if (field) {
                // The field's default height is 1, so placing it at y = -1 puts its surface at 0,
                // level with the top of the box ground.
                Object& land = Make(w, "Land", {-16, -1, -16});
                auto& ground = *land.AddComponent<FieldCollider>();
                ground.Heights.assign(17 * 17, 1.f);
                ground.Material = c.Ground;
            } else {
                Ground(w).GetComponent<BoxCollider>()->Material = c.Ground;
            }
            Object& o = Make(w, "Box", {0, 0.25f, 0});
            Box(o, {0.5f, 0.5f, 0.5f}).Material = c.Box;
            Rigidbody& body = Body(o, 10.f);
            // Keeps the box flat, so that it slides and does not tumble, and friction alone slows
            // it.
            body.Constraints = Freeze::Rotation;
            Steps(w, 10);
            body.SetVelocity({5, 0, 0});
            Steps(w, 25);
            // 25 steps are half a second. With the default 0.6 the box loses 0.6 * 9.81 * 0.5 =
            // 2.94 m/s and is left with about 2.06.
            EXPECT_NEAR(body.Velocity().x, 5.f - c.Friction * 9.81f * 0.5f, 0.15f);
        }
    }
}

// The child collider that touches decides, not the body's first one.
TEST(PhysicsMaterials, ACompoundBodySlidesOnTheMaterialOfTheChildThatTouches) {
    auto w = TestWorld::Empty();
    Ground(w);
    Object& sled = Make(w, "Sled", {0, 1, 0});
    Box(sled, {1, 0.2f, 1});                             // the seat, clear of the ground
    // Sits from y = 0 to 0.2 while the seat's underside is at 0.9, so the runner is the only part
    // that touches the ground.
    Object& runner = Make(w, "Runner", {0, 0.1f, 0});
    runner.GetTransform().SetParent(&sled);
    Box(runner, {1, 0.2f, 1}).Material = Surface(0.f, PhysicsCombine::Minimum);
    Rigidbody& body = Body(sled, 10.f);
    body.Constraints = Freeze::Rotation;
    Steps(w, 50);
    body.SetVelocity({5, 0, 0});
    Steps(w, 25);
    // At the seat's friction the speed would be near 2 by now, so the two materials cannot be
    // confused.
    EXPECT_NEAR(body.Velocity().x, 5.f, 0.1f) << "the runner's ice, not the seat's 0.6";
}

// A ball dropped from 2 m comes back up to about the square of the combined bounciness times 2 m.
TEST(PhysicsMaterials, ADroppedBallReboundsByTheCombinedBounciness) {
    struct Case {
        const char* Name;
        PhysicsMaterial Ball;
        float Bounce;
    };
    // Rebound heights follow from the square: 0.4 gives 0.32 m and 0.8 gives 1.28 m. The ground's
    // own bounciness is 0, so averaging halves the ball's 0.8, while the maximum keeps it.
    const Case cases[] = {
        {"default: no bounce", {}, 0.f},
        {"average with the ground's none", Surface(0.6f, PhysicsCombine::Average, 0.8f), 0.4f},
        {"maximum", Surface(0.6f, PhysicsCombine::Average, 0.8f, PhysicsCombine::Maximum), 0.8f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        auto w = TestWorld::Empty();
        Ground(w);
        // The centre is at 2.5 and the radius 0.5, so the underside starts 2 m up. Heights below
        // are measured from the underside.
        Object& ball = Make(w, "Ball", {0, 2.5f, 0});
        Sphere(ball, 0.5f).Material = c.Ball;
        Body(ball);
        float lowest = 10.f, rebound = 0.f;
        for (int i = 0; i < 150; ++i) {
            Steps(w, 1);
            const float y = ball.GetTransform().Position().y - 0.5f;
            // Until the ball has come within 0.2 m of the ground only the lowest point is
            // followed; after that the highest. It lands at about 6.3 m/s, 0.13 m a step, so some
            // sample is sure to fall below 0.2.
            if (lowest > 0.2f) lowest = std::min(lowest, y);
            else rebound = std::max(rebound, y);
        }
        EXPECT_NEAR(rebound, c.Bounce * c.Bounce * 2.f, 0.15f);
    }
}

TEST(PhysicsMaterials, ABadMaterialInSceneDataNamesItsKey) {
    struct Case {
        const char* Material;
        const char* Says;
    };
    // The first two values are just outside their ranges; the others are a rule that does not
    // exist, a key that does not exist, and a bare number where an object belongs.
    const Case cases[] = {
        {R"({"Friction": -0.1})", "Friction: expected a number from 0 to 10"},
        {R"({"Bounciness": 1.5})", "Bounciness: expected a number from 0 to 1"},
        {R"({"FrictionCombine": "Mean"})", "FrictionCombine: expected \"Average\""},
        {R"({"Grip": 1})", "unknown key"},
        {R"(0.6)", "expected a physics material"},
    };
    // The process id keeps test processes running at the same time out of each other's folder.
    const fs::path dir = fs::temp_directory_path() / ("physics_materials_" + std::to_string(::getpid()));
    fs::create_directories(dir);
    TestWorld w = TestWorld::Empty({.DataDir = dir.string()});
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Material);
        // The stream is a temporary, so the file is written out and closed at the end of this
        // statement, before the scene is loaded. Each case overwrites the last.
        std::ofstream(dir / "scene.json") << R"({"objects": [{"name": "Crate", "components": {"BoxCollider": {"Material": )"
                                          << c.Material << "}}}]}";
        try {
            w->LoadSceneNow((dir / "scene.json").string());
            // Reached only if the load did not throw. A load that quietly accepts bad data is a
            // failure too.
            ADD_FAILURE() << "loaded";
        } catch (const DataError& e) {
            EXPECT_NE(std::string(e.what()).find(c.Says), std::string::npos) << e.what();
            // The message must also say under which key the bad value lies, so that it can be
            // found in a large scene.
            EXPECT_NE(std::string(e.what()).find("Material"), std::string::npos) << e.what();
        }
    }
    fs::remove_all(dir);
}

// --- settings from data -----------------------------------------------------------------------

TEST(PhysicsSettingsData, GravityAndTheStepComeFromTheDataFolder) {
    auto w = TestWorld::Empty({.DataDir = TestWorld::SourcePath("tests/scenes/physics")});
    EXPECT_EQ(Physics::Gravity(), Vector3(0, -10, 0));
    EXPECT_NEAR(w->FixedDeltaTime(), 0.025f, 1e-6f);
    // Made while the first world still exists. The layer check at the end is answered for this
    // newer one, so the first folder's ignored pair 8 and 9 must not carry over.
    auto defaults = TestWorld::Empty({.DataDir = TestWorld::SourcePath("tests/scenes/flow")});
    EXPECT_NEAR(defaults->FixedDeltaTime(), 0.02f, 1e-6f) << "no physics.json: the defaults";
    EXPECT_FALSE(Physics::GetIgnoreLayerCollision(8, 9));
}

TEST(PhysicsSettingsData, ABadFileNamesItselfAndTheKey) {
    struct Case {
        const char* Text;
        const char* Fragment;
    };
    // Covers a misspelt key, a list that is too short, a step of zero, a layer outside 0 to 31, a
    // single pair not wrapped in a list, and text that is not valid JSON.
    const std::vector<Case> cases = {
        {R"({"gravty": [0, -9.81, 0]})", "unknown key \"gravty\""},
        {R"({"gravity": [0, -9.81]})", "\"gravity\" must be three numbers"},
        {R"({"step": 0})", "\"step\" must be"},
        {R"({"ignoreLayerCollisions": [[8, 40]]})", "from 0 to 31, not 40"},
        {R"({"ignoreLayerCollisions": [8, 9]})", "a pair of layers"},
        {R"({"step": 0.02,})", "parse error"},
    };
    const fs::path dir = fs::temp_directory_path() / ("physics_settings_" + std::to_string(::getpid()));
    fs::create_directories(dir);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Text);
        std::ofstream(dir / "physics.json") << c.Text;
        try {
            // The settings read are dropped, as only the error matters here.
            PhysicsSettings::Read((dir / "physics.json").string());
            ADD_FAILURE() << "no error";
        } catch (const DataError& e) {
            const std::string message = e.what();
            EXPECT_NE(message.find("physics.json"), std::string::npos) << message;
            EXPECT_NE(message.find(c.Fragment), std::string::npos) << message;
        }
    }
    // The folder still holds the last case's broken file, so making a world over it has to throw
    // the same kind of error.
    EXPECT_THROW(World(World::Options{.DataDir = dir.string()}), DataError) << "a world is not made over a bad file";
    // A constructor that throws gets no destructor call to undo what it set, so the pointer is
    // cleared by hand for the tests that follow.
    World::Current = nullptr;
    fs::remove_all(dir);
}

} // namespace
