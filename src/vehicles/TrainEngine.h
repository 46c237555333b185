#pragma once
#include "platform/Component.h"

class AudioSource;
class Camera;
class Gun42PounderControl;
class ParticleSystem;

// A train's engine: its hit points, who drives it and whether it is started, its front gun with the
// place the player stands at the controls, its two cameras and its smoke puffs. Running it along
// the rails is the railway's.
class TrainEngine : public Component {
public:
    bool PlayerDriving = false;
    bool TrainStarted = false;                 // it moves only while set
    float HP = 100.f;
    bool HitByPlayer = false;                  // the last shell that struck it was the player's
    ObjectRef BoardPos;                        // where the player stands at the controls
    Ref<Gun42PounderControl> FrontCannonScript;   // the front heavy gun, if any
    Ref<Camera> FrontCannonCamera;             // the front gun's view
    Ref<Camera> FrontCamera;                   // the front view
    Ref<AudioSource> SteamPuffAudioSource;
    Ref<ParticleSystem> SteamSmokeParticles;
    bool SmokeParticleTimerStarted = false;

    // At 0 hit points or below the locomotive is destroyed; nothing otherwise.
    void UpdateHP();
    // The smoke puffs start with the player at the controls and stop when he leaves them.
    void OperateTrain();
    void ExitTrain();
    void StartTrain();
    void StopTrain();
    // 25 puffs of smoke each beat of the steam: 1.17 s at the sound's pitch 1.
    Routine SmokePuffTimer();

    static void Describe(TypeInfo<TrainEngine>& t);
};
