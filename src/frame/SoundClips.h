/*
 * Declares one component whose public fields are a catalogue of audio clips: single clips as
 * ClipRef members, groups of alternatives as vectors of ClipRef. It has no method that plays,
 * picks or loads a clip, so volume, pitch, source and the choice from a list are left to the
 * caller. Code reaches the catalogue through the static Instance pointer and reads a field by
 * name. The two lifecycle hooks and the static Describe are what tie the class to the component
 * system.
 */
#pragma once
#include <vector>

#include "platform/Component.h"
#include "platform/Resources.h"

// The shared audio clips, every one wired in the scene data. Callers play them through
// SoundSources2D or on their own positional source; lists are drawn from at random.
class SoundClips : public Component {
public:
    // One pointer for the whole program, while the object it points to comes and goes with its
    // scene. Code that reads a clip through it has to allow for null, as the start menu does with
    // the other managers. It is a plain pointer and owns nothing.
    static SoundClips* Instance;

    // firearms, shells and rockets
    ClipRef MusketSpringfieldFire, MusketReload, CannonFire, CannonShellExplosion,
            CannonShellIncoming, Molotov, Bofors40mmFire, MosinNagantSingleShot,
            MosinNagantSingleBolt, Maxim4xBurst, SuomiKp31Burst3xShort, SuomiKp31Burst3xLong,
            SuomiKp31SingleShort, SuomiKp31SingleLong, SuomiKp31ReloadMag, DP27SingleShotShort,
            DP27SingleShotLong, DP27Burst3XLong, DP27ReloadMag, RocketFlight;

    // sabre
    ClipRef SaberDraw, SaberSheath, SaberSwing, SaberSwingAlt, SaberFleshHit, SaberFleshHitAlt;

    // music
    ClipRef DrumsMarch, Dixie_Tollbridger, ArkansasTraveller_Tollbridger, CrippleCreek_Tollbridger,
            CumberlandGap, RoseOfAlbamy, WhiskeyBeforeBreakfast, FallsOfRichmond,
            ShenandoahBreakdown, BrotherGreen, HardTimesComeAgainNoMore, SoldiersJoy, OhSusannah,
            WaitingForTheFederals, DrummonCaste_Irish, RebelRaid, BattleHymnOfTheRepublic,
            BattleCryForFreedom, YankeeDoddleAlt, EighthOfJanuary, RedHairedBoy_Irish,
            MarchingThroughGeorgia_GourdBanjo, MarchingTrhoughGeorgia, CrippleCreekAlt,
            FiddleTune1, BanjoTune1;

    // radio
    ClipRef Noise, Feedback, FeedbackShort, RussianNumbers, SovietBuzzer;

    // spoken orders, replies and shouts
    ClipRef YesSir, NoProblem, Ok, Go, GoAlt, LetsGo, WhatNow, HeyFollowMe, FollowMe,
            ThisWayFollowMe, ShootHim, WatchMyBack, CoverMe, LookOut, WatchOut, Reloading,
            CoverMeImReloading, WatchOurFlanks, GetDown, LookOutBehindYou, GoGoGo, GoGoGoAlt,
            TargetDestroyed, Die, TheyAreEveryWhere, Fire, ForVicksburg, DieAlt,
            WhatAreYouGuysFiringAt, KeepGoing, ShootAtHimUnion, RebelYell1, RebelYell2,
            RebelYell3, ChargeThemBoysChargeThem, DeepScream1, DeepScream2, CommenceFiring,
            VoiceLoad, VoiceReady;

    // bugle calls
    ClipRef BugleNoSound, BugleAttention, BugleChargeShort, BugleForward, BugleForwardDouble,
            BugleHalt, BugleInRetreat, BugleRetreat, BugleTheRun, BugleCommenceFiring,
            BugleCeaseFiring, BugleFixBayonets, BugleUnFixBayonets, BugleQuickTime,
            BugleDoubleQuickTime, BugleRallyByPlatoon, BugleAsSkirmishes, BugleTheRecall,
            BugleByTheLeftFlank, BugleByTheRightFlank, BugleByLeftWheel, BugleByRightWheel;

    // voice lists
    std::vector<ClipRef> IdleVoices, IdleRareVoices, FollowVoices,
                         FollowStandingVoices, Opmode3Voices, Opmode3VoicesUnion,
                         HospitalSounds, WoundedAndDeathVoices, DeathScreamVoices,
                         PlayerWoundedSounds, PlayerDeathSounds;

    // footsteps and ambience
    ClipRef FootStepsGrassMarchLowMix, FootStepsWater, SummerInsects;

    // water and ships
    ClipRef AnkerDown, TorpedoMineDrop, TowBarge, ShipSinking, Swim, Splash, HornLong,
            HornShortSingle, HornShortDouble, ShipsBell, ShipsBellDouble;

    // church bells
    ClipRef RussianChurchBellLong, RussianChurchBellShort;

    // vehicles and aircraft
    ClipRef TrainCollision, AirplaneMG_x7, AirplaneEngineStart, AirplaneEngineStop,
            AirplaneEngineIdle, AirplaneLowSpeed, AirplaneMediumSpeed, AirplaneHighSpeed,
            AirplaneStallAlarm, T26_Idle, T26_Drive, SledDrive, SledEnter, SledExit, Skiing,
            BMWR75_Idle;

    // industry and fire
    ClipRef OilWellOperate, Flames;

    // Overrides the hook of Component, so the signature has to stay the same as in the base class
    // or the build fails.
    void OnCreate() override;
    // The counterpart of OnCreate. Clip references taken from this object by address or reference
    // do not outlive it, so a caller that keeps one longer needs a copy.
    void OnDestroy() override;

    // Static because it describes the type and not one object. It takes the TypeInfo by non-const
    // reference and returns nothing, so what it adds to that argument is its whole result.
    static void Describe(TypeInfo<SoundClips>& t);
};
