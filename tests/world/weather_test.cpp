// The weather as the player meets it: the air by season and hour, his warmth step by step in the
// open, under a roof and in a machine, the cold bands on the HUD's health text with their frost and
// its damage, and the snow, drift, blizzard and cloud objects the weather switches as it changes.
// Mostly on tests/scenes/world/weather.json (a winter battle, the clock at one second a second).
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "frame/GameMainUI.h"
#include "frame/GameManager.h"
#include "frame/SoundSources2D.h"
#include "frame/TimeManager.h"
#include "frame/front_road.h"
#include "frame/game_main.h"
#include "platform/AudioSource.h"
#include "platform/NumberFormat.h"
#include "platform/Object.h"
#include "platform/ParticleSystem.h"
#include "platform/Text.h"
#include "platform/ui.h"
#include "player/PlayerMotor.h"
#include "player/PlayerStats.h"
#include "support/TestWorld.h"
#include "world/CloudControl.h"
#include "world/WeatherManager.h"

namespace {

// The fixture at an hour of the day (its clock then runs on at a second a second).
TestWorld Winter(int hour, uint32_t seed = 1) {
    TestWorld w = TestWorld::Load("tests/scenes/world/weather.json", {.Seed = seed});
    TimeManager::Instance->StartHour = hour;
    w.Frames(1);
    return w;
}

bool On(TestWorld& w, const char* name) { return w.Find(name).ActiveSelf(); }

std::string HudTemperature() { return GameMainUI::Instance->Temperature->Value; }
float Felt(const std::string& hud) { return std::strtof(hud.c_str(), nullptr); }

bool SameColour(const Color& a, const Color& b) { return a.R == b.R && a.G == b.G && a.B == b.B; }

TEST(Weather, TheAirFollowsTheSeasonAndTheHour) {
    struct Case {
        bool Winter;
        int Hour;
        float Low, High;
    };
    for (const Case& c : {Case{true, 0, -25.25f, -24.75f}, Case{false, 12, 19.75f, 20.25f}, Case{true, 12, -15.25f, -14.75f},
                          Case{false, 0, 4.75f, 5.25f}}) {
        SCOPED_TRACE(testing::Message() << (c.Winter ? "winter" : "summer") << " at " << c.Hour << ":00");
        TestWorld w = Winter(c.Hour);
        GameManager::Instance->Winter = c.Winter;
        w.Seconds(0.5);
        EXPECT_GE(WeatherManager::Instance->Temperature, c.Low) << "the first step at 0.5 s";
        EXPECT_LE(WeatherManager::Instance->Temperature, c.High);
        const float wind = WeatherManager::Instance->Wind;
        EXPECT_GE(wind, 0.f);
        EXPECT_LE(wind, 9.9f);
    }
}

// The weather a battle starts with: the campaign's mild, the sandbox's by the menu's weather level.
TEST(Weather, ABattleStartsWithTheWindAndCloudsOfItsModeAndWeatherLevel) {
    struct Case {
        int Mode;
        float Level;
        float WindLow, WindHigh, CloudsLow, CloudsHigh;
    };
    const Case cases[] = {
        {0, 4.f, 0.f, 2.f, 0.f, 0.35f}, {1, 0.f, 0.f, 1.f, 0.f, 0.35f},  {1, 1.f, 0.f, 2.f, 0.2f, 0.55f},
        {1, 2.f, 2.f, 4.f, 0.4f, 0.75f}, {1, 3.f, 4.f, 6.f, 0.6f, 0.95f}, {1, 4.f, 6.f, 8.f, 0.8f, 1.f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "mode " << c.Mode << ", level " << c.Level);
        TestWorld w = TestWorld::Empty();
        w->LoadSceneNow("Boot", LoadMode::Single, true);
        GameManager::Instance->GameMode = c.Mode;
        GameManager::Instance->SandboxWeatherFactor = c.Level;
        w->LoadSceneNow(c.Mode == 0 ? "GameMain" : "SandboxMain");
        const WeatherManager& weather = *WeatherManager::Instance;
        EXPECT_GE(weather.Wind, c.WindLow);
        EXPECT_LE(weather.Wind, c.WindHigh);
        EXPECT_GE(weather.CloudFactor, c.CloudsLow);
        EXPECT_LE(weather.CloudFactor, c.CloudsHigh);
        EXPECT_LE(weather.SnowFactor, 1.f);
        EXPECT_EQ(weather.TimeSinceLastCloudChange, 30.f);
        EXPECT_EQ(weather.TimeSinceLastBlizzard, 300.f);
    }
}

// Warmth gained or lost in one step at -20 degrees of air (a winter 06:00) by where he is, his side
// and the wind before the step's own drift.
TEST(Weather, EachStepWarmsOrCoolsThePlayerByShelterSideAndWind) {
    enum Where { Outside, House, Bunker, Machine };
    struct Case {
        bool Soviet;
        Where At;
        float Wind;
        float Change, Within;
        float Felt;
    };
    const Case cases[] = {
        {true, Outside, 4.f, -0.0195f, 0.0035f, -20.f},   {false, Outside, 4.f, -0.0091f, 0.0017f, -20.f},
        {true, Outside, 0.f, -0.0095f, 0.0003f, -20.f},   {true, Outside, 9.9f, -0.0395f, 0.0005f, -20.f},
        {true, House, 4.f, 0.26f, 0.0035f, 10.f},         {true, Bunker, 4.f, 0.04f, 0.0035f, -10.f},
        {true, Machine, 4.f, 0.0005f, 1e-6f, -20.f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << (c.Soviet ? "Soviet" : "Finnish") << " at " << c.At << ", wind " << c.Wind);
        TestWorld w = Winter(6);
        GameManager::Instance->UnionFaction = c.Soviet;
        PlayerMotor& player = *PlayerMotor::Instance;
        player.InHouse = c.At == House;
        player.InBunker = c.At == Bunker;
        player.Flying = c.At == Machine;
        player.PlayerTemperatureFactor = 0.5f;
        WeatherManager::Instance->Wind = c.Wind;
        w.Seconds(0.5);
        EXPECT_NEAR(player.PlayerTemperatureFactor - 0.5f, c.Change, c.Within);
        EXPECT_NEAR(WeatherManager::Instance->TemperaturePlayer, c.Felt, 0.3f);
        if (c.At == House || c.At == Bunker) {
            EXPECT_EQ(WeatherManager::Instance->WindPlayer, 0.f);
        }
    }
}

TEST(Weather, TheWarmthNeverLeavesZeroToOne) {
    TestWorld w = Winter(0);
    PlayerMotor& player = *PlayerMotor::Instance;
    player.InHouse = true;
    player.PlayerTemperatureFactor = 0.9f;
    w.Seconds(0.5);
    EXPECT_EQ(player.PlayerTemperatureFactor, 1.f);
    player.InHouse = false;
    player.PlayerTemperatureFactor = 0.01f;
    PlayerStats::Instance->Health = 100;
    w.Seconds(10);
    EXPECT_GE(player.PlayerTemperatureFactor, 0.f);
}

// A scene that wires little of what the step touches: the step runs what it can and leaves the rest.
TEST(Weather, AStepLeavesAloneWhatItsSceneDoesNotWire) {
    TestWorld w = TestWorld::Load("tests/scenes/world/weather_bare.json");
    const WeatherManager& weather = *WeatherManager::Instance;
    w.Seconds(60.5);
    EXPECT_EQ(weather.Temperature, 3.f) << "no clock: the air keeps its temperature";
    EXPECT_EQ(weather.TemperaturePlayer, 3.f);
    EXPECT_GE(weather.Wind, 0.f);
    EXPECT_LE(weather.Wind, 9.9f);
    EXPECT_GE(weather.CloudFactor, 0.f);
    EXPECT_LE(weather.CloudFactor, 1.f);
}

// Snowfall by the snow and cloud factors, drift by the wind. The factors are set where the step's
// own draws cannot carry them over a band's edge.
TEST(Weather, SnowfallFollowsTheSnowUnderCloudsAndDriftTheWind) {
    TestWorld w = Winter(12);
    WeatherManager& weather = *WeatherManager::Instance;
    weather.SnowFactor = 1.f;
    weather.CloudFactor = 1.f;
    w.Seconds(0.5);
    EXPECT_TRUE(On(w, "SnowHeavy"));
    EXPECT_FALSE(On(w, "SnowLight"));

    weather.SnowFactor = 0.f;
    w.Seconds(10);
    EXPECT_FALSE(On(w, "SnowHeavy")) << "below 0.12 every snowfall stops";

    weather.SnowFactor = 1.f;
    weather.Blizzard = true;
    w.Seconds(10);
    EXPECT_FALSE(On(w, "SnowHeavy")) << "a blizzard's own snow stands for the heavy snow";

    struct Drift {
        float Wind;
        bool Light, Medium, Heavy;
    };
    // Each step's drift is under 0.65 m/s, so 2.2 stays light, 3.7 medium and 5.2 heavy; a stronger
    // wind leaves the lighter drift on.
    w.Seconds(10);
    for (const Drift& d : {Drift{0.f, false, false, false}, Drift{2.2f, true, false, false}, Drift{3.7f, true, true, false},
                           Drift{5.2f, true, true, true}, Drift{0.f, false, false, false}}) {
        SCOPED_TRACE(d.Wind);
        weather.Wind = d.Wind;
        w.Seconds(10);
        EXPECT_EQ(On(w, "SnowDriftLightWhite"), d.Light);
        EXPECT_EQ(On(w, "SnowDriftMediumWhite"), d.Medium);
        EXPECT_EQ(On(w, "SnowDriftHeavyWhite"), d.Heavy);
        EXPECT_FALSE(On(w, "SnowDriftLightBlue")) << "by day the night's set is left alone";
    }
}

// Light snow between 0.12 and 0.25 starts only under clouds above 0.25; under thinner ones the
// snowfall keeps whatever state it had. The step's own draws pick the values, read after it.
TEST(Weather, LightSnowStartsOnlyUnderCloudsAboveAQuarter) {
    TestWorld w = Winter(12);
    WeatherManager& weather = *WeatherManager::Instance;
    w.Seconds(0.5);
    int started = 0, kept = 0;
    for (int step = 0; step < 60; ++step) {
        weather.SnowFactor = 0.2f;
        weather.CloudFactor = step % 2 ? 0.3f : 0.25f;
        const bool before = On(w, "SnowLight");
        w.Seconds(10);
        const float s = weather.SnowFactor, c = weather.CloudFactor;
        if (s < 0.12f || s >= 0.25f) continue;
        SCOPED_TRACE(testing::Message() << "snow " << s << ", clouds " << c);
        if (c > 0.25f) {
            EXPECT_TRUE(On(w, "SnowLight"));
            EXPECT_FALSE(On(w, "SnowMedium"));
            started += !before;
        } else {
            EXPECT_EQ(On(w, "SnowLight"), before);
            ++kept;
        }
        w.Find("SnowLight").SetActive(step % 3 == 0);      // the next step starts from either state
        w.Find("SnowMedium").SetActive(false);              // a drift past 0.25 may have left it on
    }
    EXPECT_GT(started, 0);
    EXPECT_GT(kept, 0);
}

TEST(Weather, ByNightOnlyTheBlueDriftChanges) {
    TestWorld w = Winter(22);      // 0.92 of the day
    WeatherManager::Instance->Wind = 2.2f;
    w.Seconds(0.5);
    EXPECT_TRUE(On(w, "SnowDriftLightBlue"));
    EXPECT_FALSE(On(w, "SnowDriftLightWhite"));
}

// A gale may bring a blizzard from the first 10 s step on (never at 0.5 s); it ends after 130, 140
// or 150 s as the wind drops to 2..4.
TEST(Weather, AGaleBringsABlizzardThatEndsAsTheWindDrops) {
    for (uint32_t seed : {1u, 2u, 3u}) {
        SCOPED_TRACE(seed);
        TestWorld w = Winter(12, seed);
        WeatherManager& weather = *WeatherManager::Instance;
        weather.BlizzardChanceFactor = 0.5f;
        weather.Wind = 9.9f;
        w.Seconds(0.5);
        EXPECT_FALSE(weather.Blizzard) << "not at the first step";
        double began = -1;
        for (int step = 0; step < 40 && began < 0; ++step) {
            weather.Wind = 9.9f;
            w.Seconds(10);
            if (weather.Blizzard) began = w->Now();
        }
        ASSERT_GE(began, 0) << "a blizzard in the gale";
        EXPECT_TRUE(On(w, "SnowBlizzard"));
        EXPECT_TRUE(On(w, "SnowBlizzardDrift"));
        EXPECT_FALSE(On(w, "SnowHeavy"));
        double ended = -1;
        for (int step = 0; step < 20 && ended < 0; ++step) {
            if (weather.Wind < 7.f) weather.Wind = 7.f;   // the gale holds until the blizzard's end
            w.Seconds(10);
            if (!weather.Blizzard) ended = w->Now();
        }
        ASSERT_GE(ended, 0);
        const double lasted = ended - began;
        EXPECT_TRUE(std::abs(lasted - 130) < 0.5 || std::abs(lasted - 140) < 0.5 || std::abs(lasted - 150) < 0.5) << lasted;
        EXPECT_GE(weather.Wind, 1.37f);
        EXPECT_LE(weather.Wind, 4.6f);
        EXPECT_FALSE(On(w, "SnowBlizzard"));
    }
}

TEST(Weather, ACloudLayerStartsOverThePlayerOnlyWhenTheLastHasDiedOut) {
    TestWorld w = Winter(12);
    WeatherManager& weather = *WeatherManager::Instance;
    Object& holder = w.Find("CloudHolder");
    weather.CloudFactor = 0.05f;
    w.Seconds(0.5);
    EXPECT_FALSE(On(w, "CloudsLight"));
    EXPECT_EQ(weather.TimeSinceLastCloudChange, 0.f) << "thin clouds switch nothing and reset the count";

    PlayerMotor::Player->GetTransform().SetPosition({40.f, 1.f, -25.f});
    weather.CloudFactor = 0.5f;
    weather.TimeSinceLastCloudChange = 20.f;
    w.Seconds(10);
    ASSERT_TRUE(On(w, "CloudsHeavy"));
    EXPECT_EQ(weather.TimeSinceLastCloudChange, 0.f);
    const Vector3 at = holder.GetTransform().Position();
    EXPECT_NEAR(at.x, 40.f, 3.f) << "the holder comes over him (and drifts a frame on)";
    EXPECT_NEAR(at.z, -25.f, 3.f);
    EXPECT_NEAR(Math::SignedAngle(holder.GetTransform().EulerAngles().y - weather.WindDirection), 0.f, 0.5f);

    weather.TimeSinceLastCloudChange = 30.f;
    weather.CloudFactor = 0.5f;
    w.Seconds(10);
    EXPECT_GT(weather.TimeSinceLastCloudChange, 30.f) << "while the layer lives nothing happens";

    w.Find("CloudsHeavy").GetComponent<ParticleSystem>()->Stop(true);
    weather.CloudFactor = 0.5f;
    w.Seconds(10);
    EXPECT_TRUE(w.Find("CloudsHeavy").GetComponent<ParticleSystem>()->IsPlaying()) << "the layer starts again";
    EXPECT_EQ(weather.TimeSinceLastCloudChange, 0.f);
}

// Cold bands on the health text at a summer noon in a calm, where a step warms him by 0.0105.
TEST(Weather, TheColdShowsOnTheHealthTextAndFrostWoundsHim) {
    TestWorld w = Winter(12);
    GameManager::Instance->Winter = false;
    WeatherManager& weather = *WeatherManager::Instance;
    PlayerMotor& player = *PlayerMotor::Instance;
    PlayerStats& stats = *PlayerStats::Instance;
    const GameMainUI& ui = *GameMainUI::Instance;
    struct Band {
        float Factor;
        const Color& Colour;
        bool Crystals, MaxCrystals;
    };
    const Band bands[] = {
        {0.96f, weather.WarmOrangeColor, false, false}, {0.93f, weather.ColdTempColorWhite1, false, false},
        {0.25f, weather.ColdTempColor8, false, false},  {0.15f, weather.ColdTempColor9, true, false},
        {0.05f, weather.ColdTempColor10, false, true},  {0.75f, weather.ColdTempColor3, false, false},
    };
    for (const Band& b : bands) {
        SCOPED_TRACE(b.Factor);
        player.PlayerTemperatureFactor = b.Factor;
        stats.Health = 100;
        weather.Wind = 0.f;
        w.Seconds(b.Factor == bands[0].Factor ? 0.5 : 10);
        EXPECT_TRUE(SameColour(ui.Health->Color, b.Colour));
        EXPECT_EQ(ui.FrostDmgCrystals->ActiveSelf(), b.Crystals);
        EXPECT_EQ(ui.FrostDmgMaxCrystals->ActiveSelf(), b.MaxCrystals);
        EXPECT_EQ(stats.Health, b.MaxCrystals ? 90 : 100);
    }

    for (const auto& [before, after] : {std::pair{31, 21}, std::pair{30, 25}}) {
        player.PlayerTemperatureFactor = 0.02f;
        stats.Health = before;
        weather.Wind = 0.f;
        w.Seconds(10);
        EXPECT_EQ(stats.Health, after);
        EXPECT_EQ(w.Find("QuickTextDisplay").GetComponent<Text>()->Value, "You are wounded!");
    }
    // Under a roof he feels the air 10 degrees warmer in summer, and no wind.
    player.InHouse = true;
    player.PlayerTemperatureFactor = 0.5f;
    w.Seconds(10);
    EXPECT_NEAR(Felt(HudTemperature()), weather.Temperature + 10.f, 0.051f) << HudTemperature();
    EXPECT_TRUE(HudTemperature().ends_with("c  0.0m/s")) << HudTemperature();
    player.InHouse = false;

    player.PlayerTemperatureFactor = 0.02f;
    stats.Health = 5;
    w.Seconds(10);
    EXPECT_TRUE(stats.PlayerIsDead) << "frozen to the bone he is knocked out";
    EXPECT_GE(player.PlayerTemperatureFactor, 0.75f);
    EXPECT_LE(player.PlayerTemperatureFactor, 0.9f);
}

// The road from the main menu to the first battle, a winter mission: the HUD tells the cold air and
// the wind, and as he walks the open field his warmth falls band by band.
TEST(Weather, AWinterMissionFromTheMenuShowsTheColdAsHeWalks) {
    TestWorld w = TestWorld::Empty();
    WalkToTheFront(w, 1);
    ASSERT_EQ(w->ActiveScene()->Name, "GameMain");
    ASSERT_TRUE(GameManager::Instance->Winter) << "the first mission is a winter's";
    w.Seconds(10);
    const std::string shown = HudTemperature();
    const size_t c = shown.find("c  ");
    ASSERT_NE(c, std::string::npos) << shown;
    EXPECT_EQ(shown.substr(c + 3), NumberFormat::Format(WeatherManager::Instance->WindPlayer, "#0.0") + "m/s");
    EXPECT_EQ(shown.front(), '-');
    EXPECT_NEAR(Felt(shown), WeatherManager::Instance->Temperature, 0.051f);
    EXPECT_LT(Felt(shown), -14.7f);

    PlayerMotor& player = *PlayerMotor::Instance;
    const GameMainUI& ui = *GameMainUI::Instance;
    const WeatherManager& weather = *WeatherManager::Instance;
    const float warm = player.PlayerTemperatureFactor;
    for (int step = 0; step < 6; ++step) {
        w.HoldStick(ui::Center(w.Find("LeftStick")), {step % 2 ? 100.f : -100.f, 60.f}, 10);
        ASSERT_FALSE(player.InHouse || player.InBunker);
        const float f = player.PlayerTemperatureFactor;
        const Color& band = f > 0.95f ? weather.WarmOrangeColor : f > 0.9f ? weather.ColdTempColorWhite1 : weather.ColdTempColor2;
        EXPECT_TRUE(SameColour(ui.Health->Color, band)) << f;
    }
    EXPECT_LT(player.PlayerTemperatureFactor, warm - 0.04f) << "the open field cools him";
    EXPECT_EQ(WeatherManager::Instance->WindPlayer, WeatherManager::Instance->Wind);
    const AudioSource& wind = *SoundSources2D::Instance->WindSource;
    EXPECT_TRUE(wind.IsPlaying()) << "the wind's loop";
    EXPECT_FLOAT_EQ(wind.Volume, std::min(0.15f * WeatherManager::Instance->Wind, 0.8f));
}

} // namespace
