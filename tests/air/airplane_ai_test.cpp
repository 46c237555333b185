// The AI pilot on the airfield, seeded: when parked aircraft start, the take-off and patrol above
// the field, the angles it steers by, what its sensors list, a Finnish fighter's attack on a Soviet
// tank and on a Soviet soldier, a Soviet fighter answering the player's flare, a bomber's stick, a
// fighter going home once its target's wreck is gone, and three minutes of flying with no aircraft
// in the ground.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>

#include "air/AirplaneDetect.h"
#include "air/AirplaneDetectAA.h"
#include "airfield.h"
#include "artillery/CannonAI.h"
#include "frame/GameManager.h"
#include "platform/Collider.h"
#include "platform/Rigidbody.h"
#include "vehicles/TankControl.h"

namespace {

bool Holds(const std::vector<ObjectRef>& list, const Object& o) {
    return std::any_of(list.begin(), list.end(), [&](const ObjectRef& e) { return e.Get() == &o; });
}

Collider& ColliderOf(Object& o) {
    Collider* c = o.GetComponent<Collider>();
    if (!c) c = o.GetComponentInChildren<Collider>();
    EXPECT_NE(c, nullptr) << o.Name;
    return *c;
}

TEST(AirplaneAI, ParkedFightersStartAt16SecondsBombersAt20AndEachTenLaterWhenDelayed) {
    struct Case { const char* Template; bool Delayed; float Start; };
    for (const Case& c : {Case{"FokkerXXI", false, 16.f}, Case{"TupolevSB2FIN", false, 20.f},
                          Case{"FokkerXXI", true, 26.f}, Case{"TupolevSB2RUS", true, 30.f}}) {
        SCOPED_TRACE(std::string(c.Template) + (c.Delayed ? " delayed" : ""));
        TestWorld w = Airfield();
        Object& o = w.Spawn(c.Template, {0, 1, 150});
        o.GetComponent<AirplaneControl>()->DelayedTakeOff = c.Delayed;
        Aircraft a = Plane(o);
        w.Seconds(c.Start - 0.2);
        EXPECT_FALSE(a.Control.EngineOn);
        EXPECT_EQ(a.AI.Opmode, 0);
        w.Seconds(0.4);
        EXPECT_TRUE(a.Control.EngineOn);
        EXPECT_EQ(a.AI.Opmode, 4) << "its first cycle turns it to take-off";
    }
}

TEST(AirplaneAI, APassiveAircraftStaysParked) {
    TestWorld w = Airfield();
    Object& o = w.Spawn("FokkerXXI", {0, 1, 150});
    o.GetComponent<AirplaneControl>()->Passive = true;
    w.Seconds(40);
    EXPECT_FALSE(o.GetComponent<AirplaneControl>()->EngineOn);
}

// Heading north, a waypoint above reads negative: the pitch input it gives (vertical / 360) raises
// the nose, as a negative pitch input does.
TEST(AirplaneAI, AWaypointToTheRightIsAPositiveAngleAndOneAboveANoseRaisingVerticalAngle) {
    TestWorld w = Airfield();
    Object& mark = w.Find("FieldMarker");
    Aircraft a = Bring(w, "FokkerXXI", {0, 100, 0});
    a.Control.Passive = true;
    a.AI.Waypoint = ObjectRef(&mark);
    struct Case { Vector3 At; float Angle; float Vertical; };
    for (const Case& c : {Case{{100, 100, 100}, 45.f, 0.f}, Case{{-100, 100, 100}, -45.f, 0.f},
                          Case{{0, 200, 100}, 0.f, -45.f}, Case{{0, 0, 100}, 0.f, 45.f}}) {
        mark.GetTransform().SetPosition(c.At);
        a.AI.AngleToWaypointCalc();
        a.AI.AngleToWaypointCalcVertical();
        a.AI.WaypointDistanceCalc();
        EXPECT_NEAR(a.AI.AngleToWaypoint, c.Angle, 0.01f) << c.At.x << " " << c.At.y;
        EXPECT_NEAR(a.AI.AngleToWaypointVertical, c.Vertical, 0.01f) << c.At.x << " " << c.At.y;
        EXPECT_NEAR(a.AI.WaypointDistanceSqr, c.At.x * c.At.x + c.At.z * c.At.z, 0.5f);
    }
    // Nose 10 degrees down: a waypoint level ahead lies 10 degrees above the nose.
    a.Body.GetTransform().SetEulerAngles({10.f, 0.f, 0.f});
    mark.GetTransform().SetPosition({0, 100, 100});
    a.AI.AngleToWaypointCalcVertical();
    EXPECT_NEAR(a.AI.AngleToWaypointVertical, -10.f, 0.01f);
}

TEST(AirplaneAI, SensorsListByTagSideAndEngineAParkedEnemyIsAGroundTargetOnly) {
    TestWorld w = Airfield();
    GameManager::Instance->UnionFaction = true;
    Aircraft fin = Bring(w, "FokkerXXI", {0, 1, 150});
    Aircraft sov = Bring(w, "PolikarpovI16", {30, 1, 150});
    fin.Control.Passive = sov.Control.Passive = true;
    Object& tank = w.Spawn("T26RUS", {0, 0.3f, 300});
    Object& soldier = w.Spawn("SoldierN", {10, 0.1f, 300});
    Object& finn = w.Spawn("SoldierS", {20, 0.1f, 300});
    w.Frames(1);
    AirplaneDetect* ground = fin.AI.DetectGround->GetComponent<AirplaneDetect>();
    AirplaneDetect* air = fin.AI.DetectAir->GetComponent<AirplaneDetect>();
    ASSERT_TRUE(ground && air);

    fin.AI.CheckWarState();
    ASSERT_TRUE(fin.AI.WarWithQuelmira) << "side 1 always senses";
    for (Object* o : {&tank, &soldier, &finn, &sov.Body}) ground->OnTriggerEnter(ColliderOf(*o));
    ground->OnTriggerEnter(ColliderOf(tank));
    EXPECT_EQ(std::count_if(fin.AI.TargetsGround.begin(), fin.AI.TargetsGround.end(),
                            [&](const ObjectRef& e) { return e.Get() && e->GetComponentInParent<TankControl>(); }), 1);
    EXPECT_TRUE(Holds(fin.AI.TargetsGround, soldier));
    EXPECT_FALSE(Holds(fin.AI.TargetsGround, finn));

    // The parked Soviet fighter: the air sensor lists it as a ground target, never as an air one.
    air->OnTriggerEnter(ColliderOf(sov.Body));
    EXPECT_TRUE(fin.AI.TargetsAir.empty());
    EXPECT_TRUE(std::any_of(fin.AI.TargetsGround.begin(), fin.AI.TargetsGround.end(),
                            [&](const ObjectRef& e) { return e.Get() && e->GetComponentInParent<AirplaneControl>() == &sov.Control; }));
    // Once its engine runs it is an air target; its own side is never listed.
    sov.Control.EngineOn = true;
    air->OnTriggerEnter(ColliderOf(sov.Body));
    EXPECT_EQ(fin.AI.TargetsAir.size(), 1u);
    fin.AI.TargetsAir.clear();
    Aircraft friendOfHis = Bring(w, "FokkerXXI", {60, 1, 150});
    friendOfHis.Control.EngineOn = true;
    air->OnTriggerEnter(ColliderOf(friendOfHis.Body));
    EXPECT_TRUE(fin.AI.TargetsAir.empty());

    // Side 2 takes side-1 people with no war test, and never Soviet ones.
    AirplaneDetect* sovGround = sov.AI.DetectGround->GetComponent<AirplaneDetect>();
    sovGround->OnTriggerEnter(ColliderOf(finn));
    sovGround->OnTriggerEnter(ColliderOf(soldier));
    EXPECT_TRUE(Holds(sov.AI.TargetsGround, finn));
    EXPECT_FALSE(Holds(sov.AI.TargetsGround, soldier));
}

TEST(AirplaneAI, TheAntiAircraftSensorTakesEnemyAircraftInFlightOnceAndNeverParkedOnes) {
    // The fixture's gun, and both anti-aircraft guns as the battle's data makes them.
    for (const char* which : {"FlakGun", "Bofors40mmAA", "AAGunM1931"}) {
        SCOPED_TRACE(which);
        TestWorld w = Airfield();
        Object& gun = std::string(which) == "FlakGun" ? w.Find("FlakGun") : w.Spawn(which, {-60, 0.5f, 60});
        AirplaneDetectAA* sensor = gun.GetComponentInChildren<AirplaneDetectAA>(true);
        CannonAI* brain = gun.GetComponentInChildren<CannonAI>(true);
        ASSERT_TRUE(sensor && brain);
        ASSERT_EQ(brain->Detection.Get(), &sensor->GetObject()) << "the sensor is the gun's detection object";
        Aircraft sov = Bring(w, "PolikarpovI16", {0, 1, 150});
        Aircraft fin = Bring(w, "FokkerXXI", {30, 1, 150});
        sov.Control.Passive = fin.Control.Passive = true;

        sensor->OnTriggerEnter(ColliderOf(sov.Body));
        EXPECT_TRUE(brain->Targets.empty()) << "a parked aircraft";
        sov.Control.EngineOn = fin.Control.EngineOn = true;
        sensor->OnTriggerEnter(ColliderOf(sov.Body));
        sensor->OnTriggerEnter(ColliderOf(sov.Body));
        sensor->OnTriggerEnter(ColliderOf(fin.Body));
        ASSERT_EQ(brain->Targets.size(), 1u) << "the Soviet fighter, once; the gun's own side never";
    }
}

// Aircraft flying on their own: bring one in flight at the height and speed of a patrol.
Aircraft Airborne(TestWorld& w, const char* templateName, Vector3 at, float yaw = 0.f) {
    Aircraft a = Bring(w, templateName, at, yaw);
    a.AI.CancelInvoke("EngineStartAI");                // its start on the ground is past
    a.Control.EngineOn = true;
    a.Motor.EngineThrottle = 0.75f;
    if (a.Motor.PlaneRigidbody) a.Motor.PlaneRigidbody->SetVelocity(a.Body.GetTransform().Forward() * 45.f);
    a.AI.EngineStartAI();
    return a;
}

TEST(AirplaneAI, AFighterTakesOffAndPatrolsAboveTwentyMetres) {
    TestWorld w = Airfield();
    Aircraft a = Bring(w, "FokkerXXI", {0, 1, -150});
    float lowestAfterTakeOff = 1e9f;
    bool patrolled = false;
    for (int s = 0; s < 90; ++s) {
        w.Seconds(1);
        if (a.AI.Opmode == 1) patrolled = true;
        if (patrolled) lowestAfterTakeOff = std::min(lowestAfterTakeOff, a.Body.GetTransform().Position().y);
    }
    EXPECT_TRUE(patrolled);
    EXPECT_GT(lowestAfterTakeOff, 20.f);
    EXPECT_FALSE(a.Control.Destroyed);
}

TEST(AirplaneAI, AFinnishFighterFindsASovietTankOrSoldierAndAttacksIt) {
    for (const char* target : {"T26RUS", "SoldierN"}) {
        SCOPED_TRACE(target);
        TestWorld w = Airfield();
        Object& t = w.Spawn(target, {0, 0.3f, 500});
        if (auto* tank = t.GetComponent<TankControl>()) tank->Passive = true;
        Aircraft a = Airborne(w, "FokkerXXI", {0, 120, 0});
        bool attacked = false;
        for (int i = 0; i < 60 * 30 && !attacked; ++i) {
            w.Frames(1);
            const Object* chosen = a.AI.TargetMainGround.Get();
            attacked = chosen && (chosen == &t || chosen->GetComponentInParent<TankControl>() == t.GetComponent<TankControl>()) && a.AI.Opmode == 3;
        }
        EXPECT_TRUE(attacked);
    }
}

TEST(AirplaneAI, ASovietFighterNeverSensesButAnswersTheSovietPlayersFlare) {
    TestWorld w = Airfield();
    GameManager::Instance->UnionFaction = true;
    Object& finn = w.Spawn("SoldierS", {0, 0.1f, 400});
    Aircraft a = Airborne(w, "PolikarpovI16", {0, 120, 0});
    w.Seconds(20);
    EXPECT_FALSE(a.AI.WarWithQuelmira);
    EXPECT_FALSE(a.AI.TargetMainGround);
    EXPECT_FALSE(Holds(a.AI.TargetsGround, finn));

    // His flare bursts over the field, as the flare does it.
    Object& flare = w.Find("FieldMarker");
    flare.GetTransform().SetPosition({200, 30, 300});
    AirplaneManager& air = *AirplaneManager::Instance;
    air.PlayerMarkPosActive = true;
    air.PlayerMarkAirsupportFlare = ObjectRef(&flare);
    air.DelayMarkPosNull();
    w.Seconds(1.1);
    EXPECT_TRUE(a.AI.AirSupporting);
    EXPECT_EQ(a.AI.TargetMainGround.Get(), &flare);
    EXPECT_EQ(a.AI.Opmode, 3);

    // The mark lapses after 60 s; the support ends and the fighter goes home.
    w.Seconds(62);
    EXPECT_FALSE(a.AI.AirSupporting);
    EXPECT_NE(a.AI.TargetMainGround.Get(), &flare);
}

TEST(AirplaneAI, AFinnishFighterIgnoresTheSovietPlayersFlare) {
    TestWorld w = Airfield();
    GameManager::Instance->UnionFaction = true;
    Aircraft a = Airborne(w, "FokkerXXI", {0, 120, 0});
    Object& flare = w.Find("FieldMarker");
    AirplaneManager& air = *AirplaneManager::Instance;
    air.PlayerMarkPosActive = true;
    air.PlayerMarkAirsupportFlare = ObjectRef(&flare);
    w.Seconds(3);
    EXPECT_FALSE(a.AI.AirSupporting);
    EXPECT_NE(a.AI.TargetMainGround.Get(), &flare);
}

TEST(AirplaneAI, ABomberDropsAStickOfSixOverTheFirstTargetWithin150Metres) {
    TestWorld w = Airfield();
    Aircraft a = Airborne(w, "TupolevSB2FIN", {0, 150, 0});
    Object& far = w.Spawn("SoldierN", {0, 0.1f, 400});
    Object& near = w.Spawn("SoldierN", {50, 0.1f, 100});
    w.Frames(1);
    a.AI.TargetsGround = {ObjectRef(&far), ObjectRef(&near)};
    a.AI.TargetMainGround = ObjectRef(&near);
    ASSERT_EQ(a.Control.BombAmmo, 6);
    a.AI.BomberCheckGroundTargetsNear();
    EXPECT_EQ(a.Control.BombAmmo, 5) << "one now";
    w.Seconds(2.1);
    EXPECT_EQ(a.Control.BombAmmo, 0) << "five more, 0.4 s apart";

    // Out of reach: no stick.
    Aircraft b = Airborne(w, "TupolevSB2FIN", {500, 150, 0});
    b.AI.TargetsGround = {ObjectRef(&far)};
    b.AI.BomberCheckGroundTargetsNear();
    w.Seconds(2.1);
    EXPECT_EQ(b.Control.BombAmmo, 6);
}

// The fighter flies at its air target; once that is shot down and its wreck is gone, the fighter
// patrols around its home point (the player, for the Finnish side) again instead of flying on.
TEST(AirplaneAI, AFighterWhoseTargetsWreckIsGoneGoesBackToItsHomePoint) {
    TestWorld w = Airfield(3);
    Aircraft fin = Airborne(w, "FokkerXXI", {0, 120, -200});
    Aircraft sov = Airborne(w, "PolikarpovI16", {0, 140, 250}, 180.f);
    sov.AI.StopRoutine("MainTimer");                   // it flies straight on: a target, no more
    sov.AI.v = sov.AI.h = sov.AI.vR = sov.AI.hR = 0.f;
    for (int i = 0; i < 30 * 60 && fin.AI.Waypoint.Get() != &sov.Body; ++i) w.Frames(1);
    ASSERT_EQ(fin.AI.Waypoint.Get(), &sov.Body) << "the attack run began";
    const std::string name = sov.Body.Name;
    sov.Control.HP = 0.f;
    sov.Control.UpdateHP();
    w.Seconds(31);
    ASSERT_EQ(w.TryFind(name), nullptr) << "the wreck is gone";
    // It turns back and comes home within a minute and a half.
    auto away = [&] {
        const Vector3 d = fin.Body.GetTransform().Position() - PlayerMotor::Instance->GetTransform().Position();
        return std::hypot(d.x, d.z);
    };
    const float then = away();
    w.Seconds(90);
    EXPECT_EQ(fin.AI.Waypoint.Get(), &PlayerMotor::Instance->GetObject());
    EXPECT_LT(away(), std::min(then, 600.f));
    EXPECT_FALSE(fin.Control.Destroyed);
}

TEST(AirplaneAI, ThreeMinutesOfAirWarPutNoAircraftIntoTheGround) {
    TestWorld w = Airfield(7);
    std::vector<Aircraft> planes;
    // Finnish fighters and a bomber over Soviet ground targets (no enemy aircraft, so only the
    // ground can bring one down), and a Soviet fighter patrolling on its own.
    for (int i = 0; i < 3; ++i) planes.push_back(Airborne(w, "FokkerXXI", {-150.f + i * 40.f, 120, -200}, 0.f));
    planes.push_back(Airborne(w, "TupolevSB2FIN", {150, 150, -200}, 0.f));
    planes.push_back(Airborne(w, "PolikarpovI16", {0, 140, 250}, 180.f));
    w.Spawn("T26RUS", {100, 0.3f, 0}).GetComponent<TankControl>()->Passive = true;
    w.Spawn("SoldierN", {-100, 0.1f, 50});
    float lowest = 1e9f;
    for (int s = 0; s < 180; ++s) {
        w.Seconds(1);
        for (const Aircraft& a : planes)
            if (w.TryFind(a.Body.Name) && !a.Control.Destroyed) lowest = std::min(lowest, a.Body.GetTransform().Position().y);
    }
    for (const Aircraft& a : planes) EXPECT_FALSE(a.Control.Destroyed) << a.Body.Name << " flew into the ground";
    EXPECT_GT(lowest, -50.f);
}

} // namespace
