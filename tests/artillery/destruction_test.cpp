// Destructible buildings, oil installations and wall sections: hits step a building's look one state
// at a time, its fire burns it out once, an oil installation is destroyed once and for all, and a
// wall section turns to its wreck; on tests/scenes/blast_field.json with the game's
// templates.
#include <gtest/gtest.h>

#include "artillery/DestructionControl.h"
#include "artillery/DestructionControlOil.h"
#include "artillery/DestructionControlSubMesh.h"
#include "platform/MeshCollider.h"
#include "platform/MeshRenderer.h"
#include "platform/Object.h"
#include "support/TestWorld.h"

namespace {

constexpr const char* Field = "tests/scenes/artillery/blast_field.json";
const Vector3 Away(-80.f, 0.f, -80.f);

// One frame passes before the house is handed out, so health and thresholds that a test sets
// afterwards come after its first step and are what the next hit works with.
DestructionControl& House(TestWorld& w) {
    DestructionControl& house = *w.Spawn("HouseDestructible", Away).GetComponent<DestructionControl>();
    w.Frames(1);
    return house;
}

TEST(Building, EachHitTakesFortyAndStepsTheLookAtMostOneStateAtATime) {
    struct Step {
        float HP;
        int State;
    };
    TestWorld w = TestWorld::Load(Field);
    DestructionControl& house = House(w);
    // With 40 lost per hit the health runs 80, 40, 0. The first is under the light limit of 100,
    // the second is still above the heavy limit of 20 and changes nothing, and the third falls
    // under it.
    house.HP = 120.f;
    house.LightDmgHP = 100.f;
    house.HeavyDmgHP = 20.f;
    // Taken before the hits, so the test can still reach the intact model once the building has
    // hidden it.
    Object& intact = *house.OriginalObjects.front();
    for (const Step& expected : {Step{80.f, 1}, Step{40.f, 1}, Step{0.f, 2}}) {
        SCOPED_TRACE(expected.HP);
        house.UpdateHP();
        w.Frames(1);
        EXPECT_FLOAT_EQ(house.HP, expected.HP);
        EXPECT_EQ(house.State, expected.State);
    }
    EXPECT_FALSE(intact.ActiveSelf());
    ASSERT_TRUE(house.SpawnObjectLightDmg && house.SpawnObjectHeavyDmg);
    EXPECT_FALSE(house.SpawnObjectLightDmg->ActiveSelf());
    EXPECT_TRUE(house.SpawnObjectHeavyDmg->ActiveInHierarchy());
    EXPECT_EQ(house.SpawnObjectHeavyDmg->GetTransform().Parent(), &house.GetObject());

    // One hit that falls below both thresholds reaches light damage only.
    DestructionControl& second = House(w);
    // 30 less 40 is -10, yet the state goes from 0 to 1 and not to 2: the heavy model would need
    // another hit.
    second.HP = 30.f;
    second.UpdateHP();
    EXPECT_EQ(second.State, 1);
}

TEST(Building, WithoutADamageModelItsLookStaysAsItIs) {
    TestWorld w = TestWorld::Load(Field);
    DestructionControl& bare = House(w);
    // An empty reference stands for a building that was given no model for that state.
    bare.LightDmgPrefab = TemplateRef();
    DestructionControl& lightOnly = House(w);
    lightOnly.HeavyDmgPrefab = TemplateRef();
    // Five hits take 200 from each house, more than enough for both steps, so a state that stays
    // back is held by the missing model and not by remaining health.
    for (int hit = 0; hit < 5; ++hit) bare.UpdateHP(), lightOnly.UpdateHP();
    EXPECT_EQ(bare.State, 0);
    EXPECT_TRUE(bare.OriginalObjects.front()->ActiveSelf());
    EXPECT_EQ(lightOnly.State, 1);
    EXPECT_FALSE(lightOnly.SpawnObjectHeavyDmg);
}

TEST(Building, ItBurnsOnceAndCollapsesAtSixTenthsOfTheFire) {
    TestWorld w = TestWorld::Load(Field);
    DestructionControl& house = House(w);
    const int before = w.Count("BuildingFire");
    house.FireStart();
    // The second call comes before any frame has passed, so the guard against a second fire must
    // already be set inside the first call.
    house.FireStart();
    w.Frames(1);
    EXPECT_EQ(w.Count("BuildingFire"), before + 1) << "a second fire is never lit";
    // The three waits add up to the fire's length plus half a second. For a fire of 10 s the looks
    // fall at about 5.5 s, 6.5 s and 10.5 s: just before the collapse at 6 s, just after it, and
    // once the fire is out.
    w.Seconds(0.6 * house.FireDuration - 0.5);
    EXPECT_FALSE(house.SpawnObjectFireDmg);
    EXPECT_TRUE(house.OriginalObjects.front()->ActiveSelf());
    w.Seconds(1);
    ASSERT_TRUE(house.SpawnObjectFireDmg);
    EXPECT_FALSE(house.OriginalObjects.front()->ActiveSelf());
    EXPECT_EQ(house.State, 0) << "the collapse leaves the damage state as it was";
    w.Seconds(0.4 * house.FireDuration);
    EXPECT_EQ(w.Count("BuildingFire"), before);
    house.FireStart();
    w.Frames(1);
    EXPECT_EQ(w.Count("BuildingFire"), before) << "a burnt building is not lit again";
}

TEST(OilInstallation, FallsToTwoDirectHitsOrThreeBlastsAndOnlyOnce) {
    struct Case {
        const char* Name;
        int Hits;
        bool Blasts;
    };
    // A direct hit here is worth 80 and a blast 40. For a tank of 100 health that leaves 20 after
    // one direct hit, or 60 and then 20 after two blasts, so the next hit of either kind is the
    // last.
    for (const Case& c : {Case{"direct hits", 2, false}, Case{"blasts", 3, true}}) {
        SCOPED_TRACE(c.Name);
        TestWorld w = TestWorld::Load(Field);
        Object& tank = w.Spawn("OilTankDestructible", Away);
        DestructionControlOil& oil = *tank.GetComponent<DestructionControlOil>();
        w.Frames(1);
        // Both kinds of hit go through one call, so the same steps below test either. The blast
        // needs frames to act, while the direct hit is applied in the call itself.
        auto hit = [&] {
            if (!c.Blasts) return oil.InflictDamageUpdateHP(80.f);
            w.Spawn("BlastShell", Away + Vector3(0.f, 1.f, 6.f));
            w.Frames(3);
        };
        for (int i = 0; i < c.Hits - 1; ++i) hit();
        EXPECT_FALSE(oil.Destroyed);
        hit();
        w.Frames(1);
        ASSERT_TRUE(oil.Destroyed);
        ASSERT_TRUE(oil.SpawnObjectFireDmg && oil.Fire && oil.Smoke);
        EXPECT_FALSE(oil.OriginalObjects.front()->ActiveSelf());
        // The wreck's address and the counts are kept to compare after one more hit: health goes
        // on falling, but no second wreck or fire may appear.
        const Object* wreck = oil.SpawnObjectFireDmg.Get();
        const int fires = w.Count("BuildingFire"), wrecks = w.Count("OilTankWreck");
        const float hp = oil.HP;
        hit();
        w.Frames(1);
        EXPECT_LT(oil.HP, hp);
        EXPECT_EQ(oil.SpawnObjectFireDmg.Get(), wreck);
        EXPECT_EQ(w.Count("BuildingFire"), fires);
        EXPECT_EQ(w.Count("OilTankWreck"), wrecks);
        w.Seconds(oil.FireDuration + 1.f);
        EXPECT_FALSE(oil.Fire);
        EXPECT_TRUE(oil.Smoke) << "the smoke outlasts the fire";
    }
}

TEST(WallSection, OneDirectHitLeavesItsWreckInSightAndShape) {
    TestWorld w = TestWorld::Load(Field);
    Object& wall = w.Spawn("WallSection", Away);
    DestructionControlSubMesh& piece = *wall.GetComponent<DestructionControlSubMesh>();
    w.Frames(1);
    piece.InflictDamageUpdateHP(80.f);
    w.Frames(1);
    EXPECT_TRUE(piece.Destroyed);
    EXPECT_EQ(wall.GetComponent<MeshRenderer>()->Mesh.Name, "quad");
    // The collider is checked beside the renderer because they hold their meshes separately: if
    // only the look changed, the section would still block along its old shape.
    EXPECT_EQ(wall.GetComponent<MeshCollider>()->SharedMesh.Name, "quad");
}

} // namespace
