// The death of a person: the corpse, the lists and tallies it leaves, the crew place it frees, the
// brain switched off, the clean-up later, and the sheet whose hit points lead there; on the field of
// tests/scenes/infantry/body_field.json.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "artillery/CannonControl.h"
#include "artillery/GatlingGunControl.h"
#include "artillery/Gun42PounderControl.h"
#include "artillery/MortarControl.h"
#include "artillery/RocketControl.h"
#include "front/StrongpointControl.h"
#include "government/NationManager.h"
#include "government/PoliceManager.h"
#include "government/RegimeStrategyManager.h"
#include "infantry/AmmoPoolAI.h"
#include "infantry/HumanStats.h"
#include "infantry/MusketProjectile.h"
#include "infantry/SoldierAI.h"
#include "infantry/SoldierMotor.h"
#include "nation/TouristManager.h"
#include "platform/Animator.h"
#include "platform/AudioSource.h"
#include "platform/CapsuleCollider.h"
#include "platform/Object.h"
#include "platform/Rigidbody.h"
#include "platform/World.h"
#include "rivals/NeighbourManagers.h"
#include "rivals/RebelStrategyManager.h"
#include "squad/FormationManager.h"
#include "squad/FormationMotor.h"
#include "squad/FormationStats.h"
#include "squad/SoldierManager.h"
#include "support/TestWorld.h"

namespace {

constexpr const char* Field = "tests/scenes/infantry/body_field.json";

// Runs no frame, so a caller can still set role fields before start-up reads them. The world owns
// the person, and the reference is good until the corpse is removed.
SoldierMotor& Person(TestWorld& w, const char* prototype, Vector3 at) {
    return *w.PutIntoPlay(prototype, at).GetComponent<SoldierMotor>();
}

// The death step is called directly, without damage, and its immediate effects are read before
// another frame runs. The delayed ones follow in two stages: first the corpse's physics are
// switched off, then the object itself is removed.
TEST(SoldierDeath, LeavesACorpseOffEveryListThatHandsTheStrongpointOverAndVanishesLater) {
    TestWorld w = TestWorld::Load(Field);
    SoldierMotor& body = Person(w, "Rifleman", {0, 0, -50});
    SoldierMotor& enemy = Person(w, "Body", {5, 0, -50});
    w.Frames(1);
    Object& me = body.GetObject();
    SoldierAI& brain = *body.FromSoldierAI;
    StrongpointControl& point = *w.Find("Strongpoint").GetComponent<StrongpointControl>();
    point.Faction = 2;
    // The point's lists and the brain's own link to the point are set by hand to agree. With one
    // person on each side, removing the dead man leaves only the enemy present, so the point must
    // pass from 2 to 1.
    point.UnionSoldiersNear = {&me};
    point.ConfederateSoldiersNear = {&enemy.GetObject()};
    brain.StrongholdNear = true;
    brain.Stronghold = &point.GetObject();
    brain.CommandedByPlayer = true;
    brain.DisplayText->SetActive(true);
    brain.SoldierDetect->SetActive(true);
    SoldierManager& squad = *SoldierManager::Instance;
    // All three lists get the same two entries; the enemy is there to show that a death takes out
    // its own entry and leaves the others.
    squad.SoldiersNear = squad.SoldiersFollowing = squad.SoldiersCommanded = {&me, &enemy.GetObject()};

    body.SoldierDeath();

    EXPECT_TRUE(body.Dead);
    EXPECT_EQ(me.Tag, "Corpse");
    const std::vector<ObjectRef> onlyTheOther{&enemy.GetObject()};
    EXPECT_EQ(squad.SoldiersNear, onlyTheOther);
    EXPECT_EQ(squad.SoldiersFollowing, onlyTheOther);
    EXPECT_EQ(squad.SoldiersCommanded, onlyTheOther);
    EXPECT_TRUE(point.UnionSoldiersNear.empty());
    EXPECT_EQ(point.Faction, 1) << "the other side, still present, takes the point";
    EXPECT_FALSE(brain.Enabled());
    EXPECT_FALSE(brain.DisplayText->ActiveSelf());
    EXPECT_FALSE(brain.SoldierDetect->ActiveSelf());
    EXPECT_FALSE(body.GetComponent<HumanStats>()->Enabled());
    EXPECT_FALSE(body.HumanAnimator->Enabled());
    EXPECT_FALSE(body.FootStepsSource->Enabled());
    // The body ends up disabled, yet the steps checked below still happen, so the clean-up must
    // not depend on the body's per-frame update.
    EXPECT_FALSE(body.Enabled());
    EXPECT_EQ(body.HumanRigidBody->Constraints, 0) << "the corpse may topple";
    // Start-up had counted him in; the enemy is still alive, so a zero here also shows that this
    // total leaves the enemy out.
    EXPECT_EQ(RegimeStrategyManager::Instance->SoldiersDeployedTotal, 0);
    EXPECT_EQ(NationManager::Instance->SoldierDeathsTotal, 1);

    w.Seconds(4.1);
    // Gravity has to go together with the collider: with the collider alone switched off, the
    // corpse would sink through the ground.
    EXPECT_FALSE(body.HumanRigidBody->UseGravity);
    EXPECT_FALSE(body.GetComponent<CapsuleCollider>()->Enabled());

    // This reference turns false when the object is destroyed, whereas `me` and `body` would
    // dangle. The looks fall 114.1 s and 184.1 s after the death, on either side of the removal.
    const ObjectRef corpse(&me);
    w.Seconds(110);
    EXPECT_TRUE(corpse) << "it lies at least 120 s";
    w.Seconds(70);
    EXPECT_FALSE(corpse) << "unseen, it is gone by 180 s";
}

// Each kind of gun with its crew places, found from the post the dying person holds.
struct GunKind {
    const char* Name;
    const char* Post;
    // Returns the address of the gun's own reference, so the test can both fill the place and see
    // it emptied.
    std::function<ObjectRef*(Object& gun, bool gunner)> Place;   // null where the gun has no such place
};

// Builds the lookup for one gun type. Whether the type has a `CrewArtillerist` is settled at
// compile time, so a gun without that member still compiles and gives null. The object passed in
// must carry a `Gun` component, as the pointer is used unchecked.
template <typename Gun> std::function<ObjectRef*(Object&, bool)> PlacesOf() {
    return [](Object& gun, bool gunner) -> ObjectRef* {
        Gun& g = *gun.GetComponent<Gun>();
        if (gunner) return &g.CrewGunner;
        if constexpr (requires { g.CrewArtillerist; }) return &g.CrewArtillerist;
        return nullptr;
    };
}

// Each gun is tried with the dying man in either place, while its post stays the same. The
// cannon's post is `CannonPostGunner` even when he is the artillerist, so the place to free must
// be found by who is in it and not by the post's name.
TEST(SoldierDeath, EveryDyingPersonFreesTheCrewPlaceHeHoldsAndOnlyThat) {
    const GunKind guns[] = {
        {"Cannon", "CannonPostGunner", PlacesOf<CannonControl>()},
        {"HeavyGun", "HeavyGunPostArtillerist", PlacesOf<Gun42PounderControl>()},
        {"RocketBattery", "RocketBatteryPost", PlacesOf<RocketControl>()},
        {"Mortar", "MortarPost", PlacesOf<MortarControl>()},
        {"MachineGun", "MachineGunPost", PlacesOf<GatlingGunControl>()},
    };
    for (const GunKind& kind : guns) {
        for (bool gunner : {true, false}) {
            TestWorld w = TestWorld::Load(Field);
            Object& gun = w.Find(kind.Name);
            ObjectRef* mine = kind.Place(gun, gunner);
            if (!mine) continue;                   // the machine gun has one place only
            SCOPED_TRACE(std::string(kind.Name) + (gunner ? ", gunner" : ", artillerist"));
            // Null for the machine gun, whose single place is the gunner's; the checks on `other`
            // below are there for that case.
            ObjectRef* other = kind.Place(gun, !gunner);
            SoldierMotor& crewman = Person(w, "Rifleman", gun.GetTransform().Position());   // no artillery role
            Object& mate = w->CreateObject("Mate");
            // Start-up is over before the places are filled, and no frame runs between filling and
            // checking, so only the death step can have changed them.
            w.Frames(1);
            crewman.FromSoldierAI->CannonCrewPos = &w.Find(kind.Post);
            *mine = &crewman.GetObject();
            if (other) *other = &mate;

            crewman.SoldierDeath();

            // The corpse still exists at this point, so an empty reference means the place was
            // cleared and not that its holder was destroyed.
            EXPECT_FALSE(*mine);
            if (other) {
                EXPECT_EQ(other->Get(), &mate) << "the other place stays held";
            }
        }
    }
}

// Each role is killed once in a fresh world. The counts and lists must return to where they stood
// before he came, while population, loyalty and the death totals keep the mark of his death.
TEST(SoldierDeath, SettlesTheAccountsOfItsRoleWithTheNation) {
    struct Case {
        const char* Name;
        std::function<void(SoldierMotor&)> Role;
        float Population, Loyalty;             // before
        float PopulationAfter, LoyaltyAfter;
        int CivilianDeaths, RebelDeaths, SoldierDeaths;
    };
    const auto civilian = [](SoldierMotor& b) { b.Civilian = true; };
    // A tourist is a civilian as well, so his death counts in the civilian total and in the
    // tourists' own.
    const auto tourist = [](SoldierMotor& b) { b.Civilian = b.Tourist = true; };
    const auto police = [](SoldierMotor& b) { b.Police = true; };
    const auto rebel = [](SoldierMotor& b) {
        b.Rebel = true;
        b.FromSoldierAI->Faction = 1;
    };
    // Sets nothing: the prototype as it stands is the home soldier.
    const auto home = [](SoldierMotor&) {};
    const auto neighbour = [](SoldierMotor& b) { b.FromSoldierAI->Faction = 3; };
    // Population falls by one only from a floor upwards: 100 for civilians, 300 for the others, so
    // 99 and 299 stay. A civilian costs 0.002 loyalty and an officer 0.0015. A dead rebel raises
    // it by less the higher it stands: 0.04 at 0.5, 0.01 at 0.85, 0.002 at 0.9. A home soldier
    // costs 0.001 at 0.5 and 0.002 at 0.8. A neighbour's soldier changes neither figure and adds
    // to none of the three death totals.
    const Case cases[] = {
        {"civilian, population 100", civilian, 100, 0.5f, 99, 0.498f, 1, 0, 0},
        {"civilian, population 99", civilian, 99, 0.5f, 99, 0.498f, 1, 0, 0},
        {"tourist", tourist, 100, 0.5f, 99, 0.498f, 1, 0, 0},
        {"police officer, population 300", police, 300, 0.5f, 299, 0.4985f, 0, 0, 0},
        {"police officer, population 299", police, 299, 0.5f, 299, 0.4985f, 0, 0, 0},
        {"rebel, loyalty 0.5", rebel, 300, 0.5f, 299, 0.54f, 0, 1, 0},
        {"rebel, loyalty 0.85", rebel, 300, 0.85f, 299, 0.86f, 0, 1, 0},
        {"rebel, loyalty 0.9", rebel, 300, 0.9f, 299, 0.902f, 0, 1, 0},
        {"home soldier, loyalty 0.5", home, 300, 0.5f, 299, 0.499f, 0, 0, 1},
        {"home soldier, loyalty 0.8", home, 299, 0.8f, 299, 0.798f, 0, 0, 1},
        {"neighbour's soldier", neighbour, 300, 0.5f, 300, 0.5f, 0, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        TestWorld w = TestWorld::Load(Field);
        NationManager& nation = *NationManager::Instance;
        nation.PopulationTotal = c.Population;
        nation.NationalRegimeLoyalty = c.Loyalty;
        SoldierMotor& body = Person(w, "Rifleman", {0, 0, 0});
        // The role must be set before the first frame, because start-up registers the person by
        // it; set later, he would be on the wrong lists when he dies.
        c.Role(body);
        w.Frames(1);

        body.SoldierDeath();

        EXPECT_FLOAT_EQ(nation.PopulationTotal, c.PopulationAfter);
        // The tolerance is far below the smallest loyalty change in the table, 0.001, so a missing
        // or wrong step cannot slip through.
        EXPECT_NEAR(nation.NationalRegimeLoyalty, c.LoyaltyAfter, 1e-6f);
        EXPECT_EQ(nation.CivilianDeathsTotal, c.CivilianDeaths);
        EXPECT_EQ(nation.RebelDeathsTotal, c.RebelDeaths);
        EXPECT_EQ(nation.SoldierDeathsTotal, c.SoldierDeaths);
        // What start-up registered, death takes back.
        const RegimeStrategyManager& regime = *RegimeStrategyManager::Instance;
        EXPECT_EQ(regime.SoldiersDeployedTotal, 0);
        EXPECT_TRUE(regime.SoldiersDeployedReg0.empty());
        EXPECT_EQ(PoliceManager::Instance->PoliceOfficersDeployed, 0);
        EXPECT_TRUE(PoliceManager::Instance->PoliceOfficers.empty());
        EXPECT_TRUE(RebelStrategyManager::Instance->RebelsDeployed.empty());
        // The rebels' manpower stands at 50 here, and a rebel's death costs one of it; the other
        // roles leave it alone.
        EXPECT_EQ(RebelStrategyManager::Instance->RebelManpower, c.RebelDeaths ? 49 : 50);
        EXPECT_EQ(TunisiaManager::Instance->Soldiers, 0);
        EXPECT_TRUE(TunisiaManager::Instance->SoldiersDeployed.empty());
        EXPECT_EQ(TouristManager::Instance->TouristKilledTotal, body.Tourist ? 1 : 0);
    }
}

// The formation is put together by hand and linked both ways: the man points to the motor, the
// motor to the stats, and the stats list the man. Two men are needed to show that the first death
// only shortens the list and that the second ends the formation.
TEST(SoldierDeath, TheLastSoldierOfAFormationDissolvesIt) {
    TestWorld w = TestWorld::Load(Field);
    Object& formation = w->CreateObject("Formation");
    auto* stats = formation.AddComponent<FormationStats>();
    auto* motor = formation.AddComponent<FormationMotor>();
    // The men hold a pointer to the motor only, so this link is what leads from a man to the list
    // he is on.
    motor->FromFormationStats = stats;
    FormationManager::Instance->Formations = {&formation};
    SoldierMotor& first = Person(w, "Rifleman", {0, 0, 0});
    SoldierMotor& last = Person(w, "Rifleman", {2, 0, 0});
    for (SoldierMotor* s : {&first, &last}) {
        s->InFormation = true;
        s->FromFormationMotor = motor;
        s->GetTransform().SetParent(&formation);
        stats->Soldiers.emplace_back(&s->GetObject());
    }
    w.Frames(1);
    // Tells whether the formation object still exists; the plain reference could not be tested
    // once it is destroyed.
    const ObjectRef held(&formation);

    first.SoldierDeath();
    // A frame passes before the checks, so a removal carried out during the frame is already
    // visible in them.
    w.Frames(1);
    EXPECT_EQ(stats->Soldiers, (std::vector<ObjectRef>{&last.GetObject()}));
    EXPECT_EQ(first.GetTransform().Parent(), nullptr);
    EXPECT_TRUE(held);

    last.SoldierDeath();
    w.Frames(1);
    EXPECT_FALSE(held);
    // The manager must drop its entry too; a leftover reference to the destroyed formation would
    // still count in the list.
    EXPECT_TRUE(FormationManager::Instance->Formations.empty());
}

// A rifleman of the game's templates killed while the weapon step his attack scheduled is pending
// (the delayed calls run on his switched-off brain): nothing leaves him, then or later, and the same
// step called late on the corpse does nothing either.
TEST(SoldierDeath, AManKilledWithAShotBurstThrowOrRocketPendingFiresAndThrowsNothing) {
    // `Step` names the method to schedule after `Arm`. It is null for the burst, where `Arm`
    // leaves the call pending by itself, and the late call then falls back to `FireMusket`.
    struct Case {
        const char* Name;
        std::function<void(SoldierMotor&, SoldierAI&)> Arm;   // before the attack is scheduled
        const char* Step;                                     // the delayed weapon step
        float Delay;                                          // as the attack decision schedules it
    };
    const Case cases[] = {
        {"rifle shot", [](SoldierMotor&, SoldierAI&) {}, "FireMusket", 2.f},
        {"the rest of a burst", [](SoldierMotor& b, SoldierAI& brain) {
             b.SMG_Infantry = true;
             // The first shot leaves; a burst goes on 0.2 s later four times in five.
             for (int i = 0; i < 20 && !brain.IsInvoking("FireMusket"); ++i) brain.FireMusket();
             ASSERT_TRUE(brain.IsInvoking("FireMusket"));
         }, nullptr, 0.f},
        {"grenade throw", [](SoldierMotor&, SoldierAI& brain) { brain.Grenades = 2; }, "ThrowHandgrenade", 1.f},
        {"rocket", [](SoldierMotor& b, SoldierAI& brain) {
             b.AT_PanzerfaustInfantry = true;
             brain.PanzerfaustRockets = 1;
         }, "PanzerfaustFire", 2.f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        TestWorld w = TestWorld::Load("tests/scenes/infantry/brain_battle.json");
        SoldierMotor& body = *w.Spawn("SoldierN", {0, 5, 0}).GetComponent<SoldierMotor>();
        Object& enemy = w.Spawn("SoldierS", {0, 5, 15});
        w.Frames(1);
        // Bullets are supplied up front, so that a missing bullet at the end is owed to the death
        // and not to an empty pool.
        AmmoPoolAI::Instance->IncreaseBulletSupply();
        SoldierAI& brain = *body.FromSoldierAI;
        // Target, mode and aim put him in the middle of an attack, so the pending step has all it
        // needs to go off if death did not stop it.
        brain.TargetMain = &enemy;
        body.Opmode2();
        body.Aiming = true;
        c.Arm(body, brain);
        if (c.Step) brain.Invoke(c.Step, c.Delay);
        // Taken after arming and before the death, so a grenade or rocket used up from here on
        // shows as a difference.
        const int grenades = brain.Grenades, rockets = brain.PanzerfaustRockets;
        // One frame is shorter than the shortest delay, the burst's 0.2 s, so the step is still
        // pending when he is hit.
        w.Frames(1);

        body.GetComponent<HumanStats>()->Damage(100.f);
        ASSERT_TRUE(body.Dead);
        EXPECT_FALSE(brain.IsInvoking()) << "the death cancels what the brain had pending";
        // Cleared because the burst case has already fired while he was alive, and that bullet
        // would be taken for one from the corpse.
        brain.MusketProjectile = {};           // his last bullet; a shot from now on would be named here
        // Outlasts the longest delay in the table, 2 s, so a call that had survived the death
        // would have run by now.
        w.Seconds(3);
        brain.CallMethod(c.Step ? c.Step : "FireMusket");   // a late call on the corpse
        w.Seconds(1);

        EXPECT_FALSE(brain.MusketProjectile) << "no bullet left his rifle";
        EXPECT_EQ(brain.Grenades, grenades);
        EXPECT_EQ(brain.PanzerfaustRockets, rockets);
        EXPECT_FALSE(body.MusketFireParticles && body.MusketFireParticles->ActiveSelf()) << "no flash on the corpse";
    }
}

// Health goes 100, 50, 0, -100. Reaching exactly zero is enough to kill, and later damage is still
// subtracted without a floor. The death step must therefore not run again just because health is
// below zero, or the nation would count the same man twice.
TEST(HumanStats, DamageToNothingRunsTheDeathStepOnce) {
    TestWorld w = TestWorld::Load(Field);
    SoldierMotor& body = Person(w, "Rifleman", {0, 0, 0});
    w.Frames(1);
    HumanStats& sheet = *body.GetComponent<HumanStats>();
    EXPECT_FLOAT_EQ(sheet.Health, 100.f);
    // Energy is checked as a range, unlike health, which starts at exactly 100.
    EXPECT_GE(sheet.Energy, 90.f);
    EXPECT_LE(sheet.Energy, 100.f);

    sheet.Damage(50.f);                        // a rifle butt
    EXPECT_FALSE(body.Dead);
    sheet.Damage(50.f);
    EXPECT_TRUE(body.Dead);
    EXPECT_EQ(body.GetObject().Tag, "Corpse");
    sheet.Damage(100.f);                       // a second blast at once
    EXPECT_FLOAT_EQ(sheet.Health, -100.f);
    EXPECT_EQ(NationManager::Instance->SoldierDeathsTotal, 1) << "killed once";
}

} // namespace
