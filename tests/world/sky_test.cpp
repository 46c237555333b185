// The sky and what the weather shows round the player: day and night by the clock with the sun
// turning and hiding and the air's light, the cloud holder drifting with the wind, the snow
// emitter over the player in winter (ahead of him in flight), and the harbour's breathing sea.
#include <gtest/gtest.h>

#include "frame/GameManager.h"
#include "frame/TimeManager.h"
#include "frame/game_main.h"
#include "platform/MeshRenderer.h"
#include "platform/Object.h"
#include "platform/RenderSettings.h"
#include "platform/ui.h"
#include "player/PlayerMotor.h"
#include "support/TestWorld.h"
#include "world/DayNightCycle.h"
#include "world/WeatherManager.h"
#include "world/WaterTextureAnim.h"

namespace {

// The weather fixture, its clock (a second a second) started at the given game second of the day.
TestWorld At(int secondOfDay) {
    TestWorld w = TestWorld::Load("tests/scenes/world/weather.json");
    TimeManager& clock = *TimeManager::Instance;
    clock.StartHour = 0;
    clock.RestoreClock(0, 0, secondOfDay / 3600, (secondOfDay % 3600) / 60);
    w.Frames(1);
    return w;
}

float SunTurn(TestWorld& w) { return Math::SignedAngle(w.Find("SunRotator").GetTransform().LocalEulerAngles().z); }

TEST(Sky, DayFromThreeToNineWithTheSunTurningAndTheLightFollowingTheClock) {
    struct Case {
        int Second;            // of the day
        bool Night;
        float Turn;
    };
    for (const Case& c : {Case{3 * 3600, false, -90.f}, Case{12 * 3600, false, 0.f}, Case{21 * 3600 - 60, false, 89.7f},
                          Case{21 * 3600 + 60, true, 0.f}, Case{2 * 3600, true, 0.f}}) {
        SCOPED_TRACE(c.Second);
        TestWorld w = At(c.Second);
        const DayNightCycle& sky = *DayNightCycle::Instance;
        EXPECT_EQ(sky.Night, c.Night);
        EXPECT_EQ(w.Find("SunParent").ActiveSelf(), !c.Night);
        if (!c.Night) {
            EXPECT_NEAR(SunTurn(w), c.Turn, 0.3f);
        }
        EXPECT_NEAR(RenderSettings::Instance->AmbientIntensity, 1.2f * TimeManager::Instance->LightOfDay, 1e-4f);
        EXPECT_NEAR(sky.AtmosphereThickness, 0.9f - 0.35f * (1.f - TimeManager::Instance->LightOfDay), 1e-4f);
        EXPECT_NEAR(RenderSettings::Instance->Sky.GetFloat("_AtmosphereThickness"), sky.AtmosphereThickness, 1e-6f);
    }
}

TEST(Sky, MidnightIsDarkAndNoonFullyLit) {
    TestWorld night = At(0);
    EXPECT_NEAR(RenderSettings::Instance->AmbientIntensity, 0.f, 1e-3f);
    EXPECT_NEAR(DayNightCycle::Instance->AtmosphereThickness, 0.9f - 0.35f, 1e-3f);
    TestWorld noon = At(12 * 3600);
    EXPECT_NEAR(RenderSettings::Instance->AmbientIntensity, 1.2f, 1e-3f);
    EXPECT_NEAR(DayNightCycle::Instance->AtmosphereThickness, 0.9f, 1e-3f);
}

// GameMain's clock runs 60 game seconds a second; set to 20:59 as a resumed game sets it, it is
// still day, and soon after 21:00 night, the sun hidden where it was last set over the player.
TEST(Sky, AtNineInTheEveningTheSunGoesWhereItWas) {
    TestWorld w = EnterGameMain();
    const DayNightCycle& sky = *DayNightCycle::Instance;
    TimeManager::Instance->RestoreClock(0, 0, 20, 59);
    w.Seconds(0.5);
    EXPECT_FALSE(sky.Night);
    ASSERT_TRUE(w.Find("SunParent").ActiveSelf());
    const Vector3 was = w.Find("SunParent").GetTransform().Position();
    EXPECT_NEAR(glm::distance(was, PlayerMotor::Player->GetTransform().Position()), 0.f, 0.5f) << "over the player";
    w.Seconds(1.5);                            // past 21:00
    EXPECT_TRUE(sky.Night);
    EXPECT_FALSE(w.Find("SunParent").ActiveSelf());
    w.HoldStick(ui::Center(w.Find("LeftStick")), {0.f, 100.f}, 2);
    EXPECT_GT(glm::distance(was, PlayerMotor::Player->GetTransform().Position()), 2.f) << "he walks on";
    EXPECT_LT(glm::distance(w.Find("SunParent").GetTransform().Position(), was), 0.01f) << "the sun stays put, hidden";
}

TEST(Sky, TheCloudsDriftAtFourTimesTheWindAlongTwiceTheirHeading) {
    struct Case {
        float Direction, Wind;
        Vector2 Heading;       // x, z
    };
    for (const Case& c : {Case{45.f, 2.f, {1.f, 0.f}}, Case{180.f, 2.f, {0.f, 1.f}}, Case{90.f, 0.f, {0.f, 0.f}}}) {
        SCOPED_TRACE(c.Direction);
        TestWorld w = At(12 * 3600);
        WeatherManager& weather = *WeatherManager::Instance;
        Object& holder = w.Find("CloudHolder");
        holder.GetTransform().SetPosition({0.f, 0.f, 0.f});
        holder.GetTransform().SetRotation(Math::Euler({0.f, c.Direction, 0.f}));
        weather.Wind = c.Wind;
        weather.WindDirection = c.Direction;
        weather.BlizzardChanceFactor = 0.f;
        // Less than one weather step: the wind holds.
        w.Seconds(0.4);
        const Vector3 at = holder.GetTransform().Position();
        const float moved = 4.f * c.Wind * 0.4f;
        EXPECT_NEAR(at.x, c.Heading.x * moved, 0.2f);
        EXPECT_NEAR(at.z, c.Heading.y * moved, 0.2f);
    }
}

TEST(Sky, InWinterTheSnowKeepsOverThePlayerAndAheadOfHimInFlight) {
    TestWorld w = At(12 * 3600);
    Object& snow = w.Find("SnowEmitter");
    ASSERT_TRUE(snow.ActiveSelf());
    Transform& player = PlayerMotor::Player->GetTransform();
    w.Frames(2);
    EXPECT_LT(glm::distance(snow.GetTransform().Position(), player.Position()), 0.01f);
    PlayerMotor::Instance->Flying = true;
    w.Frames(1);
    const Vector3 ahead = player.Position() + 60.f * player.Forward() - 6.f * player.Up();
    EXPECT_LT(glm::distance(snow.GetTransform().Position(), ahead), 0.01f) << "60 m ahead and 6 m below";
    PlayerMotor::Instance->Flying = false;
    w.Frames(1);
    EXPECT_LT(glm::distance(snow.GetTransform().Position(), player.Position()), 0.01f) << "back over him on landing";
}

TEST(Sky, OutsideWinterTheSnowIsOffAllBattle) {
    TestWorld w = EnterGameMain([](GameManager& gm) { gm.MissionCurrent = 5; });
    ASSERT_FALSE(GameManager::Instance->Winter);
    WeatherManager::Instance->SnowFactor = 1.f;
    WeatherManager::Instance->CloudFactor = 1.f;
    w.Seconds(11);
    EXPECT_FALSE(w.Find("SnowEmitter").ActiveSelf());
    EXPECT_FALSE(w.Find("SnowHeavy").ActiveInHierarchy()) << "the snowfall hangs under the emitter";
}

// The harbour's sea sinks at 0.1 m/s for 3 s, then rises, its texture creeping 0.01 a second with it.
TEST(Sky, TheSeaSinksFirstThenRisesItsTextureCreepingWithIt) {
    TestWorld w = TestWorld::Load("Harbour");
    Object& sea = w.Find("SeaModel");
    const WaterTextureAnim& water = *sea.GetComponent<WaterTextureAnim>();
    const MeshRenderer& surface = *sea.GetComponent<MeshRenderer>();
    EXPECT_EQ(surface.Material.Tiling, Vector2(20.f, 20.f));
    const float start = sea.GetTransform().Position().y;
    const Vector2 offset = surface.Material.Offset;
    w.Seconds(2);
    EXPECT_NEAR(sea.GetTransform().Position().y - start, -0.2f, 0.02f);
    EXPECT_NEAR(surface.Material.Offset.x - offset.x, -0.02f, 0.002f);
    EXPECT_FALSE(water.Reverse);
    w.Seconds(3);
    EXPECT_TRUE(water.Reverse);
    EXPECT_NEAR(sea.GetTransform().Position().y - start, -0.1f, 0.05f) << "down 0.3 m, then up again";
    EXPECT_NEAR(sea.GetTransform().Position().y, water.WaterHeight, 1e-5f);
}

} // namespace
