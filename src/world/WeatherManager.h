#pragma once
#include "platform/Component.h"
#include "platform/MathTypes.h"

// The battle scene's weather: every 10 s it moves the air temperature, clouds, snowfall and wind,
// switches the scene's snow, drift and cloud objects to match, may start or end a blizzard, and
// warms or cools the player, whose cold shows in the HUD and at its worst costs health. What a
// scene does not wire (an object, the HUD, the player, the clock) is left alone.
class WeatherManager : public Component {
public:
    static WeatherManager* Instance;

    float Temperature = 0.f;                   // air, degrees; below 0 cools people
    float TemperaturePlayer = 0.f;             // as the player feels it
    float CloudFactor = 0.f;                   // 0..1
    float SnowFactor = 0.f;                    // 0..1
    float Wind = 0.f;                          // m/s, 0..9.9
    float WindPlayer = 0.f;                    // as the player feels it: 0 under cover
    float WindDirection = 0.f;                 // heading, degrees
    bool Blizzard = false;
    float BlizzardChanceFactor = 0.05f;        // per step in a gale
    float TimeSinceLastCloudChange = 0.f;      // seconds
    float TimeSinceLastBlizzard = 0.f;
    float TimeSinceBlizzardStarted = 0.f;

    ObjectRef SnowLight, SnowMedium, SnowHeavy;
    ObjectRef SnowBlizzard, SnowBlizzardDrift;
    ObjectRef SnowDriftLightWhite, SnowDriftMediumWhite, SnowDriftHeavyWhite;   // by day
    ObjectRef SnowDriftLightBlue, SnowDriftMediumBlue, SnowDriftHeavyBlue;      // by night
    ObjectRef CloudsLight, CloudsHeavy, CloudsHeavyGrey;

    // The health text's colour by cold band, warmest first.
    Color WarmOrangeColor{1.f, 0.6f, 0.2f, 1.f};
    Color ColdTempColorWhite1{1.f, 1.f, 1.f, 1.f};
    Color ColdTempColor2{0.95f, 0.97f, 1.f, 1.f}, ColdTempColor3{0.9f, 0.94f, 1.f, 1.f};
    Color ColdTempColor4{0.85f, 0.91f, 1.f, 1.f}, ColdTempColor5{0.8f, 0.88f, 1.f, 1.f};
    Color ColdTempColor6{0.75f, 0.86f, 1.f, 1.f}, ColdTempColor7{0.7f, 0.84f, 1.f, 1.f};
    Color ColdTempColor8{0.65f, 0.82f, 1.f, 1.f}, ColdTempColor9{0.6f, 0.81f, 1.f, 1.f};
    Color ColdTempColor10{0.55f, 0.8f, 1.f, 1.f};

    void OnCreate() override;
    void OnStart() override;
    void OnDestroy() override;

    Routine MainTimer();
    void WeatherUpdate();
    void BlizzardOn();
    void BlizzardOff();
    void FrostEdgeEffectOff();
    void DelayedStart();

    static void Describe(TypeInfo<WeatherManager>& t);

private:
    void Air();
    void PlayerWarmth();
    void ColdBands();
    void Snowfall();
    void Drift();
    void CloudLayers();
};
