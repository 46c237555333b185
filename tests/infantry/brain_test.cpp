// The soldier brain and its sensor: the one-step pulse, what the sensor files by tag, side and war
// state, crew posts and captured guns, morale under fire, the choice of target, line of sight, the
// two main timers of a new brain, and the defender drawn once per person.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "artillery/CannonControl.h"
#include "artillery/Gun42PounderControl.h"
#include "frame/GameManager.h"
#include "infantry/SoldierAI.h"
#include "infantry/SoldierMotor.h"
#include "platform/BoxCollider.h"
#include "platform/Collider.h"
#include "platform/Describe.h"
#include "platform/Object.h"
#include "player/PlayerMotor.h"
#include "rivals/MinistryOfForeignAffairsManager.h"
#include "support/TestWorld.h"
#include "vehicles/TankAI.h"
#include "vehicles/TankControl.h"

// Notes the physics step of every sensor pulse that reaches its object.
class BrainTestPulseProbe : public Component {
public:
    std::vector<uint64_t> Steps;
    void OnTriggerEnter(Collider& other) override {
        if (other.GetObject().Name == "SoldierDetect") Steps.push_back(GetObject().GetWorld().PhysicsStepCount());
    }
};
REGISTER_COMPONENT(BrainTestPulseProbe);

namespace {

struct Side {
    const char* Tag;
    int Faction;
    bool Soviet;
};
constexpr Side Finnish{"SoldierS", 1, false};
constexpr Side Soviet{"SoldierN", 2, true};

TestWorld Field(uint32_t seed = 1) { return TestWorld::Load("tests/scenes/infantry/brain_field.json", {.Seed = seed}); }

constexpr float GroundHeight = 2.f;            // the field's ground, above the sea

// A copy of one of the field's prototypes on the ground, set up before it wakes.
Object& Place(TestWorld& w, std::string_view prototype, Vector3 at, float yaw = 0.f,
              const std::function<void(Object&)>& setup = {}) {
    at.y += GroundHeight;
    return w.PutIntoPlay(prototype, at, Math::Euler({0.f, yaw, 0.f}), setup);
}

using Roles = std::function<void(SoldierMotor&, SoldierAI&)>;

Object& Rifleman(TestWorld& w, Side side, Vector3 at, float yaw = 0.f, const Roles& roles = {}) {
    return Place(w, "Rifleman", at, yaw, [&](Object& o) {
        o.Tag = side.Tag;
        auto& brain = *o.GetComponent<SoldierAI>();
        brain.Faction = side.Faction;
        brain.Soviet = side.Soviet;
        if (roles) roles(*o.GetComponent<SoldierMotor>(), brain);
    });
}

SoldierAI& Brain(Object& o) { return *o.GetComponent<SoldierAI>(); }
SoldierMotor& Body(Object& o) { return *o.GetComponent<SoldierMotor>(); }

bool Holds(const std::vector<ObjectRef>& list, const Object& o) {
    return std::any_of(list.begin(), list.end(), [&](const ObjectRef& r) { return r.Get() == &o; });
}

// Whether the object shows up in the list at the end of any frame within the time.
bool EverHeld(TestWorld& w, const std::vector<ObjectRef>& list, const Object& o, double seconds) {
    const double end = w->Now() + seconds;
    while (w->Now() < end) {
        w.Frames(1);
        if (Holds(list, o)) return true;
    }
    return false;
}

// The player's published position, for the sensor's spotting test, put back afterwards.
struct PlayerAt {
    Vector3 Saved = PlayerMotor::PlayerPos;
    explicit PlayerAt(Vector3 at) { PlayerMotor::PlayerPos = at; }
    ~PlayerAt() { PlayerMotor::PlayerPos = Saved; }
};

MinistryOfForeignAffairsManager& Ministry() { return *MinistryOfForeignAffairsManager::Instance; }

// --- the pulse -----------------------------------------------------------------------------------

TEST(SoldierSensor, IsLiveForOneStepInEveryPeriodAndNeverForMusiciansOrMenInFormation) {
    struct Case {
        const char* Role;
        Roles Setup;
        uint64_t Period;                   // 0: never pulsed
    };
    const Case cases[] = {
        {"rifleman", {}, 180},
        {"artillerist", [](SoldierMotor& m, SoldierAI&) { m.Artillerist = true; }, 300},
        {"musician", [](SoldierMotor& m, SoldierAI&) { m.Musician = true; }, 0},
        {"in formation", [](SoldierMotor& m, SoldierAI&) { m.InFormation = true; }, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Role);
        TestWorld w = Field();
        Rifleman(w, Finnish, {0, 0, 0}, 0.f, c.Setup);
        auto* probe = Place(w, "Dummy", {0, 0, 10}).AddComponent<BrainTestPulseProbe>();
        w.Seconds(0.5);                        // past the start-up, which draws the count anew
        probe->Steps.clear();
        w.Seconds(20);
        if (c.Period == 0) {
            EXPECT_TRUE(probe->Steps.empty());
            continue;
        }
        ASSERT_GE(probe->Steps.size(), 3u);
        for (std::size_t i = 1; i < probe->Steps.size(); ++i) EXPECT_EQ(probe->Steps[i] - probe->Steps[i - 1], c.Period);
    }
}

// --- what the sensor files -----------------------------------------------------------------------

TEST(SoldierSensor, FilesEnemiesByTagSideAndWarState) {
    enum class List { Targets, Dummies, None };
    struct Case {
        const char* Name;
        Side Observer;
        std::function<Object&(TestWorld&)> Target;      // placed 20 m ahead of the observer
        List Expected;
        Roles ObserverRoles = {};
        bool UnionFaction = true;
    };
    const Vector3 ahead{0, 0, 20};
    auto person = [ahead](Side side, Roles roles = {}) {
        return [=](TestWorld& w) -> Object& { return Rifleman(w, side, ahead, 180.f, roles); };
    };
    auto officer = [ahead](TestWorld& w) -> Object& { return Place(w, "Officer", ahead); };
    auto tank = [ahead](int faction, bool destroyed = false) {
        return [=](TestWorld& w) -> Object& {
            return Place(w, "Tank", ahead, 0.f, [&](Object& o) {
                o.GetComponent<TankAI>()->Faction = faction;
                o.GetComponent<TankControl>()->Destroyed = destroyed;
            });
        };
    };
    auto thing = [ahead](const char* prototype) {
        return [=](TestWorld& w) -> Object& { return Place(w, prototype, ahead); };
    };
    auto faction = [](int f) { return [f](SoldierMotor&, SoldierAI& b) { b.Faction = f; }; };
    auto dead = [](SoldierMotor& m, SoldierAI&) { m.Dead = true; };
    auto civilian = [](SoldierMotor& m, SoldierAI&) { m.Civilian = true; };
    auto rebel = [](SoldierMotor& m, SoldierAI&) { m.Rebel = true; };
    auto following = [](SoldierMotor& m, SoldierAI&) { m.Opmode = 1; };

    const Case cases[] = {
        // The home nation's sensor.
        {"a Finn", Soviet, person(Finnish), List::Targets},
        {"a dead Finn", Soviet, person(Finnish, dead), List::None},
        {"a side-1 man of the sensor's own faction", Soviet, person(Finnish, faction(2)), List::None},
        {"an officer (no soldier brain)", Soviet, officer, List::None},
        {"a neighbour not at war", Soviet, person(Finnish, faction(4)), List::None},
        {"a Finnish tank", Soviet, tank(1), List::Targets},
        {"a wrecked Finnish tank", Soviet, tank(1, true), List::None},
        {"the Finnish player", Soviet, thing("Player"), List::Targets, {}, false},
        {"the Soviet player", Soviet, thing("Player"), List::None, {}, true},
        {"a practice target", Soviet, thing("Dummy"), List::Dummies},
        {"a practice target, while following", Soviet, thing("Dummy"), List::None, following},
        // Side 1.
        {"a Soviet soldier", Finnish, person(Soviet), List::Targets},
        {"a Soviet civilian", Finnish, person(Soviet, civilian), List::None},
        {"a Soviet civilian, seen by a rebel", Finnish, person(Soviet, civilian), List::Targets, rebel},
        {"a Soviet tank", Finnish, tank(2), List::Targets},
        {"a neighbour's tank", Finnish, tank(3), List::None},
        {"the Soviet player", Finnish, thing("Player"), List::Targets, {}, true},
        {"the Finnish player", Finnish, thing("Player"), List::None, {}, false},
        {"a practice target", Finnish, thing("Dummy"), List::Dummies},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.Observer.Tag) + " sensor, " + c.Name);
        TestWorld w = Field();
        GameManager::Instance->UnionFaction = c.UnionFaction;
        PlayerAt player(ahead + Vector3(0, GroundHeight, 0));
        SoldierAI& brain = Brain(Rifleman(w, c.Observer, {0, 0, 0}, 0.f, c.ObserverRoles));
        const Object& target = c.Target(w);
        // Side 1 is at war from its first main cycle; a pulse follows within 3.6 s.
        // A practice target is cleared again after the practice shot, so each list is watched.
        bool inTargets = false, inDummies = false;
        for (const double end = w->Now() + 12; w->Now() < end;) {
            w.Frames(1);
            inTargets = inTargets || Holds(brain.Targets, target);
            inDummies = inDummies || Holds(brain.TargetDummies, target);
        }
        EXPECT_EQ(inTargets, c.Expected == List::Targets);
        EXPECT_EQ(inDummies, c.Expected == List::Dummies);
    }
}

TEST(SoldierSensor, HomeNationFilesForeignersByTheWarFlagsButNeverTheNationsUnited) {
    struct Case {
        int Faction;
        bool MinistryOfForeignAffairsManager::*Flag;
    };
    for (const Case c : {Case{4, &MinistryOfForeignAffairsManager::W_NationWar},
                         Case{10, &MinistryOfForeignAffairsManager::BlueEmpireWar},
                         Case{13, &MinistryOfForeignAffairsManager::RoyalistWar},
                         Case{12, &MinistryOfForeignAffairsManager::NationsUnitedWar}}) {
        SCOPED_TRACE("faction " + std::to_string(c.Faction));
        TestWorld w = Field();
        Ministry().*c.Flag = true;
        SoldierAI& brain = Brain(Rifleman(w, Soviet, {0, 0, 0}));
        const Object& foreigner = Rifleman(w, Finnish, {0, 0, 20}, 180.f, [&](SoldierMotor&, SoldierAI& b) { b.Faction = c.Faction; });
        EXPECT_EQ(EverHeld(w, brain.Targets, foreigner, 8), c.Faction != 12);
    }
}

TEST(SoldierSensor, FinnsFileSovietsOnlyFromTheirFirstMainCycleOn) {
    TestWorld w = Field();
    SoldierAI& brain = Brain(Rifleman(w, Finnish, {0, 0, 0}));
    const Object& enemy = Rifleman(w, Soviet, {0, 0, 20}, 180.f);
    EXPECT_FALSE(EverHeld(w, brain.Targets, enemy, 5.9));
    EXPECT_FALSE(brain.WarWithQuelmira);
    EXPECT_TRUE(EverHeld(w, brain.Targets, enemy, 5));
    EXPECT_TRUE(brain.WarWithQuelmira);
}

// --- crew posts and captured guns ----------------------------------------------------------------

TEST(SoldierSensor, ArtillerymenTakeTheFreeCrewPostsOfTheirOwnGunInTurn) {
    for (const char* prototype : {"Gun", "HeavyGun"}) {
        SCOPED_TRACE(prototype);
        TestWorld w = Field();
        Object& gun = Place(w, prototype, {0, 0, 15}, 0.f, [](Object& o) {
            if (auto* c = o.GetComponent<CannonControl>()) c->Faction = 2;
            if (auto* c = o.GetComponent<Gun42PounderControl>()) c->Faction = 2;
        });
        auto artilleryman = [](SoldierMotor& m, SoldierAI&) { m.ArtillerySoldier = true; };
        Object& first = Rifleman(w, Soviet, {-3, 0, 0}, 0.f, artilleryman);
        w.Seconds(4);
        Object& second = Rifleman(w, Soviet, {0, 0, 0}, 0.f, artilleryman);
        w.Seconds(4);
        Object& third = Rifleman(w, Soviet, {3, 0, 0}, 0.f, artilleryman);
        w.Seconds(4);
        auto check = [&](const auto& c) {
            EXPECT_EQ(Brain(first).CannonCrewPos, c.CrewPosArtillerist);
            EXPECT_EQ(Brain(second).CannonCrewPos, c.CrewPosGunner);
            EXPECT_FALSE(Brain(third).CannonCrewPos);
            EXPECT_EQ(c.CrewArtillerist.Get(), &first);
            EXPECT_EQ(c.CrewGunner.Get(), &second);
            EXPECT_EQ(c.Faction, 2);
        };
        if (auto* c = gun.GetComponent<CannonControl>()) check(*c);
        if (auto* c = gun.GetComponent<Gun42PounderControl>()) check(*c);
    }
}

TEST(SoldierSensor, AnAbandonedGunTakesItsCapturersFactionAndAManedOneIsLeftAlone) {
    struct Case {
        int GunFaction;
        Side Capturer;
        int CapturerFaction;
        bool Manned;
        int Expected;                      // the gun's faction afterwards
    };
    // A gun used to flip between 1 and 2 whoever took it: a faction-3 gun taken by a Soviet
    // soldier became Finnish.
    for (const Case c : {Case{3, Soviet, 2, false, 2}, Case{1, Soviet, 2, false, 2}, Case{2, Finnish, 1, false, 1},
                         Case{1, Finnish, 5, false, 5}, Case{1, Soviet, 2, true, 1}}) {
        SCOPED_TRACE("gun of faction " + std::to_string(c.GunFaction) + " taken by faction " +
                     std::to_string(c.CapturerFaction) + (c.Manned ? ", one crewman left" : ""));
        TestWorld w = Field();
        Object& crewman = Place(w, "Officer", {10, 0, 20});
        Object& gun = Place(w, "Gun", {0, 0, 15}, 0.f, [&](Object& o) {
            auto& cannon = *o.GetComponent<CannonControl>();
            cannon.Faction = c.GunFaction;
            if (c.Manned) cannon.CrewGunner = &crewman;
        });
        Object& soldier = Rifleman(w, c.Capturer, {0, 0, 0}, 0.f, [&](SoldierMotor& m, SoldierAI& b) {
            m.ArtillerySoldier = true;
            b.Faction = c.CapturerFaction;
        });
        w.Seconds(4);
        const auto& cannon = *gun.GetComponent<CannonControl>();
        EXPECT_EQ(cannon.Faction, c.Expected);
        EXPECT_EQ(cannon.CrewArtillerist.Get(), c.Manned ? nullptr : &soldier);
        EXPECT_EQ(static_cast<bool>(Brain(soldier).CannonCrewPos), !c.Manned);
    }
}

// --- target analysis -----------------------------------------------------------------------------

TEST(SoldierBrain, ManyEnemiesInViewWearMoraleDownUnlessAFlagBearerIsNear) {
    struct Case {
        Side Observer;
        int Enemies;
        bool MusicianNear, FlagBearerNear;
        float MoraleBefore, MoraleAfter;
    };
    for (const Case c : {Case{Finnish, 16, false, false, 50, 46}, Case{Finnish, 16, true, false, 50, 51},
                         Case{Finnish, 16, false, true, 50, 50}, Case{Finnish, 15, false, false, 50, 50},
                         Case{Finnish, 16, false, false, 2, 0}, Case{Soviet, 10, false, false, 50, 50},
                         Case{Soviet, 11, false, false, 50, 44.5f}}) {
        SCOPED_TRACE(std::string(c.Observer.Tag) + " seeing " + std::to_string(c.Enemies) +
                     (c.MusicianNear ? ", musician near" : "") + (c.FlagBearerNear ? ", flag bearer near" : ""));
        TestWorld w = Field();
        Object& observer = Rifleman(w, c.Observer, {0, 0, 0});
        Object& flag = w->CreateObject("Flag");
        SoldierAI& brain = Brain(observer);
        SoldierMotor& body = Body(observer);
        const Side enemy = c.Observer.Soviet ? Finnish : Soviet;
        for (int i = 0; i < c.Enemies; ++i)
            brain.Targets.emplace_back(&Place(w, "Officer", {static_cast<float>(i) * 2.f - 16.f, 0, 60}, 180.f,
                                              [&](Object& o) { o.Tag = enemy.Tag; }));
        w.Frames(2);
        body.Morale = c.MoraleBefore;
        brain.MusicianNear = c.MusicianNear;
        if (c.FlagBearerNear) body.FlagBearerNear = &flag;
        brain.TargetAnalysis();
        EXPECT_FLOAT_EQ(body.Morale, c.MoraleAfter);
    }
}

// An anti-tank rifleman attacks without looking, which makes his pass easy to follow.
TEST(SoldierBrain, AnalysisDropsTheDeadAndThoseBeyondRangeAndKeepsTheLiving) {
    TestWorld w = Field();
    Object& observer = Rifleman(w, Finnish, {0, 0, 0}, 0.f, [](SoldierMotor& m, SoldierAI&) { m.AT_Infantry = true; });
    auto enemy = [&](float z) -> Object& { return Place(w, "Officer", {0, 0, z}, 180.f, [](Object& o) { o.Tag = "SoldierN"; }); };
    Object& dead = enemy(30);
    Object& far = enemy(230);                  // an anti-tank rifleman reaches 180 to 199 m
    Object& near = enemy(40);
    Object& nearer = enemy(35);
    w.Frames(2);
    Body(dead).Dead = true;
    SoldierAI& brain = Brain(observer);
    brain.Targets = {&dead, &far, &near, &dead, &nearer};   // listed twice, dropped twice; the rest keep their order
    brain.TargetAnalysis();
    ASSERT_EQ(brain.Targets.size(), 2u);
    EXPECT_EQ(brain.Targets[0].Get(), &near);
    EXPECT_EQ(brain.Targets[1].Get(), &nearer);
    EXPECT_EQ(brain.TargetMain.Get(), &nearer);
    EXPECT_NE(Body(observer).Opmode, 0);        // he fires or charges
}

// A vehicle target (no person behind it) counts while a tank control on it or above it is not
// destroyed, as a look through the object and its parents finds it; the analysis asks again after
// the tank is lost, a part leaves it or gains a control of its own, though it knew the answer a
// pass before.
TEST(SoldierBrain, AVehicleTargetCountsWhileATankAboutItIsNotDestroyed) {
    struct Case {
        const char* Name;
        bool Part;                             // the target is a part under the tank, not the tank
        bool TankLost, Detached, OwnControl;   // after the first pass
    };
    const Case cases[] = {
        {"the tank", false, false, false, false},
        {"the tank, destroyed", false, true, false, false},
        {"a part of the tank", true, false, false, false},
        {"a part of a destroyed tank", true, true, false, false},
        {"a part taken off the tank", true, false, true, false},
        {"a part taken off, with a control of its own", true, false, true, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        TestWorld w = Field();
        Object& observer = Rifleman(w, Finnish, {0, 0, 0}, 0.f, [](SoldierMotor& m, SoldierAI&) { m.AT_Infantry = true; });
        Object& tank = Place(w, "Tank", {0, 0, 40});
        Object* target = &tank;
        if (c.Part) {
            target = &w->CreateObject("Turret");
            target->Tag = "Tank";
            target->GetTransform().SetPosition({0, GroundHeight + 2.f, 40});
            target->GetTransform().SetParent(&tank);
        }
        w.Frames(2);
        SoldierAI& brain = Brain(observer);
        brain.Targets = {target};
        brain.TargetAnalysis();                // known live
        ASSERT_EQ(brain.Targets.size(), 1u);

        tank.GetComponent<TankControl>()->Destroyed = c.TankLost;
        if (c.Detached) target->GetTransform().SetParent(nullptr);
        if (c.OwnControl) target->AddComponent<TankControl>();
        const TankControl* found = target->GetComponentInParent<TankControl>();
        brain.Targets = {target};
        brain.TargetAnalysis();
        EXPECT_EQ(brain.Targets.size(), found && !found->Destroyed ? 1u : 0u);
    }
}

TEST(SoldierBrain, ATargetThatLeftTheRangeIsLetGoAtOnceAndTheAttackStopsAtTheNextCycle) {
    TestWorld w = Field();
    Object& observer = Rifleman(w, Finnish, {0, 0, 0});
    Object& far = Place(w, "Officer", {0, 0, 170}, 180.f, [](Object& o) { o.Tag = "SoldierN"; });   // range 140 to 159 m
    w.Frames(2);
    SoldierAI& brain = Brain(observer);
    brain.Targets = {&far};
    brain.TargetAnalysis();
    EXPECT_TRUE(brain.Targets.empty());
    EXPECT_FALSE(brain.TargetMain);
    EXPECT_EQ(Body(observer).Opmode, 2);       // fired at it in this very pass
    w.Seconds(7);
    EXPECT_EQ(Body(observer).Opmode, 0);
}

TEST(SoldierBrain, NeverAttacksATargetBehindABankOfEarth) {
    for (const bool bank : {false, true}) {
        SCOPED_TRACE(bank ? "behind a bank" : "in the open");
        TestWorld w = Field();
        Object& observer = Rifleman(w, Finnish, {0, 0, 0});
        Object& enemy = Place(w, "Officer", {0, 0, 40}, 180.f, [](Object& o) { o.Tag = "SoldierN"; });
        if (bank) {
            Object& earth = w->CreateObject("Bank");
            earth.Tag = "Terrain";
            earth.GetTransform().SetPosition({0, GroundHeight + 1.5f, 20});
            earth.AddComponent<BoxCollider>()->Size = {10, 3, 2};
        }
        w.Frames(2);
        SoldierAI& brain = Brain(observer);
        for (int pass = 0; pass < 5; ++pass) {
            brain.Targets = {&enemy};
            brain.TargetAnalysis();
        }
        EXPECT_EQ(brain.LineOfSight, !bank);
        EXPECT_EQ(Body(observer).Opmode != 0, !bank);
    }
}

// The sight line's first hit through crowds and earth, with targets whose chest stands bare (the ray
// meets nothing at it and goes on) and one near the end of its 250 m.
TEST(SoldierBrain, TheSightLineMeetsWhatLiesFirstOnTheWayToTheTargetAndBeyondIt) {
    struct Case {
        const char* Name;
        float TargetAt;
        bool BareTarget;                       // the target has no collider of its own
        float FriendAt, EnemyAt, BankAt, TankAt;   // 0: none
        const char* FirstHit;                  // "target", "friend", "enemy", "bank", "tank" or "ground"
        bool LineOfSight;
        float TargetLean = 0;                  // degrees about the world's z: the chest leans to -x for more
        float BankX = 0;                       // the bank's middle across the line, 10 m wide
    };
    const Case cases[] = {
        {"in the open", 40, false, 0, 0, 0, 0, "target", true},
        {"a friend in the way", 40, false, 20, 0, 0, 0, "friend", false},
        {"another enemy in the way", 40, false, 0, 20, 0, 0, "enemy", true},
        {"a bank of earth in the way", 40, false, 0, 0, 20, 0, "bank", false},
        {"a friend behind the target", 40, false, 45, 0, 0, 0, "target", true},
        {"a bare target, a tank behind it", 40, true, 0, 0, 0, 60, "tank", true},
        {"a bare target, a bank just behind it", 40, true, 0, 0, 43, 0, "bank", false},
        {"a bare target, the ground far behind it", 40, true, 0, 0, 0, 0, "ground", false},
        {"a target near the end of the range", 245, false, 0, 0, 0, 0, "target", true},
        // The ray aims at the chest 1 m up the target's own up: a bank off to one side just behind it.
        {"a bare target leaning towards a bank behind it", 40, true, 0, 0, 41, 0, "bank", false, 45, -5.3f},
        {"a bare target leaning away from a bank behind it", 40, true, 0, 0, 41, 0, "ground", false, -45, -5.3f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        TestWorld w = Field();
        Object& observer = Rifleman(w, Finnish, {0, 0, 0});
        auto enemy = [&](float z) -> Object& { return Place(w, "Officer", {0, 0, z}, 180.f, [](Object& o) { o.Tag = "SoldierN"; }); };
        Object* target = nullptr;
        if (c.BareTarget) {
            target = &w->CreateObject("Bare");
            target->Tag = "SoldierN";
            target->GetTransform().SetPositionAndRotation({0, GroundHeight, c.TargetAt}, Math::Euler({0, 0, c.TargetLean}));
        } else {
            target = &enemy(c.TargetAt);
        }
        Object* friendly = c.FriendAt > 0 ? &Place(w, "Officer", {0.1f, 0, c.FriendAt}) : nullptr;
        Object* other = c.EnemyAt > 0 ? &enemy(c.EnemyAt) : nullptr;
        Object* bank = nullptr;
        if (c.BankAt > 0) {
            bank = &w->CreateObject("Bank");
            bank->Tag = "Terrain";
            bank->GetTransform().SetPosition({c.BankX, GroundHeight + 1.5f, c.BankAt});
            bank->AddComponent<BoxCollider>()->Size = {10, 3, 2};
        }
        Object* tank = c.TankAt > 0 ? &Place(w, "Tank", {0, 0, c.TankAt}) : nullptr;
        w.Frames(2);
        SoldierAI& brain = Brain(observer);
        brain.TargetMain = target;
        brain.LineOfSight = false;
        brain.RaycastTargetHit = {};
        brain.RaycastTargetLineOfSight();
        const std::string first = c.FirstHit;
        Object* expected = first == "target" ? target : first == "friend" ? friendly : first == "enemy" ? other
                           : first == "bank" ? bank : first == "tank" ? tank : &w.Find("Ground");
        EXPECT_EQ(brain.RaycastTargetHit.HitObject, expected);
        EXPECT_EQ(brain.LineOfSight, c.LineOfSight);
    }
}

// --- timers --------------------------------------------------------------------------------------

// Enabling alone starts the brain, so a new brain analyses once per cycle, as it does after it is
// switched off and on again; each pass costs 0.25 × 16 morale.
TEST(SoldierBrain, ANewBrainRunsOneMainTimerFromSixSecondsOnEveryThreeSeconds) {
    TestWorld w = Field();
    Object& observer = Rifleman(w, Finnish, {0, 0, 0}, 0.f, [](SoldierMotor& m, SoldierAI&) { m.AT_Infantry = true; });
    SoldierAI& brain = Brain(observer);
    for (int i = 0; i < 16; ++i)
        brain.Targets.emplace_back(&Place(w, "Officer", {static_cast<float>(i) * 2.f - 16.f, 0, 60}, 180.f,
                                          [](Object& o) { o.Tag = "SoldierN"; }));
    SoldierMotor& body = Body(observer);
    body.Morale = 80;
    w.Seconds(5.9);
    EXPECT_FLOAT_EQ(body.Morale, 80);
    w.Seconds(0.7);                            // 6.6 s: the first cycle has come
    EXPECT_FLOAT_EQ(body.Morale, 76);
    w.Seconds(6.2);                            // 12.8 s: two more
    EXPECT_FLOAT_EQ(body.Morale, 68);

    // Switched off and on again, it runs one copy.
    brain.SetEnabled(false);
    brain.SetEnabled(true);
    body.Morale = 80;
    w.Seconds(10.6);                           // the first wait is 3 s now: passes at 3, 6 and 9 s
    EXPECT_FLOAT_EQ(body.Morale, 68);
}

TEST(SoldierBrain, DefenderIsDrawnOncePerPersonNotAtEveryWakeUp) {
    TestWorld w = Field();
    std::vector<Object*> men;
    for (int i = 0; i < 40; ++i) men.push_back(&Rifleman(w, i % 2 ? Finnish : Soviet, {static_cast<float>(i) * 3.f, 0, -100}));
    w.Frames(2);
    std::vector<bool> drawn;
    for (Object* m : men) drawn.push_back(Brain(*m).Defender);
    ASSERT_NE(std::count(drawn.begin(), drawn.end(), true), 0);
    ASSERT_NE(std::count(drawn.begin(), drawn.end(), false), 0);
    for (int wake = 0; wake < 20; ++wake) {
        for (Object* m : men) {
            Brain(*m).SetEnabled(false);
            Brain(*m).SetEnabled(true);
        }
        w.Frames(1);
    }
    for (std::size_t i = 0; i < men.size(); ++i) EXPECT_EQ(Brain(*men[i]).Defender, drawn[i]) << "man " << i;
}

} // namespace
