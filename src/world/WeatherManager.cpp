/*
 * Walks the weather's factors at random and turns each step into snow, drift and cloud objects,
 * wind sound, and warmth or harm for the player. WeatherUpdate runs the parts in a fixed order:
 * Air moves the shared factors that the others read, PlayerWarmth sets the warmth that ColdBands
 * then judges, and Drift comes after Snowfall because a blizzard it starts overrides the ordinary
 * snow. The first step is a delayed call from OnStart; the later ones come from MainTimer, which
 * moves the clocks on before each.
 */
#include "world/WeatherManager.h"

#include <algorithm>

#include "frame/GameMainUI.h"
#include "frame/GameManager.h"
#include "frame/SoundSources2D.h"
#include "frame/TimeManager.h"
#include "platform/AudioSource.h"
#include "platform/Describe.h"
#include "platform/NumberFormat.h"
#include "platform/ParticleSystem.h"
#include "platform/Random.h"
#include "platform/Routine.h"
#include "platform/Show.h"
#include "platform/Text.h"
#include "player/PlayerMotor.h"
#include "player/PlayerStats.h"
#include "world/CloudControl.h"

WeatherManager* WeatherManager::Instance = nullptr;

namespace {
constexpr float Step = 10.f;                   // seconds between two weather steps
constexpr float FirstStep = 0.5f;
constexpr float MaxWind = 9.9f;
constexpr float CloudChangeGap = 30.f;         // seconds before another layer may start
constexpr float BlizzardGap = 300.f;

// Switches an object on unless it is on already; an object left unwired is skipped.
void On(const ObjectRef& o) {
    if (o && !o->ActiveSelf()) o->SetActive(true);
}
void Off(const ObjectRef& o) { Show(o, false); }

// A cloud layer counts as gone once its object is off or its effect has burnt out.
bool LayerGone(const ObjectRef& layer) {
    if (!layer->ActiveSelf()) return true;
    const ParticleSystem* effect = layer->GetComponent<ParticleSystem>();
    // A layer without a particle system counts as present for as long as it is active. The caller
    // must have checked that the layer is wired.
    return effect && !effect->IsAlive();
}
} // namespace

void WeatherManager::OnCreate() { Instance = this; }

void WeatherManager::OnDestroy() {
    if (Instance == this) Instance = nullptr;
}

void WeatherManager::OnStart() {
    Invoke("WeatherUpdate", FirstStep);
    StartRoutine("MainTimer");
    WindDirection = Random::Range(0.f, 359.f);
    const GameManager* gm = GameManager::Instance;
    // The cast drops the fraction, so a factor of 2.9 is level 2.
    const int level = gm && gm->GameMode != 0 ? static_cast<int>(gm->SandboxWeatherFactor) : 0;
    if (!gm || gm->GameMode == 0) {
        Wind = 2.f * Random::Value();
        CloudFactor = Random::Range(0.f, 0.35f);
    } else {
        // Level 3 starts with wind from 4 to 6, just under the gale limit in Drift; the default
        // case starts from 6 to 8, already at it, though the first step may pull it back under.
        switch (level) {
        case 0: Wind = Random::Value(); CloudFactor = Random::Range(0.f, 0.35f); break;
        case 1: Wind = 2.f * Random::Value(); CloudFactor = Random::Range(0.2f, 0.55f); break;
        case 2: Wind = 2.f * Random::Value() + 2.f; CloudFactor = Random::Range(0.4f, 0.75f); break;
        case 3: Wind = 2.f * Random::Value() + 4.f; CloudFactor = Random::Range(0.6f, 0.95f); break;
        default: Wind = 2.f * Random::Value() + 6.f; CloudFactor = Random::Range(0.8f, 1.f); break;
        }
    }
    // Six starts in ten have snow: clouds of 0.2 and a second draw of 0.5 give 0.4. The rest begin
    // with none.
    SnowFactor = Random::Value() > 0.4f ? std::clamp(CloudFactor * 4.f * Random::Value(), 0.f, 1.f) : 0.f;
    // Starting at the full gap lets the first step bring up a cloud layer.
    TimeSinceLastCloudChange = CloudChangeGap;
    TimeSinceLastBlizzard = BlizzardGap;
}

Routine WeatherManager::MainTimer() {
    for (;;) {
        co_await Wait(Step);
        TimeSinceLastCloudChange += Step;
        TimeSinceLastBlizzard += Step;
        if (Blizzard) {
            // The limit is drawn anew at each step: at 130 s draws of 0 to 9 end the gale, one in
            // three, at 140 s two in three, and at 150 s any draw does.
            TimeSinceBlizzardStarted += Step;
            // The gale drops after two minutes and a bit; this step's drift rule ends the blizzard.
            if (TimeSinceBlizzardStarted > 120.f + static_cast<float>(Random::RangeInclusive(0, 29)))
                Wind = Random::Range(2.f, 4.f);
        }
        WeatherUpdate();
    }
}

// An extra step on request; the clocks do not advance with it, as MainTimer moves them.
void WeatherManager::DelayedStart() { WeatherUpdate(); }

void WeatherManager::WeatherUpdate() {
    Air();
    PlayerWarmth();
    ColdBands();
    Snowfall();
    Drift();
    CloudLayers();
}

void WeatherManager::Air() {
    const GameManager* gm = GameManager::Instance;
    const bool winter = gm && gm->Winter;
    // Without a clock the air keeps its temperature; the draw is made all the same.
    const float jitter = Random::Range(-0.25f, 0.25f);
    // At a LightOfDay of 0.5 the winter air is about -20 degrees and the air of other seasons
    // 12.5.
    if (const TimeManager* clock = TimeManager::Instance)
        Temperature = jitter + (winter ? -25.f : 5.f) + clock->LightOfDay * (winter ? 10.f : 15.f);

    // The draw averages -0.005, so the sky slowly tends to clear. Clouds move before the snow
    // because the snow uses the new value: clouds of 0.1 cut it to 0.4 of itself at each step,
    // while from 0.25 up they leave it whole.
    CloudFactor = std::clamp(CloudFactor + Random::Range(-0.11f, 0.1f), 0.f, 1.f);
    // Thin clouds damp the snow.
    SnowFactor = std::clamp((SnowFactor + Random::Range(-0.11f, 0.1f)) * std::clamp(4.f * CloudFactor, 0.f, 1.f), 0.f, 1.f);

    WindDirection += Random::Range(-10.f, 10.f);
    if (WindDirection >= 360.f) WindDirection = 0.f;

    // The steps grow with the wind, and each range leans downwards, by 0.01, 0.015 and 0.02 on
    // average, so a gale tires faster than a breeze.
    const float d = Wind < 2.f ? Random::Range(-0.42f, 0.4f) : Wind < 6.f ? Random::Range(-0.63f, 0.6f) : Random::Range(-0.64f, 0.6f);
    Wind = std::clamp(Wind + d, 0.f, MaxWind);
    // The open-air value; PlayerWarmth, which runs next, zeroes it under cover.
    WindPlayer = Wind;
    // A wind of 4 gives a volume of 0.6; the cap of 0.8 is reached at about 5.3 m/s.
    if (const SoundSources2D* sounds = SoundSources2D::Instance; sounds && sounds->WindSource)
        sounds->WindSource->Volume = std::clamp(0.15f * Wind, 0.f, 0.8f);
}

void WeatherManager::PlayerWarmth() {
    PlayerMotor* player = PlayerMotor::Instance;
    const GameManager* gm = GameManager::Instance;
    const bool winter = gm && gm->Winter;
    float gain = 0.0005f;
    TemperaturePlayer = Temperature;
    // The bunker is tested first, so it wins if both flags are set.
    if (player && player->InBunker) {
        TemperaturePlayer = Temperature + 10.f;
        WindPlayer = 0.f;
        gain = 0.05f;
    } else if (player && player->InHouse) {
        TemperaturePlayer = Temperature + (winter ? 30.f : 10.f);
        WindPlayer = 0.f;
        gain = 0.25f;
    }
    if (player) {
        player->PlayerTemperatureFactor += gain;
        // In the air or in a tank the player takes only the small gain, and the outside
        // temperature does not touch him.
        if (!player->Flying && !player->DrivingTank) {
            const bool soviet = !gm || gm->UnionFaction;
            // At -20 degrees outdoors in a wind of 4, a Soviet player loses 0.02 a step and the
            // other side 0.0096, before the gain of 0.0005. The clamp keeps calm air at half
            // strength and a gale at no more than double.
            const float k = soviet ? 0.001f : 0.0006f, w = soviet ? 0.25f : 0.2f;
            // The wind bites through any shelter's walls: the air's wind, not the felt one.
            player->PlayerTemperatureFactor += TemperaturePlayer * k * std::clamp(Wind * w, 0.5f, 2.f);
        }
        player->PlayerTemperatureFactor = std::clamp(player->PlayerTemperatureFactor, 0.f, 1.f);
    }

    const GameMainUI* ui = GameMainUI::Instance;
    if (ui && ui->Temperature)
        ui->Temperature->Value = NumberFormat::Format(TemperaturePlayer, "##.#") + "c  " + NumberFormat::Format(WindPlayer, "#0.0") + "m/s";
}

void WeatherManager::ColdBands() {
    const PlayerMotor* player = PlayerMotor::Instance;
    if (!player) return;
    const float f = player->PlayerTemperatureFactor;
    // Colours and floors are parallel arrays: entry i of one belongs to entry i of the other, so
    // both must keep the same length and order.
    const Color* bands[] = {&WarmOrangeColor, &ColdTempColorWhite1, &ColdTempColor2, &ColdTempColor3, &ColdTempColor4,
                            &ColdTempColor5, &ColdTempColor6, &ColdTempColor7, &ColdTempColor8, &ColdTempColor9};
    // Band i holds for a warmth above floors[i] (and up to the band above); at 0.1 and below, frost.
    const float floors[] = {0.95f, 0.9f, 0.8f, 0.7f, 0.6f, 0.5f, 0.4f, 0.3f, 0.2f, 0.1f};
    const GameMainUI* ui = GameMainUI::Instance;
    Text* health = ui ? ui->Health.Get() : nullptr;
    for (size_t i = 0; i < std::size(floors); ++i) {
        // The first floor below the warmth wins: 0.85 passes 0.95 and 0.9 and stops at 0.8, giving
        // ColdTempColor2. A warmth equal to a floor falls to the colder band.
        if (f <= floors[i]) continue;
        if (health) health->Color = *bands[i];
        // All bands but the last clear the frost; the last, above 0.1 and up to 0.2, shows the
        // lighter crystals.
        if (i + 1 < std::size(floors)) {
            FrostEdgeEffectOff();
        } else if (ui) {
            On(ui->FrostDmgCrystals);
            Off(ui->FrostDmgMaxCrystals);
        }
        return;
    }
    if (health) health->Color = ColdTempColor10;
    if (ui) {
        Off(ui->FrostDmgCrystals);
        On(ui->FrostDmgMaxCrystals);
    }
    if (PlayerStats* stats = PlayerStats::Instance) {
        // Taken at each step while the warmth stays this low, and more gently once health is under
        // 31: 31 drops to 21, but 30 to 25.
        stats->Health -= stats->Health >= 31 ? 10 : 5;
        stats->HealthUpdate();
    }
}

void WeatherManager::FrostEdgeEffectOff() {
    const GameMainUI* ui = GameMainUI::Instance;
    if (!ui) return;
    Off(ui->FrostDmgCrystals);
    Off(ui->FrostDmgMaxCrystals);
}

void WeatherManager::Snowfall() {
    const float s = SnowFactor;
    // Tested before the cloud rule, so fading snow stops even under thin clouds.
    if (s < 0.12f) {
        Off(SnowLight);
        Off(SnowMedium);
        Off(SnowHeavy);
        return;
    }
    // Under thin clouds the snowfall keeps its state.
    if (CloudFactor <= 0.25f) return;
    if (s < 0.25f) {
        // If the wanted object is already on there is nothing to switch; if it is not wired, the
        // snowfall showing now stays.
        if (!SnowLight || SnowLight->ActiveSelf()) return;
        On(SnowLight);
        Off(SnowMedium);
        Off(SnowHeavy);
    } else if (s < 0.35f) {
        if (!SnowMedium || SnowMedium->ActiveSelf()) return;
        Off(SnowLight);
        On(SnowMedium);
        Off(SnowHeavy);
    } else {
        if (!SnowHeavy || SnowHeavy->ActiveSelf()) return;
        Off(SnowLight);
        Off(SnowMedium);
        // A blizzard has its own snow object, so the heavy one waits. As it stays inactive, the
        // check above lets a later step switch it on once the blizzard is over.
        if (!Blizzard) On(SnowHeavy);
    }
}

void WeatherManager::Drift() {
    const TimeManager* clock = TimeManager::Instance;
    // Night spans the wrap of the day, hence the "or": 0.95 and 0.05 are both night, 0.5 is day.
    // Without a clock it is day.
    const bool night = clock && (clock->TimeOfDay > 0.88f || clock->TimeOfDay < 0.13f);
    const ObjectRef& light = night ? SnowDriftLightBlue : SnowDriftLightWhite;
    const ObjectRef& medium = night ? SnowDriftMediumBlue : SnowDriftMediumWhite;
    const ObjectRef& heavy = night ? SnowDriftHeavyBlue : SnowDriftHeavyWhite;
    if (Wind >= 6.f) {
        // In a gale the drift objects keep their state and each step only draws for a blizzard, at
        // the default factor about one time in twenty.
        if (Random::Value() < BlizzardChanceFactor) BlizzardOn();
        return;
    }
    if (Wind < 1.5f) {
        Off(light);
        Off(medium);
        Off(heavy);
    } else if (Wind < 3.f) {
        On(light);
        Off(medium);
        Off(heavy);
    } else if (Wind < 4.5f) {
        // The light drift is left as it stands, so a wind climbing from 2 to 4 lays the medium
        // drift over it.
        On(medium);
        Off(heavy);
    } else {
        On(heavy);
    }
    // Reached at any wind under 6, so a blizzard also ends early if the wind drops by its own
    // random steps.
    BlizzardOff();
}

void WeatherManager::BlizzardOn() {
    // The clock starts at exactly 300 and has to exceed it, so the step half a second into the
    // scene cannot start a blizzard. A drift object already showing means one is running.
    if (TimeSinceLastBlizzard <= BlizzardGap || Shown(SnowBlizzardDrift)) return;
    On(SnowBlizzardDrift);
    On(SnowBlizzard);
    // Snowfall has already run in this step, so what it switched on is taken off again here.
    Off(SnowLight);
    Off(SnowMedium);
    Off(SnowHeavy);
    TimeSinceBlizzardStarted = 0.f;
    Blizzard = true;
}

void WeatherManager::BlizzardOff() {
    if (Shown(SnowBlizzardDrift)) {
        Off(SnowBlizzardDrift);
        Off(SnowBlizzard);
    }
    // Ordinary snow is not restored here; Snowfall picks it up at the next step.
    Blizzard = false;
}

void WeatherManager::CloudLayers() {
    if (TimeSinceLastCloudChange < CloudChangeGap) return;
    const float c = CloudFactor;
    if (c < 0.15f) {
        // A clear sky starts no layer but restarts the wait, so clouds are looked at again three
        // timer steps later.
        TimeSinceLastCloudChange = 0.f;
        return;
    }
    // Clouds of 0.3 choose the light layer, 0.5 the heavy one and 0.7 the grey one.
    const ObjectRef& layer = c < 0.4f ? CloudsLight : c < 0.6f ? CloudsHeavy : CloudsHeavyGrey;
    // A layer still alive leaves the clock alone, so the next step tries again.
    if (!layer || !LayerGone(layer)) return;
    if (CloudControl* clouds = CloudControl::Instance) clouds->ResetClouds();
    // A burnt-out layer may still be active, and switching it on alone would change nothing; off
    // and on again restarts it.
    layer->SetActive(false);
    layer->SetActive(true);
    TimeSinceLastCloudChange = 0.f;
}

void WeatherManager::Describe(TypeInfo<WeatherManager>& t) {
    t.Field("Temperature", &WeatherManager::Temperature)
        .Field("TemperaturePlayer", &WeatherManager::TemperaturePlayer)
        .Field("CloudFactor", &WeatherManager::CloudFactor)
        .Field("SnowFactor", &WeatherManager::SnowFactor)
        .Field("Wind", &WeatherManager::Wind)
        .Field("WindPlayer", &WeatherManager::WindPlayer)
        .Field("WindDirection", &WeatherManager::WindDirection)
        .Field("Blizzard", &WeatherManager::Blizzard)
        .Field("BlizzardChanceFactor", &WeatherManager::BlizzardChanceFactor)
        .Field("TimeSinceLastCloudChange", &WeatherManager::TimeSinceLastCloudChange)
        .Field("TimeSinceLastBlizzard", &WeatherManager::TimeSinceLastBlizzard)
        .Field("TimeSinceBlizzardStarted", &WeatherManager::TimeSinceBlizzardStarted)
        .Field("SnowLight", &WeatherManager::SnowLight)
        .Field("SnowMedium", &WeatherManager::SnowMedium)
        .Field("SnowHeavy", &WeatherManager::SnowHeavy)
        .Field("SnowBlizzard", &WeatherManager::SnowBlizzard)
        .Field("SnowBlizzardDrift", &WeatherManager::SnowBlizzardDrift)
        .Field("SnowDriftLightWhite", &WeatherManager::SnowDriftLightWhite)
        .Field("SnowDriftMediumWhite", &WeatherManager::SnowDriftMediumWhite)
        .Field("SnowDriftHeavyWhite", &WeatherManager::SnowDriftHeavyWhite)
        .Field("SnowDriftLightBlue", &WeatherManager::SnowDriftLightBlue)
        .Field("SnowDriftMediumBlue", &WeatherManager::SnowDriftMediumBlue)
        .Field("SnowDriftHeavyBlue", &WeatherManager::SnowDriftHeavyBlue)
        .Field("CloudsLight", &WeatherManager::CloudsLight)
        .Field("CloudsHeavy", &WeatherManager::CloudsHeavy)
        .Field("CloudsHeavyGrey", &WeatherManager::CloudsHeavyGrey)
        .Field("WarmOrangeColor", &WeatherManager::WarmOrangeColor)
        .Field("ColdTempColorWhite1", &WeatherManager::ColdTempColorWhite1)
        .Field("ColdTempColor2", &WeatherManager::ColdTempColor2)
        .Field("ColdTempColor3", &WeatherManager::ColdTempColor3)
        .Field("ColdTempColor4", &WeatherManager::ColdTempColor4)
        .Field("ColdTempColor5", &WeatherManager::ColdTempColor5)
        .Field("ColdTempColor6", &WeatherManager::ColdTempColor6)
        .Field("ColdTempColor7", &WeatherManager::ColdTempColor7)
        .Field("ColdTempColor8", &WeatherManager::ColdTempColor8)
        .Field("ColdTempColor9", &WeatherManager::ColdTempColor9)
        .Field("ColdTempColor10", &WeatherManager::ColdTempColor10);
    // OnStart asks for WeatherUpdate, and below for MainTimer, by these strings, so renaming one
    // means changing both places.
    t.Method("WeatherUpdate", &WeatherManager::WeatherUpdate)
        .Method("BlizzardOn", &WeatherManager::BlizzardOn)
        .Method("BlizzardOff", &WeatherManager::BlizzardOff)
        .Method("FrostEdgeEffectOff", &WeatherManager::FrostEdgeEffectOff)
        .Method("DelayedStart", &WeatherManager::DelayedStart);
    t.Routine("MainTimer", &WeatherManager::MainTimer);
}

REGISTER_COMPONENT(WeatherManager);
