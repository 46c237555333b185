#pragma once
#include "platform/Component.h"

class AirplaneAI;
class AirplaneControl;
class AudioSource;
class Rigidbody;
class RotatorGeneric;

// The flight model of every aeroplane and helicopter: turns the player's sticks or the AI pilot's
// four outputs into thrust, lift and torques, keeps the throttle, air speed and stall, the engine
// sound, propellers, control surfaces, chase-camera sway and speed clouds, pulses the AI pilot's
// sensors one physics step in MaxFrameCount, and decides on a terrain contact whether the aircraft
// crashes. Damage, weapons and destruction are AirplaneControl's; steering decisions the AI pilot's.
class AirplaneMotor : public Component {
public:
    Ref<AirplaneControl> RefAirPlaneControl;
    Ref<AirplaneAI> RefAirPlaneAI;
    Ref<Rigidbody> PlaneRigidbody;
    bool Helicopter = false;
    float EngineThrottle = 0.f;                // -0.5..1; below 0 reverse thrust
    float AirSpeed = 0.f;                      // m/s along the nose, never negative
    float PlaneRigidbodyVelocityMagnSqr = 0.f;
    float SpeedFactor = 1.f;
    float LiftFactor = 1.f;
    float StallVrAddition = 0.f;               // pitch input added for the whole stall
    bool Stalling = false;
    float WeightCompensationFactor = 1.f;      // the player's torques; 0.85 off the Finnish side
    float TimeSinceGroundTouched = 0.f;        // s since the last counted ground contact
    Ref<RotatorGeneric> Propellar, Propellar2;
    int FrameCounter = 0;                      // physics steps into the sensor pulse
    int MaxFrameCount = 300;
    Ref<AudioSource> EngineAudioSource;
    Ref<AudioSource> AltAudioSource;           // the AI pilot's guns
    ObjectRef Rudder, Elevator, RollL, RollR;
    ObjectRef WingMIG23L, WingMIG23R;          // a jet's swing wings
    float GroundMaxSpeedNoCrash = 35.f;        // m/s; an upright contact at or below is ignored
    float GroundFatalSpeed = 38.f;             // m/s; 120 for a jet
    ObjectRef ExhaustLineRend;                 // afterburner flame, scaled with the throttle

    void OnStart() override;
    void OnFrame() override;
    void OnPhysicsStep() override;
    void OnCollisionEnter(const Collision& collision) override;

    float WingAngleMIG23() const;

    static void Describe(TypeInfo<AirplaneMotor>& t);

private:
    void PlayerFlight(float dt);
    void AIFlight(float dt, bool destroyedThisFrame);
    void Stall(float heightThreshold, float up, float down);
    void ApplyForces(float dt, float thrust);
    void AnimateSurfaces();
    void EngineSound();
};
