#pragma once
#include "platform/Component.h"
#include "platform/MathTypes.h"

class Animator;
class AudioSource;
class Camera;
class Gun42PounderControl;
class ParticleSystem;
class RailroadNavCol;

// A locomotive: it steers from rail node to rail node at a speed its power setting (the player's
// steam slider or its AI driver's), its engine power, a speed limit and a steady friction give it,
// crashes at a buffer stop met too fast, and is wrecked at no hit points. The player drives it from
// the place at its controls; while he does he learns now and then.
class TrainEngine : public Component {
public:
    bool PlayerDriving = false;
    bool Reverse = false;                      // running backwards (speed below 0)
    bool ReversePower = false;                 // the power pushes backwards
    Ref<RailroadNavCol> ForwardNavCol;         // the node ahead
    Ref<RailroadNavCol> ReverseNavCol;         // the node behind
    bool InsideNavCol = false;
    Vector3 Direction{0.f, 0.f, 1.f};          // where it faces
    float EnginePower = 0.f;
    float SpeedCurrent = 0.f;                  // m/s along its facing, below 0 backwards
    float Acceleration = 0.f;                  // this frame's change of speed
    float SpeedControlAI = 0.f;                // the AI driver's power, 0 to 0.7
    int Faction = 1;
    bool TrainStarted = false;                 // it moves only while set
    bool Destroyed = false;
    float MaxSpeed = 14.f;
    float HP = 100.f;
    bool HitByPlayer = false;                  // the last shell that struck it was the player's
    ObjectRef BoardPos;                        // where the player stands at the controls
    Ref<Gun42PounderControl> FrontCannonScript;   // the front heavy gun, if any
    Ref<Camera> FrontCannonCamera;             // the front gun's view
    Ref<Camera> FrontCamera;                   // the front view
    Ref<Animator> TrainAnimator;
    Ref<AudioSource> SteamPuffAudioSource;
    Ref<ParticleSystem> SteamSmokeParticles;
    bool SmokeParticleTimerStarted = false;
    ObjectRef DestroyedBlastParticles;         // off until it is wrecked
    ObjectRef DestroyedParticles;

    void OnStart() override;
    void OnFrame() override;

    // The node after the one just entered, in the direction of travel; then it faces it.
    void NewRailDirection(RailroadNavCol* node);
    // Faces the node ahead (or away from the node behind when running backwards).
    void CourseCorrection();
    // At 0 hit points or below the locomotive is wrecked, once.
    void UpdateHP();
    // A buffer met above 1 m/s wrecks it (and the locomotive that carries the buffer); slower, it
    // stops with its power pulling away from the buffer.
    void TrainCollision(Object& bumper);
    // The smoke puffs start with the player at the controls and stop when he leaves them.
    void OperateTrain();
    void ExitTrain();
    void StartTrain();
    void StopTrain();
    // 25 puffs of smoke each beat of the steam: 1.17 s at the sound's pitch 1.
    Routine SmokePuffTimer();
    // Each second: the panel goes when he strays from the controls, the facing is corrected and
    // driving may teach.
    Routine MainTimer();

    static void Describe(TypeInfo<TrainEngine>& t);

private:
    void SoundUpdate();
    void Wreck();
};
