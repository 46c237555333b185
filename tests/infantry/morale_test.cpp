// Morale, panic, cold and the drum march between the brain's decisions, on the field of
// tests/scenes/infantry/citizen_field.json. Each body runs one copy of its timers (see
// OneTimerEach), with the idle timer's wait fixed at 1 s, so every second is one idle tick.
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "frame/SoundClips.h"
#include "infantry/SoldierAI.h"
#include "infantry/SoldierMotor.h"
#include "platform/AudioSource.h"
#include "platform/Object.h"
#include "platform/TextMesh.h"
#include "support/TestWorld.h"
#include "infantry/citizen_field.h"
#include "world/WeatherManager.h"

namespace {

// A Soviet rifleman 40 m ahead of the player, ticking once a second.
SoldierMotor& Ticking(TestWorld& w, const char* templateName = "SoldierN", Vector3 at = {0, 1, 40}) {
    SoldierMotor& body = PersonAt(w, templateName, at);
    body.MotorTimerSeconds = 1.f;
    OneTimerEach(body);
    return body;
}

void Ticks(TestWorld& w, int n) { w.Seconds(n - 0.5); w.Seconds(0.5); }

TEST(Morale, PanicSeesTheMoraleAfterTheTicksRecovery) {
    struct Case {
        float Morale;
        bool FlagBearer;
        bool Panics;
        float After;
    };
    const Case cases[] = {
        {24.f, false, true, 25.f},
        {24.5f, false, false, 25.5f},
        {21.f, true, true, 25.f},
        {96.f, true, false, 100.f},
        {96.5f, true, false, 96.5f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "morale " << c.Morale << (c.FlagBearer ? " with a flag bearer" : ""));
        TestWorld w = EnterCitizenField();
        SoldierMotor& body = Ticking(w);
        body.Morale = c.Morale;
        if (c.FlagBearer) body.FlagBearerNear = &w.Find("Ground");
        Ticks(w, 1);
        EXPECT_FLOAT_EQ(body.Morale, c.After);
        EXPECT_EQ(body.Opmode == 10, c.Panics);
        const Object& mark = *body.FromSoldierAI->DisplayStateText;
        EXPECT_EQ(mark.ActiveSelf(), c.Panics);
        if (c.Panics) {
            EXPECT_EQ(mark.GetComponent<TextMesh>()->Text, "!");
            const Vector3 p = body.GetTransform().Position(), flee = body.FromSoldierAI->RetreatPostion;
            EXPECT_LE(std::abs(flee.x - p.x), 301.f);
            EXPECT_LE(std::abs(flee.z - p.z), 301.f);
        }
    }
}

// One who panicked at 20 is at 26 on the sixth tick after and takes up his old state; one who
// held a defence post (5) or cut a tree (6) keeps fleeing.
TEST(Morale, PanicEndsAtTheSixthTickAfterUnlessHeHeldAPostOrCutATree) {
    for (const int before : {0, 5, 6}) {
        SCOPED_TRACE(testing::Message() << "state " << before << " before the panic");
        TestWorld w = EnterCitizenField();
        SoldierMotor& body = Ticking(w);
        body.Opmode = before;
        body.Morale = 19.f;
        Ticks(w, 1);
        ASSERT_EQ(body.Opmode, 10);
        Ticks(w, 5);
        EXPECT_EQ(body.Opmode, 10) << "at 25 he still flees";
        Ticks(w, 1);
        EXPECT_FLOAT_EQ(body.Morale, 26.f);
        EXPECT_EQ(body.Opmode, before == 0 ? 0 : 10);
        EXPECT_EQ(body.FromSoldierAI->DisplayStateText->ActiveSelf(), before != 0);
    }
}

TEST(Cold, EachColdTickTakesTheWeathersToll) {
    struct Case {
        const char* Template;
        float Temperature, Wind;
        float Change;
    };
    const Case cases[] = {
        {"SoldierS", -20.f, 5.f, -0.012f},
        {"SoldierN", -20.f, 5.f, -0.025f},
        {"SoldierN", -20.f, 20.f, -0.04f},     // the wind's share stops at 2
        {"SoldierS", -20.f, 0.f, -0.006f},     // and does not fall below a half
        {"SoldierN", 0.f, 5.f, 0.f},
        {"SoldierS", 8.f, 5.f, 0.0048f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.Template << " at " << c.Temperature << " degrees, wind " << c.Wind);
        TestWorld w = EnterCitizenField();
        WeatherManager::Instance->Temperature = c.Temperature;
        WeatherManager::Instance->Wind = c.Wind;
        SoldierMotor& body = Ticking(w, c.Template, {0, 1, 150});
        const float warmth = body.TemperatureFactor;
        w.Seconds(9.9);
        EXPECT_FLOAT_EQ(body.TemperatureFactor, warmth);
        w.Seconds(0.2);
        EXPECT_NEAR(body.TemperatureFactor - warmth, c.Change, 1e-5f);
    }
}

// Below 0.2 a comrade of the player's side near him shows a blue "*"; warm again, the label goes
// back to the panic mark, hidden. An enemy near him, or a comrade far off, shows nothing.
TEST(Cold, AFreezingComradeNearThePlayerWearsTheColdMarkUntilHeIsWarm) {
    TestWorld w = EnterCitizenField();
    SoldierMotor& comrade = Ticking(w, "SoldierN", {3, 1, 8});
    SoldierMotor& far = Ticking(w, "SoldierN", {0, 1, 60});
    SoldierMotor& enemy = Ticking(w, "SoldierS", {-3, 1, 8});
    for (SoldierMotor* body : {&comrade, &far, &enemy}) body->TemperatureFactor = 0.15f;
    w.Seconds(10.1);
    ASSERT_TRUE(comrade.NearPlayer);
    const Object& mark = *comrade.FromSoldierAI->DisplayStateText;
    EXPECT_TRUE(mark.ActiveSelf());
    EXPECT_EQ(mark.GetComponent<TextMesh>()->Text, "*");
    const Color cold = WeatherManager::Instance->ColdTempColor10;
    EXPECT_FLOAT_EQ(mark.GetComponent<TextMesh>()->Color.B, cold.B);
    EXPECT_FLOAT_EQ(mark.GetComponent<TextMesh>()->Color.R, cold.R);
    EXPECT_FALSE(far.FromSoldierAI->DisplayStateText->ActiveSelf());
    EXPECT_FALSE(enemy.FromSoldierAI->DisplayStateText->ActiveSelf());

    comrade.TemperatureFactor = 1.f;
    w.Seconds(10);
    EXPECT_FALSE(mark.ActiveSelf());
    EXPECT_EQ(mark.GetComponent<TextMesh>()->Text, "!");
}

// A freezing soldier within 250 m of the player now and then builds himself a campfire (one cold
// tick in a hundred); one farther off never does.
TEST(Cold, FreezingSoldiersNearThePlayerBuildCampfires) {
    TestWorld w = EnterCitizenField();
    WeatherManager::Instance->Temperature = -20.f;
    std::vector<SoldierMotor*> near, far;
    for (int i = 0; i < 20; ++i) {
        near.push_back(&Ticking(w, "SoldierN", {4.f * static_cast<float>(i) - 40.f, 1, 200}));
        // Far enough that their idle wandering keeps them beyond 250 m.
        far.push_back(&Ticking(w, "SoldierN", {4.f * static_cast<float>(i) - 40.f, 1, 310}));
    }
    for (SoldierMotor* body : near) body->TemperatureFactor = 0.1f;
    for (SoldierMotor* body : far) body->TemperatureFactor = 0.1f;
    w.Seconds(300);
    const auto fires = [](const std::vector<SoldierMotor*>& men) {
        return std::count_if(men.begin(), men.end(), [](const SoldierMotor* m) { return static_cast<bool>(m->FromSoldierAI->Campfire); });
    };
    EXPECT_GT(fires(near), 0);
    EXPECT_LT(fires(near), 20);
    EXPECT_EQ(fires(far), 0);
}

// A drummer on the march loops the drum march, and starts it again whenever it falls silent; the
// column halting stops it.
TEST(Voices, ADrummerLoopsTheMarchOnTheMoveAndStopsWhenHeHalts) {
    TestWorld w = EnterCitizenField();
    SoldierMotor& drummer = Ticking(w, "SoldierN", {0, 1, 30});
    drummer.Musician = true;
    drummer.Opmode1();
    Ticks(w, 1);
    AudioSource& voice = *drummer.MainAudioSource;
    EXPECT_EQ(voice.Clip, SoundClips::Instance->DrumsMarch);
    EXPECT_TRUE(voice.Loop);
    EXPECT_TRUE(voice.IsPlaying());
    voice.Stop();
    Ticks(w, 1);
    EXPECT_TRUE(voice.IsPlaying()) << "silent on the march, he starts again";

    drummer.Opmode0();
    Ticks(w, 1);
    EXPECT_FALSE(voice.IsPlaying());
}

} // namespace
