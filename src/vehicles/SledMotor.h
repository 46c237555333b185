#pragma once
#include <vector>

#include "platform/Component.h"

class Animator;
class AudioSource;
class ParticleSystem;
class Rigidbody;
class SledControl;

// A sled's running: its speed, the animals' pull and the steering under the player's stick, the
// snow thrown up by the runners, the animals' gait and the runner and breathing sounds.
class SledMotor : public Component {
public:
    Ref<SledControl> FromSledControl;
    Ref<Rigidbody> SledRigidbody;
    Ref<AudioSource> SledDrive;                // the runners
    Ref<AudioSource> DogBreathing;
    Vector3 TargetPos{0.f};
    float SledSpeed = 0.f;                     // signed: backing off is negative
    int Opmode = 0;                            // 1: a sled nobody rides still sounds as it moves
    std::vector<Ref<Animator>> ReindeerAnimators;   // float "Speed"
    Ref<ParticleSystem> SledSnowParticlesL, SledSnowParticlesR;

    void OnFrame() override;

    static void Describe(TypeInfo<SledMotor>& t);

private:
    void Drive(float dt, float speed);
    void Sounds(float speed);
};
