// The land's donkeys, goats, camels and wild animals on open ground round the player, time
// passing: the first stand, the speeds and turns their timers draw, the wild animal's flight from
// him, the op mode that moves nothing and the ridden donkey.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>

#include "platform/Object.h"
#include "platform/Rigidbody.h"
#include "platform/World.h"
#include "player/PlayerMotor.h"
#include "support/TestWorld.h"
#include "vehicles/AnimalMotor.h"
#include "vehicles/CamelMotor.h"
#include "vehicles/DonkeyMotor.h"
#include "vehicles/GoatMotor.h"

namespace {

TestWorld Ground() {
    TestWorld w = TestWorld::Load("tests/scenes/vehicles/animals.json");
    w.Frames(1);
    return w;
}

float FlatDistance(const Vector3& a, const Vector3& b) { return std::hypot(a.x - b.x, a.z - b.z); }

TEST(Animals, ANewDonkeyStandsOneToFourSecondsThenWalksAtSeventyToAHundred) {
    TestWorld w = Ground();
    Object& donkey = w.Spawn("Donkey", {30.f, 0.05f, 30.f});
    DonkeyMotor& motor = *donkey.GetComponent<DonkeyMotor>();
    w.Seconds(0.95);
    const Vector3 start = donkey.GetTransform().Position();
    EXPECT_EQ(motor.IdleSpeedCurrent, 0.f);
    w.Seconds(3.1);
    EXPECT_GT(motor.IdleSpeedCurrent, 70.f);
    EXPECT_LE(motor.IdleSpeedCurrent, 100.f);
    w.Seconds(2);
    EXPECT_GT(FlatDistance(donkey.GetTransform().Position(), start), 1.f) << "it walks";
}

// Over many cycles a camel stands in about 40 % and turns in about 20 %, never faster than 0.4.
TEST(Animals, AWanderingCamelStandsInAboutFortyPercentOfCyclesAndTurnsInAboutTwenty) {
    TestWorld w = Ground();
    Object& camel = w.Spawn("Camel", {0.f, 0.05f, 50.f});
    CamelMotor& motor = *camel.GetComponent<CamelMotor>();
    int samples = 0, standing = 0, turning = 0;
    float fastest = 0.f;
    w.Seconds(4.5);
    for (int i = 0; i < 600; ++i) {
        w.Seconds(1);            // draws come on whole seconds; every second counts the draw in force
        ++samples;
        standing += motor.SpeedCurrent == 0.f ? 1 : 0;
        turning += motor.IdleRotationSpeed != 0.f ? 1 : 0;
        fastest = std::max(fastest, std::fabs(motor.IdleRotationSpeed));
    }
    EXPECT_NEAR(standing / static_cast<double>(samples), 0.4, 0.08);
    EXPECT_NEAR(turning / static_cast<double>(samples), 0.2, 0.07);
    EXPECT_LE(fastest, 0.4f);
}

// In every op mode a wild animal whose force scale is left at 0 stays where it is.
TEST(Animals, AWildAnimalWithNoSpeedFactorIsNeverPushed) {
    for (int opmode : {0, 1, 3, 4}) {
        SCOPED_TRACE(opmode);
        TestWorld w = Ground();
        Object& beast = w.Spawn("WildAnimal", {40.f, 0.05f, 40.f});
        AnimalMotor& motor = *beast.GetComponent<AnimalMotor>();
        motor.SpeedFactor = 0.f;
        motor.Opmode = opmode;
        motor.WaterMarkerDetected = ObjectRef(&w.Find("Eye"));
        w.Seconds(1);
        const Vector3 start = beast.GetTransform().Position();
        w.Seconds(20);
        EXPECT_LT(FlatDistance(beast.GetTransform().Position(), start), 0.02f);
    }
}

// Walking into its sensor sends it fleeing for 8 to 15 s; a second entry a few seconds on does
// not lengthen the flight: the earlier stop ends it.
TEST(Animals, WalkingThroughAWildAnimalsSensorMakesItFleeUntilTheEarlierStopFallsDue) {
    for (int entries : {1, 2}) {
        SCOPED_TRACE(entries);
        TestWorld w = Ground();
        Object& beast = w.Spawn("WildAnimal", {0.f, 0.05f, 100.f});
        AnimalMotor& motor = *beast.GetComponent<AnimalMotor>();
        w.Seconds(1);
        Transform& player = PlayerMotor::Instance->GetTransform();
        double fled = -1;
        double t = 0;
        for (int pass = 0; pass < entries; ++pass) {
            player.SetPosition(beast.GetTransform().Position() + Vector3(8.f, 0.5f, 0.f));
            w.Seconds(0.2);
            EXPECT_EQ(motor.Opmode, 1) << "pass " << pass;
            player.SetPosition({0.f, 1.f, -200.f});
            w.Seconds(2.8);
            t += 3;
        }
        for (; t < 20 && motor.Opmode == 1; t += 0.1) w.Seconds(0.1);
        fled = t;
        EXPECT_GE(fled, 8.f);
        EXPECT_LE(fled, 15.3f);
    }
}

// Op mode 2 is none of any member's: nothing moves or turns, and the timer changes nothing.
TEST(Animals, InOpModeTwoNoAnimalMovesTurnsOrDrawsASpeed) {
    struct Case {
        const char* Template;
        std::function<void(Object&)> Set;
        std::function<float(Object&)> Speed;
    };
    const Case cases[] = {
        {"Donkey", [](Object& o) { o.GetComponent<DonkeyMotor>()->Opmode = 2; },
         [](Object& o) { return o.GetComponent<DonkeyMotor>()->IdleSpeedCurrent; }},
        {"Goat", [](Object& o) { o.GetComponent<GoatMotor>()->Opmode = 2; },
         [](Object& o) { return o.GetComponent<GoatMotor>()->IdleSpeedCurrent; }},
        {"Camel", [](Object& o) { o.GetComponent<CamelMotor>()->Opmode = 2; },
         [](Object& o) { return o.GetComponent<CamelMotor>()->SpeedCurrent; }},
        {"WildAnimal", [](Object& o) { o.GetComponent<AnimalMotor>()->Opmode = 2; },
         [](Object& o) { return o.GetComponent<AnimalMotor>()->SpeedCurrent; }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Template);
        TestWorld w = Ground();
        Object& beast = w.Spawn(c.Template, {20.f, 0.05f, 60.f}, {0.f, 30.f, 0.f});
        c.Set(beast);
        w.Seconds(1);
        const Vector3 start = beast.GetTransform().Position();
        const float heading = beast.GetTransform().EulerAngles().y;
        w.Seconds(15);
        EXPECT_LT(FlatDistance(beast.GetTransform().Position(), start), 0.02f);
        EXPECT_NEAR(beast.GetTransform().EulerAngles().y, heading, 0.01f);
        EXPECT_EQ(c.Speed(beast), 0.f);
    }
}

// Ridden, a donkey goes by the stick whatever its op mode; the stick released, nothing pushes it.
TEST(Animals, ARiddenDonkeyIgnoresItsOpModeAndStandsWithTheStickReleased) {
    TestWorld w = Ground();
    Object& donkey = w.Spawn("Donkey", {-30.f, 0.05f, 30.f});
    DonkeyMotor& motor = *donkey.GetComponent<DonkeyMotor>();
    motor.PlayerRiding = true;
    motor.Opmode = 0;
    w.Seconds(1);
    const Vector3 start = donkey.GetTransform().Position();
    w.Seconds(10);
    EXPECT_GT(motor.IdleSpeedCurrent + std::fabs(motor.IdleRotationSpeed), 0.f) << "its timer drew a wander";
    EXPECT_LT(FlatDistance(donkey.GetTransform().Position(), start), 0.02f);
    w.PressKey("w");
    w.Seconds(3);
    w.ReleaseKey("w");
    EXPECT_GT(glm::dot(donkey.GetTransform().Position() - start, donkey.GetTransform().Forward()), 3.f) << "the stick drives it";
}

} // namespace
