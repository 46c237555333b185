// A campfire from its template on the orders field: warming the player who stands by it, the
// pulses that warm and cheer the people about it, its light by the hour it was lit, the ashes and
// its end.
#include <gtest/gtest.h>

#include <string>

#include "frame/TimeManager.h"
#include "infantry/CampFireControl.h"
#include "infantry/SoldierAI.h"
#include "infantry/SoldierMotor.h"
#include "platform/Object.h"
#include "platform/World.h"
#include "player/PlayerMotor.h"
#include "orders_field.h"
#include "support/TestWorld.h"

namespace {

using namespace orders;

// The height in `at` is an offset from the ground: `GroundHeight` is added here, so callers pass y
// = 0. The world owns the fire and removes it once it has burnt out, so the returned reference
// must not be used after that.
CampFireControl& LightFire(TestWorld& w, Vector3 at) {
    at.y += GroundHeight;
    return *w.Spawn("CampFire", at).GetComponent<CampFireControl>();
}

// A man of the prototype at his place on the ground, facing the way given; his idle timer's first
// tick (a stroll, a point of morale) is a day away, so only the fire moves him.
SoldierMotor& StandStill(TestWorld& w, Vector3 at, Quaternion facing = Quaternion(1.f, 0.f, 0.f, 0.f)) {
    at.y += GroundHeight;
    // 100000 s is nearly 28 hours, while the men's tests run for less than 20 s.
    Object& o = w.PutIntoPlay("Finn", at, facing,
                              [](Object& p) { p.GetComponent<SoldierMotor>()->MotorTimerSeconds = 100000.f; });
    return Body(o);
}

float Warmth() { return PlayerMotor::Instance->PlayerTemperatureFactor; }

// Heights are dropped, so a difference in level between the player and the fire does not count
// towards the distance.
float LevelDistance(const Vector3& a, const Vector3& b) { return glm::length(Vector3(a.x - b.x, 0.f, a.z - b.z)); }

// An empty or destroyed reference counts as unlit, so a part that is gone and a part that is
// switched off read the same.
bool Lit(const ObjectRef& o) { return o && o->ActiveSelf(); }

} // namespace

// A step is 0.05, so the three checks in 9 s add 0.15. From 0.5 the whole way to full is at most
// ten steps, or 30 s, which the further 40 s cover; the last line then shows that the factor stops
// at exactly 1.
TEST(Campfire, ThePlayerWhoWalksUpToItGainsAWarmthStepEveryThreeSecondsUpToFull) {
    TestWorld w = Field();
    CampFireControl& fire = LightFire(w, {0.f, 0.f, 12.f});
    const Vector3 at = fire.GetTransform().Position();
    PlayerMotor::Instance->PlayerTemperatureFactor = 0.5f;
    WalkUntil(w, [&] { return LevelDistance(PlayerMotor::PlayerPos, at) < 4.4f; });
    // Read on arrival, so that whatever the walk did to the factor stays out of the count.
    const float arrived = Warmth();
    w.Seconds(9);
    EXPECT_TRUE(fire.PlayerNear);
    EXPECT_NEAR(Warmth(), arrived + 0.15f, 1e-4f) << "three checks";
    w.Seconds(40);
    EXPECT_FLOAT_EQ(Warmth(), 1.f);
}

// The reach ends between 4.4 m, which gains one step, and 4.5 m, which gains none. The flying and
// driving cases stand 1 m off, where a player on foot would be warmed, so the flag alone explains
// their zero.
TEST(Campfire, ThePlayerIsWarmedOnlyWithinReachAndNotFromAnAircraftOrATank) {
    struct Case {
        const char* What;
        float Distance;
        bool Flying, Driving;
        float Gain;
    };
    for (const Case& c : {Case{"4.4 m off", 4.4f, false, false, 0.05f}, Case{"4.5 m off", 4.5f, false, false, 0.f},
                          Case{"flying low over it", 1.f, true, false, 0.f},
                          Case{"driving a tank past it", 1.f, false, true, 0.f}}) {
        SCOPED_TRACE(c.What);
        TestWorld w = Field();
        PlayerMotor& player = *PlayerMotor::Instance;
        player.GetTransform().SetPosition({0.f, GroundHeight, 20.f - c.Distance});
        CampFireControl& fire = LightFire(w, {0.f, 0.f, 20.f});
        player.Flying = c.Flying;
        player.DrivingTank = c.Driving;
        player.PlayerTemperatureFactor = 0.5f;
        // Long enough for one three-second check and too short for a second, so the gain is a
        // single step of 0.05.
        w.Seconds(3.5);
        EXPECT_NEAR(Warmth(), 0.5f + c.Gain, 1e-5f);
        // `PlayerNear` follows the warming and not the bare distance: it stays false for the flyer
        // and the driver at 1 m.
        EXPECT_EQ(fire.PlayerNear, c.Gain > 0.f);
    }
}

// A pulse adds 20 morale to a man at ease whose morale is 60 or less. So 40 goes to 60 and then to
// 80, 60 goes to 80 and stays there, and 61 is left alone. The warmth goes to everyone in reach,
// the moving man included.
TEST(Campfire, EachPulseWarmsThePeopleInReachAndCheersOnlyTheDownheartedAtEase) {
    struct Case {
        const char* What;
        float Morale;
        bool Running;
        float AfterOne, AfterTwo;
    };
    const Case cases[] = {{"at 60", 60.f, false, 80.f, 80.f},
                          {"at 61", 61.f, false, 61.f, 61.f},
                          {"at 40", 40.f, false, 60.f, 80.f},
                          {"at 40 and on the move", 40.f, true, 40.f, 40.f}};
    TestWorld w = Field();
    std::vector<SoldierMotor*> men;
    for (std::size_t i = 0; i < std::size(cases); ++i) {
        // The men stand at x = -3, -1, 1 and 3, two metres from the fire in z, so the outer ones
        // are about 3.6 m from it and the inner ones about 2.2 m.
        men.push_back(&StandStill(w, {-3.f + 2.f * static_cast<float>(i), 0.f, 22.f}));
    }
    // The men start up in this frame, so the values set below are not mixed with those of
    // start-up.
    w.Frames(1);
    for (std::size_t i = 0; i < std::size(cases); ++i) {
        SoldierMotor& man = *men[i];
        Brain(man.GetObject()).Defender = false;
        man.Morale = cases[i].Morale;
        man.TemperatureFactor = 0.3f;
        if (cases[i].Running) {
            // A post a step away: he goes there and holds it, never at ease.
            man.Defending = true;
            man.DefendPosition = man.GetTransform().Position() + Vector3(0.5f, 0.f, 0.f);
            man.Opmode1();
        }
    }
    LightFire(w, {0.f, 0.f, 20.f});
    w.Seconds(8.5);
    for (std::size_t i = 0; i < std::size(cases); ++i) {
        SCOPED_TRACE(cases[i].What);
        EXPECT_FLOAT_EQ(men[i]->TemperatureFactor, 1.f);
        EXPECT_FLOAT_EQ(men[i]->Morale, cases[i].AfterOne);
        // Guards the setup: the runner must still be in a mode other than 0, or his unchanged
        // morale would prove nothing.
        EXPECT_EQ(men[i]->Opmode != 0, cases[i].Running);
    }
    w.Seconds(8);
    for (std::size_t i = 0; i < std::size(cases); ++i) {
        SCOPED_TRACE(cases[i].What);
        EXPECT_FLOAT_EQ(men[i]->Morale, cases[i].AfterTwo);
    }
}

// Six in ten of twelve is about seven; the bounds of 4 and 10 leave room for chance, yet still
// fail if nobody or everybody turns.
TEST(Campfire, AboutSixInTenOfThoseAtEaseTurnToFaceIt) {
    TestWorld w = Field(7);
    const Vector3 centre(0.f, 0.f, 24.f);
    std::vector<SoldierMotor*> men;
    for (int i = 0; i < 12; ++i) {
        const float a = glm::radians(30.f * static_cast<float>(i));
        const Vector3 out(std::sin(a), 0.f, std::cos(a));
        // His back to the fire.
        men.push_back(&StandStill(w, centre + out * 3.f, Quaternion(glm::vec3(0.f, a, 0.f))));
    }
    w.Frames(1);
    for (SoldierMotor* man : men) Brain(man->GetObject()).Defender = false;
    LightFire(w, centre);
    w.Seconds(8.5);
    int turned = 0;
    for (SoldierMotor* man : men) {
        const Vector3 f = man->GetTransform().Forward();
        const Vector3 to = w.Find("CampFire").GetTransform().Position() - man->GetTransform().Position();
        // Both vectors are flattened and normalised, so the dot product is the cosine of the angle
        // between them; above 0.95 means within about 18 degrees. A man who has not turned gives
        // about -1.
        turned += glm::dot(glm::normalize(Vector3(f.x, 0.f, f.z)), glm::normalize(Vector3(to.x, 0.f, to.z))) > 0.95f;
    }
    EXPECT_GE(turned, 4);
    EXPECT_LE(turned, 10);
}

TEST(Campfire, ItsLightIsDecidedAtLightingAndItBurnsThreeMinutesThenLeavesAshesThatStillWarm) {
    struct Case {
        const char* What;
        int StartHour;
        float TimeFactor;
        bool Light;
    };
    for (const Case& c : {Case{"lit at noon, night falling later", 12, 400.f, false},
                          Case{"lit at ten at night", 22, 1.f, true}}) {
        SCOPED_TRACE(c.What);
        TestWorld w = Field();
        TimeManager::Instance->StartHour = c.StartHour;
        TimeManager::Instance->TimeFactor = c.TimeFactor;
        // The clock gets a frame with its new hour before the fire is lit, because the light is
        // decided at that moment.
        w.Frames(1);
        CampFireControl& fire = LightFire(w, {0.f, 0.f, 20.f});
        const double lit = w->Now();
        w.Frames(1);
        bool lightSeen = false, lightMissed = false;
        // Twenty looks, at 1, 10, 19 and so on up to 172 s. Each wait is worked out from the
        // lighting time, so frame rounding does not add up. With both flags, a light that changed
        // even once between looks fails the case.
        for (double second = 1; second < 180; second += 9) {
            w.Seconds(lit + second - w->Now());
            (Lit(fire.Light) ? lightSeen : lightMissed) = true;
        }
        w.Seconds(lit + 179.5 - w->Now());
        EXPECT_EQ(lightSeen, c.Light);
        EXPECT_EQ(lightMissed, !c.Light);
        EXPECT_TRUE(Lit(fire.FireParticles));
        EXPECT_TRUE(Lit(fire.SmokeParticles));
        EXPECT_TRUE(Lit(fire.BonfireMesh));
        EXPECT_FALSE(Lit(fire.BonfireAshesMesh));

        // From 179.5 s to 181 s after lighting, across the end of the burn at 180 s.
        w.Seconds(1.5);
        EXPECT_FALSE(Lit(fire.Light));
        EXPECT_FALSE(Lit(fire.FireParticles));
        EXPECT_FALSE(Lit(fire.SmokeParticles));
        EXPECT_FALSE(Lit(fire.BonfireMesh));
        EXPECT_TRUE(Lit(fire.BonfireAshesMesh));

        // The ashes still warm the player beside them.
        PlayerMotor& player = *PlayerMotor::Instance;
        player.GetTransform().SetPosition({0.f, GroundHeight, 18.f});
        player.PlayerTemperatureFactor = 0.5f;
        // Now 188 s after lighting, with time for at least two warmth checks; the next wait
        // reaches 190.5 s, just past the removal at 190 s.
        w.Seconds(7);
        EXPECT_GT(Warmth(), 0.5f);
        EXPECT_NE(w.TryFind("CampFire"), nullptr);
        w.Seconds(2.5);
        EXPECT_EQ(w.TryFind("CampFire"), nullptr) << "gone 10 s after it went out";
    }
}
