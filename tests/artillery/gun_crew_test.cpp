// The field gun's crew brain as time passes in the field: its crew walks up and mans it, it waits
// by its side, type and the radio's mode between passes, fires on the artillery marks that apply
// to it, gathers the enemy of its side alone, lays and fuses its shots by the distance, fires its
// bursts and salvoes, leaves a target at arm's length be and never fires on a corpse. On
// tests/scenes/artillery/gun_crew_radio.json (both sides' gunners listed, the radio's manager, a
// crewed Finnish gun before him), open_field_crews_radio.json (the same without that gun) and
// gun_field.json (no gunners: unmanned guns that only gather).
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "artillery/ArtilleryManager.h"
#include "artillery/CannonAI.h"
#include "artillery/CannonControl.h"
#include "artillery/CannonProjectile.h"
#include "frame/GameManager.h"
#include "frame/walk_to.h"
#include "front/RadioManager.h"
#include "infantry/SoldierMotor.h"
#include "platform/Object.h"
#include "platform/Rigidbody.h"
#include "platform/Time.h"
#include "player/PlayerMotor.h"
#include "support/TestWorld.h"

namespace {

constexpr const char* CrewField = "tests/scenes/artillery/gun_crew_radio.json";
constexpr const char* BareField = "tests/scenes/artillery/gun_field.json";
constexpr const char* OpenField = "tests/scenes/artillery/open_field_crews_radio.json";

const char* TemplateOf(int type) {
    switch (type) {
    case 3: return "Bofors40mmAA";
    case 4: return "AAGunM1931";
    case 5: return "Nebelwerfer41";
    default: return "FieldGunLeFH18";
    }
}

CannonControl& SpawnGun(TestWorld& w, Vector3 at, int type, int faction, float heading = 0.f) {
    CannonControl& gun = *w.Spawn(TemplateOf(type), at, {0.f, heading, 0.f}).GetComponent<CannonControl>();
    gun.CannonType = type;
    gun.Faction = faction;
    return gun;
}

// A gun whose two gunners, called when it is made, have walked up and taken their places.
CannonControl& CrewedGun(TestWorld& w, Vector3 at, int type = 1, int faction = 1, float heading = 0.f) {
    CannonControl& gun = SpawnGun(w, at, type, faction, heading);
    for (int i = 0; i < 120 && !(gun.CrewArtillerist && gun.CrewGunner); ++i) w.Seconds(0.5);
    EXPECT_TRUE(gun.CrewArtillerist || gun.CrewGunner) << "the gunners take their places";
    return gun;
}

Object& Enemy(TestWorld& w, const char* tag, Vector3 at) {
    Object& man = w.Spawn(tag, at);
    man.GetComponent<Rigidbody>()->IsKinematic = true;
    return man;
}

// He goes beyond the gun's 800 m and comes back, as a player does who rides off and returns: the
// gun sleeps and wakes, and from then on one pass loop runs.
void AwayAndBack(TestWorld& w) {
    Rigidbody& body = *PlayerMotor::Instance->PlayerRigidbody;
    const Vector3 home = PlayerMotor::Player->GetTransform().Position();
    body.Teleport(home + Vector3(0.f, 0.f, -900.f), Math::Euler({0.f, 0.f, 0.f}));
    w.Seconds(9);
    body.Teleport(home, Math::Euler({0.f, 0.f, 0.f}));
    w.Seconds(4.5);
}

// The times of the next passes that lay the gun: each lays the barrel afresh, with its scatter,
// whether or not its salvo leaves (the launcher's smoke salvo has no rockets in these templates).
std::vector<double> PassTimes(TestWorld& w, const CannonControl& gun, int passes, double within) {
    std::vector<double> times;
    const Transform& barrel = gun.BarrelObject->GetTransform();
    Quaternion last = barrel.LocalRotation();
    for (const double end = Time::Now() + within; Time::Now() < end && static_cast<int>(times.size()) < passes;) {
        w.Frames(1);
        if (barrel.LocalRotation() == last) continue;
        last = barrel.LocalRotation();
        times.push_back(Time::Now());
    }
    return times;
}

// Every shot in the time given, as game times; with a first shot asked for, up to that one.
std::vector<double> ShotTimes(TestWorld& w, const CannonControl& gun, double seconds, bool firstOnly = false) {
    std::vector<double> times;
    ObjectRef last = gun.Projectile;
    for (const double end = Time::Now() + seconds; Time::Now() < end;) {
        w.Frames(1);
        if (const ObjectRef now = gun.Projectile; now && now != last) {
            last = now;
            times.push_back(Time::Now());
            if (firstOnly) break;
        }
    }
    return times;
}

void MarkForTheGuns(ArtilleryManager& marks, Vector3 player, Vector3 fin, Vector3 rus, bool playerLive, bool finLive, bool rusLive) {
    marks.PlayerMarkPos = player;
    marks.MarkPosFIN = fin;
    marks.MarkPosRUS = rus;
    marks.PlayerMarkPosActive = playerLive;
    marks.MarkPosActiveFIN = finLive;
    marks.MarkPosActiveRUS = rusLive;
}

// The wait between passes, on a Finnish player's side by the radio's mode and the gun's type; an
// enemy gun keeps its 14 to 16 s whatever the radio says. Each gun fires on its side's live mark
// at every pass, so the passes are its shots.
TEST(GunCrew, ItWaitsBetweenPassesByItsSideTypeAndTheRadiosMode) {
    enum class Mode { Normal, Saving, Fast };
    struct Case {
        int Type, Faction;
        Mode Radio;
        float Min, Max;
    };
    const Case cases[] = {
        {4, 2, Mode::Saving, 14.f, 16.f}, {4, 2, Mode::Fast, 14.f, 16.f},   {1, 1, Mode::Normal, 14.f, 16.f},
        {2, 1, Mode::Normal, 14.f, 16.f}, {4, 1, Mode::Saving, 20.f, 22.f}, {1, 1, Mode::Fast, 8.f, 10.f},
        {4, 1, Mode::Fast, 8.f, 10.f},    {3, 1, Mode::Normal, 8.f, 10.f},  {4, 1, Mode::Normal, 4.f, 6.f},
        {5, 1, Mode::Normal, 26.f, 28.f},
    };
    uint32_t seed = 11;
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "type " << c.Type << ", side " << c.Faction << ", mode " << static_cast<int>(c.Radio));
        auto w = TestWorld::Load(OpenField, {.Seed = seed++});
        const Vector3 at{-60.f, 0.f, 150.f};
        CannonControl& gun = CrewedGun(w, at, c.Type, c.Faction);
        const Vector3 mark = at + Vector3(0.f, 0.f, 300.f);
        MarkForTheGuns(*ArtilleryManager::Instance, mark, mark, mark, true, false, c.Faction == 2);
        RadioManager& radio = *RadioManager::Instance;
        if (c.Radio == Mode::Saving) radio.SaveAmmoStart();
        if (c.Radio == Mode::Fast) radio.FastFireStart();
        AwayAndBack(w);
        const std::vector<double> passes = PassTimes(w, gun, 4, 4 * 30.0);
        ASSERT_EQ(passes.size(), 4u);
        for (std::size_t i = 2; i < passes.size(); ++i) {
            EXPECT_GE(passes[i] - passes[i - 1], c.Min - 0.02) << "pass " << i;
            EXPECT_LE(passes[i] - passes[i - 1], c.Max + 0.02) << "pass " << i;
        }
    }
}

// On a live mark the field gun lays on the mark's marker at the mark's distance and fuses the shot
// by it: at 1000 m about 4 s of flight and the barrel's rise of about 10.8 degrees over five.
TEST(GunCrew, OnAMarkAThousandMetresOffTheFuseIsTheFlightAndAFifthOfTheRise) {
    for (uint32_t seed : {1u, 2u, 3u}) {
        SCOPED_TRACE(seed);
        auto w = TestWorld::Load(CrewField, {.Seed = seed});
        CannonControl& gun = CrewedGun(w, {-60.f, 0.f, 20.f});
        const Vector3 mark{-60.f, 0.f, 1020.f};
        MarkForTheGuns(*ArtilleryManager::Instance, mark, {}, {}, true, false, false);
        ASSERT_FALSE(ShotTimes(w, gun, 34, true).empty());
        const CannonAI& brain = *gun.FromCannonAI;
        EXPECT_EQ(brain.TargetMain.Get(), brain.TargetMarkPos.Get());
        EXPECT_NEAR(brain.TargetDistance, glm::distance(gun.GetTransform().Position(), mark), 0.5f);
        EXPECT_NEAR(brain.TargetDistance, 1000.f, 3.f);
        const float rise = -0.2f * brain.BarrelElevation;
        EXPECT_GE(rise, 0.2f * 9.6f - 0.01f);
        EXPECT_LE(rise, 0.2f * 12.f + 0.01f);
        const float fuse = gun.Projectile->GetComponent<CannonProjectile>()->FuseTime;
        EXPECT_GE(fuse - rise, 3.6f - 1e-3f);
        EXPECT_LE(fuse - rise, 4.4f + 1e-3f);
        EXPECT_NEAR(Math::SignedAngle(gun.GetTransform().EulerAngles().y), 0.f, 0.5f) << "it faces the mark";
    }
}

// A Soviet player's mark: the Soviet side's guns fire on it, the Finnish ones on their own side's
// live mark and else sense for themselves; a gun of neither side fires on the player's live mark
// or else on side 1's last point, live or not.
TEST(GunCrew, EachGunFiresOnTheMarkOfItsOwnSide) {
    const Vector3 player{100.f, 0.f, 400.f}, fin{-100.f, 0.f, 420.f}, rus{0.f, 0.f, 500.f};
    struct Case {
        int Faction;
        bool PlayerLive, FinLive;
        bool OnMark;
        Vector3 At;
    };
    for (const Case& c : {Case{2, true, true, true, player}, Case{1, true, true, true, fin}, Case{1, true, false, false, {}},
                          Case{3, true, false, true, player}, Case{3, false, false, true, fin}}) {
        SCOPED_TRACE(testing::Message() << "side " << c.Faction << (c.PlayerLive ? ", his mark live" : "")
                                        << (c.FinLive ? ", side 1's live" : ""));
        auto w = TestWorld::Load(CrewField);
        GameManager::Instance->UnionFaction = true;
        // A side-3 gun has no gunners of its own: Finnish ones man it and it changes hands.
        CannonControl& gun = CrewedGun(w, {-60.f, 0.f, 150.f}, 1, c.Faction == 2 ? 2 : 1);
        gun.Faction = c.Faction;
        MarkForTheGuns(*ArtilleryManager::Instance, player, fin, rus, c.PlayerLive, c.FinLive, false);
        const std::vector<double> shots = ShotTimes(w, gun, 34, true);
        const CannonAI& brain = *gun.FromCannonAI;
        EXPECT_EQ(brain.TargetMain.Get() == brain.TargetMarkPos.Get(), c.OnMark);
        if (!c.OnMark) continue;
        ASSERT_FALSE(shots.empty());
        const Vector3 from = gun.GetTransform().Position();
        EXPECT_NEAR(brain.TargetDistance, glm::distance(from, c.At), 0.5f) << "laid at the mark's distance";
        EXPECT_NEAR(Math::SignedAngle(gun.GetTransform().EulerAngles().y - walk_to::Bearing(c.At - from)), 0.f, 1.f) << "facing it";
    }
}

// What an unmanned gun's detector gathers at its pulses, by the gun's side and the player's.
TEST(GunCrew, ItsDetectorGathersOnlyTheEnemyOfItsSide) {
    struct Case {
        int Faction;
        bool SovietPlayer;
        std::vector<const char*> Gathered;
    };
    for (const Case& c : {Case{1, false, {"SoldierN"}}, Case{1, true, {"SoldierN", "Player"}}, Case{2, false, {"SoldierS", "Player"}},
                          Case{2, true, {"SoldierS"}}, Case{3, false, {}}}) {
        SCOPED_TRACE(testing::Message() << "side " << c.Faction << (c.SovietPlayer ? ", Soviet player" : ", Finnish player"));
        auto w = TestWorld::Load(BareField);
        GameManager::Instance->UnionFaction = c.SovietPlayer;
        CannonControl& gun = SpawnGun(w, {0.f, 0.f, 60.f}, 1, c.Faction);
        // Apart beyond a rifle's reach, and his, so neither shoots the other dead before the pulse.
        Enemy(w, "SoldierN", {130.f, 0.f, 120.f});
        Enemy(w, "SoldierS", {-130.f, 0.f, 120.f});
        w.Seconds(10);                                  // one pulse in 420 physics steps
        std::vector<std::string> tags;
        for (const ObjectRef& o : gun.FromCannonAI->Targets)
            if (o) tags.push_back(o->Tag);
        std::sort(tags.begin(), tags.end());
        std::vector<std::string> expected(c.Gathered.begin(), c.Gathered.end());
        std::sort(expected.begin(), expected.end());
        EXPECT_EQ(tags, expected) << "the unmanned Finnish field gun before him is not gathered";
    }
}

// A crewed Finnish gun with a Soviet player 40 m off its right swings onto him and fires.
TEST(GunCrew, ACrewedGunFiresAtThePlayerOfTheOtherSide) {
    auto w = TestWorld::Load(CrewField);
    GameManager::Instance->UnionFaction = true;
    CannonControl& gun = CrewedGun(w, {-40.f, 0.f, 0.f}, 1, 1);
    const std::vector<double> shots = ShotTimes(w, gun, 40, true);
    ASSERT_FALSE(shots.empty()) << "it fires within two passes";
    EXPECT_EQ(gun.FromCannonAI->TargetMain.Get(), PlayerMotor::Player.Get());
    // Where he stands now: a gunner walking to his post may have jostled him a little.
    const Vector3 to = PlayerMotor::Player->GetTransform().Position() - gun.GetTransform().Position();
    ASSERT_GT(to.x, 35.f) << "he is still off its right";
    const float bearing = glm::degrees(std::atan2(to.x, to.z));
    EXPECT_NEAR(Math::SignedAngle(gun.GetTransform().EulerAngles().y - bearing), 0.f, 1.f) << "it faces him";
}

// A Soviet player 4.5 m before a Finnish gun: types 1, 2 and 5 choose him and let him be; the
// anti-aircraft gun fires.
TEST(GunCrew, AtFiveMetresOnlyTheAntiAircraftGunsFire) {
    for (int type : {1, 2, 5, 3}) {
        SCOPED_TRACE(type);
        auto w = TestWorld::Load(CrewField);
        GameManager::Instance->UnionFaction = true;
        CannonControl& gun = CrewedGun(w, {0.f, 0.f, -4.5f}, type);
        const std::vector<double> shots = ShotTimes(w, gun, 40);
        EXPECT_EQ(gun.FromCannonAI->TargetMain.Get(), PlayerMotor::Player.Get());
        EXPECT_EQ(shots.empty(), type != 3);
    }
}

// A type-3 gun fires bursts of four shots half a second apart on the enemy it senses; a type-5
// launcher salvoes of six rockets 0.6 s apart on his mark.
TEST(GunCrew, AnAntiAircraftGunFiresFourHalfASecondApartAndTheLauncherSixRockets) {
    struct Case {
        int Type;
        int Shots;
        double Gap;
    };
    for (const Case& c : {Case{3, 4, 0.5}, Case{5, 6, 0.6}}) {
        SCOPED_TRACE(c.Type);
        auto w = TestWorld::Load(CrewField);
        CannonControl& gun = CrewedGun(w, {-60.f, 0.f, 60.f}, c.Type);
        AwayAndBack(w);
        if (c.Type == 5) MarkForTheGuns(*ArtilleryManager::Instance, {-60.f, 0.f, 400.f}, {}, {}, true, false, false);
        else
            for (float x = -80.f; x <= -40.f; x += 10.f) Enemy(w, "SoldierN", {x, 0.f, 260.f});
        std::vector<double> shots;
        for (int i = 0; i < 20 && shots.empty(); ++i) shots = ShotTimes(w, gun, 3.5);
        ASSERT_FALSE(shots.empty());
        const std::vector<double> rest = ShotTimes(w, gun, 3.5);
        shots.insert(shots.end(), rest.begin(), rest.end());
        ASSERT_EQ(static_cast<int>(shots.size()), c.Shots);
        for (std::size_t i = 1; i < shots.size(); ++i) EXPECT_NEAR(shots[i] - shots[i - 1], c.Gap, 0.02) << "shot " << i;
    }
}

// A random pick falls on any target but the last listed; with one target, on that one, and one
// beyond the reach is fired on and dropped; with none, on nothing.
TEST(GunCrew, ARandomPickNeverDrawsTheLastOfTwoTargets) {
    auto w = TestWorld::Load(BareField);
    CannonControl& gun = SpawnGun(w, {0.f, 0.f, 60.f}, 3, 1);   // an anti-aircraft gun always picks at random
    Object& first = Enemy(w, "SoldierN", {-10.f, 0.f, 200.f});
    Object& second = Enemy(w, "SoldierN", {10.f, 0.f, 200.f});
    w.Frames(2);
    CannonAI& brain = *gun.FromCannonAI;
    brain.MaxTargetDistance = 1000.f;
    for (int i = 0; i < 30; ++i) {
        brain.Targets = {ObjectRef(&first), ObjectRef(&second)};
        brain.TargetAnalysis();
        ASSERT_EQ(brain.TargetMain.Get(), &first);
        brain.Targets = {ObjectRef(&second)};
        brain.TargetAnalysis();
        ASSERT_EQ(brain.TargetMain.Get(), &second);
    }
    // A pick beyond the reach is fired on once and leaves the list.
    brain.MaxTargetDistance = 100.f;
    brain.CancelInvoke();
    brain.Targets = {ObjectRef(&first)};
    brain.TargetAnalysis();
    EXPECT_EQ(brain.TargetMain.Get(), &first);
    EXPECT_TRUE(brain.IsInvoking("FireCannon"));
    EXPECT_TRUE(brain.Targets.empty());
    // A second look, a second after a rejected attack, may find the list emptied meanwhile.
    brain.CancelInvoke();
    brain.Targets.clear();
    brain.TargetAnalysis();
    EXPECT_FALSE(brain.IsInvoking("FireCannon"));
}

// The kinds a pick records may belong to an earlier target, here a crewed enemy gun; a corpse
// picked later must still not be fired on.
TEST(GunCrew, ACorpseIsNeverFiredOnWhateverWasPickedBefore) {
    auto w = TestWorld::Load(CrewField);
    CannonControl& gun = CrewedGun(w, {-60.f, 0.f, 60.f});
    CannonControl& enemyGun = CrewedGun(w, {-60.f, 0.f, 400.f}, 1, 2);
    Object& corpse = Enemy(w, "SoldierN", {-40.f, 0.f, 200.f});
    corpse.GetComponent<SoldierMotor>()->Dead = true;
    Object& living = Enemy(w, "SoldierN", {-80.f, 0.f, 300.f});
    CannonAI& brain = *gun.FromCannonAI;
    int corpsePicked = 0;
    for (int i = 0; i < 60; ++i) {
        brain.CancelInvoke();
        brain.Targets = {ObjectRef(&enemyGun.GetObject()), ObjectRef(&corpse), ObjectRef(&living)};
        brain.TargetAnalysis();
        // A corpse drawn is either fired on or given up, leaving no target.
        if (brain.TargetMain.Get() == &corpse || !brain.TargetMain) {
            ++corpsePicked;
            EXPECT_FALSE(brain.IsInvoking("FireCannon")) << "pass " << i;
        }
    }
    EXPECT_GT(corpsePicked, 0) << "the corpse came up in some pass";
}

} // namespace
