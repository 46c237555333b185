// Creation, start, activation and destruction of objects and components, and weak references.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <vector>

#include <glm/gtc/matrix_transform.hpp>

#include "platform/Object.h"
#include "platform/Resources.h"
#include "platform/Rigidbody.h"
#include "platform/SphereCollider.h"
#include "platform/World.h"
#include "platform/probes.h"
#include "support/TestWorld.h"

namespace {

TestWorld::Options Flow() { return {.DataDir = TestWorld::SourcePath("tests/scenes/flow")}; }

// Makes one pair from inside a running frame and notes whether its probe had started by the time
// Instantiate returned. That is the moment at which the maker can still set fields for OnStart to
// read.
class Spawner : public Component {
public:
    ObjectRef Made;
    bool StartedBeforeReturn = false;
    void OnFrame() override {
        // The reference reads as true while the pair lives, so later frames do not make another.
        if (Made) return;
        Object* o = Instantiate(GetObject().GetWorld().Template("Pair"), {1, 2, 3}, Quaternion(1, 0, 0, 0));
        auto* p = o->GetComponent<Probe>();
        StartedBeforeReturn = p->Started();
        p->Value = 42;              // set after Instantiate returns: OnStart must see it
        Made = o;
    }
};

TEST(Lifecycle, EveryCreationStepOfASceneRunsBeforeAnyStart) {
    // The journal outlives a world, so lines written by an earlier test would upset the index and
    // count checks unless it is emptied before the scene loads.
    Journal().clear();
    auto w = TestWorld::Load("Battle", Flow());
    // The loop keeps the highest index of a create or enable line and the lowest of a start line.
    // Both initial values lie outside the journal's indices, so the first match replaces them.
    int lastCreate = -1, firstStart = 1 << 30;
    for (int i = 0; i < static_cast<int>(Journal().size()); ++i) {
        const std::string& l = Journal()[i];
        if (l.starts_with("gm:")) continue;        // the kept manager came in its own scene before
        if (l.ends_with(":create") || l.ends_with(":enable")) lastCreate = i;
        if (l.ends_with(":start")) firstStart = std::min(firstStart, i);
    }
    EXPECT_LT(lastCreate, firstStart);
    EXPECT_EQ(JournalIndex("c:create"), -1) << "an inactive object is not created until it is activated";
    // Start calls in the data run once the scene has started.
    EXPECT_GT(JournalIndex("d:ping"), JournalIndex("d:start"));
    // The call must not run a second time, for instance once at load and again after the start.
    EXPECT_EQ(JournalCount("d:ping"), 1);
}

// An empty base and derived pair, there to show where the look-up by registered type and the one
// by dynamic_cast part ways.
class Mount : public Component {};
class HeavyMount : public Mount {};

// The look-up by registered type answers only a component made as that type, this object first and
// then up the chain, where the dynamic_cast one also takes a derived class.
TEST(Lifecycle, ALookUpByRegisteredTypeTakesOnlyThatTypeNearestFirst) {
    auto w = TestWorld::Empty();
    Object& top = w->CreateObject("Top");
    Object& middle = w->CreateObject("Middle");
    Object& bottom = w->CreateObject("Bottom");
    middle.GetTransform().SetParent(&top, false);
    bottom.GetTransform().SetParent(&middle, false);
    Mount* topMount = top.AddComponent<Mount>();
    // For a search from the bottom, this is the nearest component that is a Mount by inheritance,
    // but it was made as a HeavyMount. The look-up by registered type must pass over it and go on
    // to the top.
    HeavyMount* heavy = middle.AddComponent<HeavyMount>();
    Probe* topProbe = top.AddComponent<Probe>();
    Probe* middleProbe = middle.AddComponent<Probe>();
    struct Case {
        const Object* From;
        Mount* WantMount;
        HeavyMount* WantHeavy;
        Probe* WantProbe;
    };
    // From the bottom, Mount skips the middle and finds the top's, while Probe stops at the
    // middle's, which is nearer. From the top, HeavyMount finds nothing, because the search goes
    // up and not down to the children.
    const Case cases[] = {
        {&bottom, topMount, heavy, middleProbe},
        {&middle, topMount, heavy, middleProbe},
        {&top, topMount, nullptr, topProbe},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.From->Name);
        EXPECT_EQ(c.From->GetComponentInParentOfType<Mount>(), c.WantMount);
        EXPECT_EQ(c.From->GetComponentInParentOfType<HeavyMount>(), c.WantHeavy);
        EXPECT_EQ(c.From->GetComponentInParentOfType<Probe>(), c.WantProbe);
        EXPECT_EQ(c.From->GetComponentInParentOfType<Spawner>(), nullptr);
    }
    EXPECT_EQ(bottom.GetComponentInParent<Mount>(), heavy) << "the dynamic_cast look-up takes the derived one";
    // The bottom can now reach only the middle, whose HeavyMount does not answer for Mount by
    // registered type.
    middle.GetTransform().SetParent(nullptr);
    EXPECT_EQ(bottom.GetComponentInParentOfType<Mount>(), nullptr) << "cut from the top, the chain ends at middle";
}

TEST(Lifecycle, AnObjectMadeInPlayStartsAfterItsMakerReturnsAndBeforeItsFirstFrame) {
    Journal().clear();
    auto w = TestWorld::Load("Battle", Flow());
    auto* spawner = w->CreateObject("Spawner").AddComponent<Spawner>();
    w.Frames(1);                                  // the spawner starts, then makes the pair
    ASSERT_TRUE(spawner->Made);
    EXPECT_FALSE(spawner->StartedBeforeReturn);
    // The pair was made during the frame before, so its probe starts in this one and reads the 42
    // that the spawner set after Instantiate returned.
    w.Frames(1);
    auto* probe = spawner->Made->GetComponent<Probe>();
    EXPECT_EQ(probe->ValueAtStart, 42);
    EXPECT_LT(JournalIndex("pair:start"), JournalIndex("pair:first frame"));
}

TEST(Lifecycle, AnInactiveObjectIsCreatedAndStartedWhenFirstActivated) {
    Journal().clear();
    auto w = TestWorld::Load("Battle", Flow());
    // Frames passing do not create an inactive object; the activation below is what does.
    w.Frames(3);
    EXPECT_EQ(JournalIndex("c:create"), -1);
    w.Find("C").SetActive(true);
    w.Frames(1);
    // JournalIndex gives -1 for a line that was not written, so an index of 0 or more shows that
    // the creation took place.
    EXPECT_GE(JournalIndex("c:create"), 0);
    EXPECT_LT(JournalIndex("c:enable"), JournalIndex("c:start"));
    EXPECT_LT(JournalIndex("c:start"), JournalIndex("c:first frame"));
}

TEST(Lifecycle, DeactivatingAParentDisablesItsChildrenAndStopsTheirFrames) {
    auto w = TestWorld::Empty();
    Object& parent = w->CreateObject("Parent");
    Object& child = w->CreateObject("Child");
    child.GetTransform().SetParent(&parent);
    auto* probe = child.AddComponent<Probe>();
    w.Frames(2);
    parent.SetActive(false);
    // The child's own switch is untouched. It is off in the hierarchy only through its parent,
    // which is why switching the parent back on is enough to bring it back.
    EXPECT_TRUE(child.ActiveSelf());
    EXPECT_FALSE(child.ActiveInHierarchy());
    // Taken after the deactivation, so the three frames that follow must add nothing. The one
    // frame after reactivation must add exactly one, with no catching up.
    const int frames = probe->Frames;
    w.Frames(3);
    EXPECT_EQ(probe->Frames, frames);
    parent.SetActive(true);
    w.Frames(1);
    EXPECT_EQ(probe->Frames, frames + 1);
}

TEST(Lifecycle, ReferencesReadAsNoneOnceTheTargetIsDestroyedAtTheEndOfTheFrame) {
    auto w = TestWorld::Load("Battle", Flow());
    Object& a = w.Find("A");
    ObjectRef b = a.GetComponent<Probe>()->Other;
    // The object and its component are followed by separate references, because destroying the
    // object has to empty both kinds.
    Ref<Probe> bProbe = b->GetComponent<Probe>();
    ASSERT_TRUE(b && bProbe);
    Destroy(b.Get());
    EXPECT_TRUE(b) << "destruction waits for the end of the frame";
    w.Frames(1);
    EXPECT_FALSE(b);
    EXPECT_FALSE(bProbe);
    EXPECT_EQ(bProbe.Get(), nullptr);
    // One reference is dead and one alive. DropMissing has to take out the first and leave the
    // probe of A, so two entries become one.
    std::vector<Ref<Probe>> list{bProbe, a.GetComponent<Probe>()};
    DropMissing(list);
    EXPECT_EQ(list.size(), 1u);
    // A new object in the freed slot is not mistaken for the old one.
    w->CreateObject("Newcomer");
    EXPECT_FALSE(b);
}

TEST(Lifecycle, DelayedDestructionWaitsItsTimeAndRunsOnDestroyOnce) {
    Journal().clear();
    auto w = TestWorld::Load("Battle", Flow());
    Destroy(&w.Find("B"), 1.f);
    // 0.9 seconds is short of the delay of 1 and 0.9 + 0.2 = 1.1 is past it. The gap on both sides
    // keeps the result from hanging on the exact frame in which the time runs out.
    w.Seconds(0.9);
    EXPECT_NE(w.TryFind("B"), nullptr);
    w.Seconds(0.2);
    EXPECT_EQ(w.TryFind("B"), nullptr);
    EXPECT_EQ(JournalCount("b:destroy"), 1);
}

TEST(Lifecycle, InstantiatedTreesPointAtTheirOwnChildren) {
    auto w = TestWorld::Empty(Flow());
    Object& first = w.Spawn("Pair", {0, 0, 0});
    // The second pair differs from the first in place and turn, so a reference that still led into
    // the first pair would show in the parent or in the position.
    Object& second = w.Spawn("Pair", {10, 0, 0}, {0, 90, 0});
    Object* firstChild = first.GetComponent<Probe>()->Other.Get();
    Object* secondChild = second.GetComponent<Probe>()->Other.Get();
    ASSERT_NE(firstChild, nullptr);
    EXPECT_EQ(firstChild->GetTransform().Parent(), &first);
    EXPECT_EQ(secondChild->GetTransform().Parent(), &second);
    // The x of 10 comes from the root and the height of 1 from the child's own offset, which the
    // turn about y leaves as it is.
    const Vector3 p = secondChild->GetTransform().Position();
    EXPECT_NEAR(p.x, 10.f, 1e-5f);
    EXPECT_NEAR(p.y, 1.f, 1e-5f);
}

TEST(Transform, EulerAnglesFollowTheGameConvention) {
    auto w = TestWorld::Empty();
    Transform& t = w->CreateObject("T").GetTransform();
    t.SetEulerAngles({0, 90, 0});                 // a positive turn about y takes +z towards +x
    EXPECT_NEAR(t.Forward().x, 1.f, 1e-5f);
    EXPECT_NEAR(t.Forward().z, 0.f, 1e-5f);
    // Negative angles come back with a full turn added: -30 + 360 = 330 and -45 + 360 = 315.
    t.SetEulerAngles({-30, -45, 0});              // read back in [0, 360)
    const Vector3 e = t.EulerAngles();
    EXPECT_NEAR(e.x, 330.f, 1e-3f);
    EXPECT_NEAR(e.y, 315.f, 1e-3f);
    // Roll, then pitch, then yaw: yaw 90 after pitch 90 leaves forward pointing down.
    t.SetEulerAngles({90, 90, 0});
    // Pitch 90 points forward straight down, and a yaw about the vertical cannot move a vertical
    // direction. With yaw applied first, the result would differ only if the pitch axis stayed
    // fixed in the world.
    EXPECT_NEAR(t.Forward().y, -1.f, 1e-5f);
    t.SetEulerAngles({0, 90, 90});                // roll first: right turns up, then yaw swings it
    EXPECT_NEAR(t.Right().y, 1.f, 1e-5f);
    // Angles are brought into the half-open range above -180 up to and including 180: 270 - 360 =
    // -90, and -180 itself becomes 180.
    EXPECT_FLOAT_EQ(Math::SignedAngle(270.f), -90.f);
    EXPECT_FLOAT_EQ(Math::SignedAngle(-180.f), 180.f);
}

// A direction turned towards another by at most the angle given keeps its length; a zero one, or a
// zero target, stays as it is; opposite directions still turn.
TEST(Transform, ADirectionTurnsTowardsAnotherByAtMostTheAngleKeepingItsLength) {
    struct Case {
        Vector3 From, To;
        float MaxRadians;
        Vector3 Expected;
    };
    // The sine and cosine of 45 degrees. In the second row the target is 45 degrees away, about
    // 0.785 radians and under the limit of 1, so the whole turn is made: the length stays 2 and
    // each part is 2 * h, about 1.414.
    const float h = std::sqrt(0.5f);
    const Case cases[] = {
        {{0, 0, 2}, {1, 0, 0}, 0.1f, {2 * std::sin(0.1f), 0, 2 * std::cos(0.1f)}},
        {{0, 0, 2}, {1, 0, 1}, 1.f, {2 * h, 0, 2 * h}},                      // within reach: all the way
        {{0, 0, 0}, {1, 0, 0}, 1.f, {0, 0, 0}},
        {{0, 0, 1}, {0, 0, 0}, 1.f, {0, 0, 1}},
    };
    for (const Case& c : cases) {
        const Vector3 turned = Math::RotateTowards(c.From, c.To, c.MaxRadians);
        EXPECT_NEAR(turned.x, c.Expected.x, 1e-5f);
        EXPECT_NEAR(turned.y, c.Expected.y, 1e-5f);
        EXPECT_NEAR(turned.z, c.Expected.z, 1e-5f);
    }
    // The cross product of opposite directions is zero and gives no axis to turn about. Which axis
    // gets chosen is left open, so only the length and the angle from +z are checked.
    const Vector3 away = Math::RotateTowards({0, 0, 1}, {0, 0, -1}, 0.5f);
    EXPECT_NEAR(glm::length(away), 1.f, 1e-5f);
    EXPECT_NEAR(std::acos(away.z), 0.5f, 1e-4f) << "opposite directions turn about an axis across them";
}

TEST(Transform, ALookRotationLooksAlongTheDirectionWithWorldUp) {
    auto w = TestWorld::Empty();
    Transform& t = w->CreateObject("T").GetTransform();
    // The direction need not have length 1: {3, 4, 0} is 5 long, so forward becomes 3/5 = 0.6 and
    // 4/5 = 0.8.
    t.SetRotation(Math::LookRotation({3, 4, 0}));
    EXPECT_NEAR(t.Forward().x, 0.6f, 1e-5f);
    EXPECT_NEAR(t.Forward().y, 0.8f, 1e-5f);
    EXPECT_NEAR(t.Right().y, 0.f, 1e-5f) << "no roll: the right axis stays level";
    EXPECT_GT(t.Up().y, 0.f);
    // Here the direction is parallel to world up, so the two cannot give a right axis by their
    // cross product.
    t.SetRotation(Math::LookRotation({0, 1, 0}));  // straight up: still a rotation, forward up
    EXPECT_NEAR(t.Forward().y, 1.f, 1e-5f);
}

TEST(Transform, AChildFollowsItsParentAndKeepsItsWorldPoseWhenReparented) {
    auto w = TestWorld::Empty();
    Object& parent = w->CreateObject("Parent");
    Object& child = w->CreateObject("Child");
    parent.GetTransform().SetPosition({10, 0, 0});
    parent.GetTransform().SetEulerAngles({0, 90, 0});
    // With false the child keeps its local pose, not its place in the world. The parent's turn of
    // 90 then takes the local +z offset of 2 to world +x, and 10 + 2 = 12.
    child.GetTransform().SetParent(&parent, false);
    child.GetTransform().SetLocalPosition({0, 0, 2});   // two metres in front of the parent
    Vector3 p = child.GetTransform().Position();
    EXPECT_NEAR(p.x, 12.f, 1e-5f);
    EXPECT_NEAR(p.z, 0.f, 1e-5f);
    // Without the second argument the world pose is kept, so the parent's place and its yaw of 90
    // move into the child's local pose.
    child.GetTransform().SetParent(nullptr);
    p = child.GetTransform().Position();
    EXPECT_NEAR(p.x, 12.f, 1e-5f);
    EXPECT_NEAR(child.GetTransform().EulerAngles().y, 90.f, 1e-3f);
}


// The world matrix and rotation composed afresh from the local poses up the chain, as the engine
// composes them: a kept pose must be these to the bit.
glm::mat4 Recomposed(const Transform& t) {
    // Read from the right: scale, then turn, then move. The grouping matters too, as float
    // products grouped otherwise may differ in the last bits and the comparisons are exact.
    const glm::mat4 local = glm::translate(glm::mat4(1.f), t.LocalPosition()) * glm::mat4_cast(t.LocalRotation()) *
                            glm::scale(glm::mat4(1.f), t.LocalScale());
    return t.Parent() ? Recomposed(t.Parent()->GetTransform()) * local : local;
}

// Multiplies the local rotations alone, so scale does not enter as it would if the rotation were
// taken out of the matrix.
Quaternion RecomposedRotation(const Transform& t) {
    return t.Parent() ? RecomposedRotation(t.Parent()->GetTransform()) * t.LocalRotation() : t.LocalRotation();
}

// The world pose read just before a change of any pose or parent above it is never the one read
// after: a chain of three, its end read, then one change, its end read again, both to the bit what
// composing the chain afresh gives. Each read keeps the poses of the whole chain, so a change the
// kept poses miss shows as the pose read before.
TEST(Transform, TheWorldPoseOfAChildFollowsEveryChangeAboveIt) {
    // Apply makes one change to the chain or near it; Position and Yaw are what the child's world
    // pose must then be. They are written out by hand, as a check on the recomposed values.
    struct Case {
        const char* Change;
        std::function<void(Object& grand, Object& parent, Object& child, Object& other)> Apply;
        Vector3 Position;
        float Yaw;
    };
    // The child starts at 10 + 1 = 11 in x and 2 in z. Turning the grandparent by 90 takes the
    // offset (1, 0, 2) to (2, 0, -1), hence (12, 0, -1); scaling it by 2 gives the offset (2, 0,
    // 4), hence (12, 0, 4).
    const std::vector<Case> cases = {
        {"grandparent moved", [](Object& g, Object&, Object&, Object&) { g.GetTransform().SetLocalPosition({20, 0, 0}); }, {21, 0, 2}, 0.f},
        {"grandparent turned", [](Object& g, Object&, Object&, Object&) { g.GetTransform().SetLocalRotation(Math::Euler({0, 90, 0})); },
         {12, 0, -1}, 90.f},
        {"grandparent scaled", [](Object& g, Object&, Object&, Object&) { g.GetTransform().SetLocalScale({2, 2, 2}); }, {12, 0, 4}, 0.f},
        {"grandparent put", [](Object& g, Object&, Object&, Object&) { g.GetTransform().SetPosition({0, 5, 0}); }, {1, 5, 2}, 0.f},
        {"grandparent faced", [](Object& g, Object&, Object&, Object&) { g.GetTransform().SetEulerAngles({0, 90, 0}); }, {12, 0, -1}, 90.f},
        {"grandparent faced locally", [](Object& g, Object&, Object&, Object&) { g.GetTransform().SetLocalEulerAngles({0, 90, 0}); },
         {12, 0, -1}, 90.f},
        {"parent turned in the world", [](Object&, Object& p, Object&, Object&) { p.GetTransform().SetRotation(Math::Euler({0, -90, 0})); },
         {10, 0, 3}, -90.f},
        {"parent let go", [](Object&, Object& p, Object&, Object&) { p.GetTransform().SetParent(nullptr, false); }, {1, 0, 2}, 0.f},
        {"parent handed on", [](Object&, Object& p, Object&, Object& o) { p.GetTransform().SetParent(&o, false); }, {1, 0, -3}, 0.f},
        {"child handed on", [](Object&, Object&, Object& c, Object& o) { c.GetTransform().SetParent(&o, false); }, {1, 0, -5}, 0.f},
        {"grandparent handed on", [](Object& g, Object&, Object&, Object& o) { g.GetTransform().SetParent(&o, false); }, {11, 0, -3}, 0.f},
        {"grandparent moved, then the parent read",
         [](Object& g, Object& p, Object&, Object&) {
             // The parent is read between the change and the child's read. Bringing the parent's
             // kept pose up to date must not hide from the child that its own is still old.
             g.GetTransform().SetLocalPosition({20, 0, 0});
             (void)p.GetTransform().Position();
             (void)p.GetTransform().Rotation();
         },
         {21, 0, 2}, 0.f},
        {"grandparent put where it stands", [](Object& g, Object&, Object&, Object&) { g.GetTransform().SetPosition({10, 0, 0}); },
         {11, 0, 2}, 0.f},
        {"parent turned as it stands", [](Object&, Object& p, Object&, Object&) { p.GetTransform().SetLocalRotation(Quaternion(1, 0, 0, 0)); },
         {11, 0, 2}, 0.f},
        {"something else moved", [](Object&, Object&, Object&, Object& o) { o.GetTransform().SetPosition({0, 0, 7}); }, {11, 0, 2}, 0.f},
        // The parent's place may be taken by a new object at the same address.
        {"parent destroyed, the child handed to one made after",
         [](Object& g, Object& p, Object& c, Object& o) {
             // The child leaves the parent before it is destroyed, and the frame carries the
             // destruction out before Made is created. A kept pose tied only to the parent's
             // address could then pass for current, where (0, 5, 0) + (1, 0, 0) is wanted.
             c.GetTransform().SetParent(&o, false);
             World& w = g.GetWorld();
             w.Destroy(p);
             w.Frame();
             Object& made = w.CreateObject("Made");
             made.GetTransform().SetPosition({0, 5, 0});
             c.GetTransform().SetParent(&made, false);
         },
         {1, 5, 0}, 0.f},
        // The world copies the poses of a tree and places the copy's root under the parent given.
        {"child handed to a copy of its parent",
         [](Object& g, Object& p, Object& c, Object& o) {
             // The position and turn given are the copy's world pose: Other's z of -5 does not
             // shift it. The parent's copy lands at 30 + 2 = 32 in x, and the child's offset of 1
             // in x turns into -1 in z.
             Object* copy = g.GetWorld().Instantiate(g, {30, 0, 0}, Math::Euler({0, 90, 0}), &o);
             Object* parentCopy = copy->GetTransform().Children()[0];
             // Makes sure that the first child of the copied grandparent is the parent's copy
             // before the child is hung under it.
             ASSERT_EQ(parentCopy->Name, p.Name);
             c.GetTransform().SetParent(parentCopy, false);
         },
         {32, 0, -1}, 90.f},
        {"grandparent's body placed by the physics step",
         [](Object& g, Object&, Object&, Object&) {
             g.AddComponent<SphereCollider>()->Radius = 0.5f;
             auto* body = g.AddComponent<Rigidbody>();
             // With gravity on, the step could also pull the body down and spoil the expected
             // height of 0.
             body->UseGravity = false;
             body->MovePosition({20, 0, 0});
             // The move is carried out by the physics step in this frame, so the pose changes
             // without a call to the transform's setters from the test.
             g.GetWorld().Frame();
         },
         {21, 0, 2}, 0.f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Change);
        auto w = TestWorld::Empty();
        Object& grand = w->CreateObject("Grandparent");
        Object& parent = w->CreateObject("Parent");
        Object& child = w->CreateObject("Child");
        Object& other = w->CreateObject("Other");
        grand.GetTransform().SetPosition({10, 0, 0});
        other.GetTransform().SetPosition({0, 0, -5});
        parent.GetTransform().SetParent(&grand, false);
        parent.GetTransform().SetLocalPosition({0, 0, 2});
        child.GetTransform().SetParent(&parent, false);
        child.GetTransform().SetLocalPosition({1, 0, 0});
        const Transform& t = child.GetTransform();
        // Captures the child's transform by reference and looks its parent up at each call, so
        // after a change of parent it composes along the new chain.
        const auto exact = [&t](const char* when) {
            const Transform* parentT = t.Parent() ? &t.Parent()->GetTransform() : nullptr;
            // The position is the parent's matrix applied to the local position, with w = 1 so
            // that the translation counts. A transform without a parent gives its local position
            // untouched.
            const Vector3 position = parentT ? Vector3(Recomposed(*parentT) * glm::vec4(t.LocalPosition(), 1.f)) : t.LocalPosition();
            EXPECT_TRUE(t.Position() == position) << when;
            EXPECT_TRUE(t.Rotation() == RecomposedRotation(t)) << when;
            EXPECT_TRUE(t.LocalToWorld() == Recomposed(t)) << when;
        };
        // Has to run before Apply: these reads fill the kept poses that the change must then make
        // invalid.
        exact("before");
        const Vector3 before = t.Position();
        EXPECT_NEAR(glm::distance(before, Vector3(11, 0, 2)), 0.f, 1e-5f);
        EXPECT_NEAR(t.EulerAngles().y, 0.f, 1e-3f);
        c.Apply(grand, parent, child, other);
        exact("after");
        const Vector3 after = child.GetTransform().Position();
        EXPECT_NEAR(glm::distance(after, c.Position), 0.f, 1e-5f) << after.x << ", " << after.y << ", " << after.z;
        const float yaw = child.GetTransform().EulerAngles().y;
        // Angles are read back in [0, 360), so a yaw of -90 arrives as 270. The difference is 360,
        // whose remainder is 0; a reading just under 360 for an expected 0 passes in the same way.
        EXPECT_NEAR(std::remainder(yaw - c.Yaw, 360.f), 0.f, 1e-3f) << yaw;
    }
}

} // namespace
