#pragma once
#include "platform/Component.h"

class AudioSource;

// A rider's body: his voice and his death. Riding is the squad subsystem's.
class CavalryMotor : public Component {
public:
    bool Dead = false;
    Ref<AudioSource> MainAudioSource;          // death voices play on it

    // Kills the rider once: off the player's cavalry lists, "Corpse", off his horse, falling, and one
    // more death of his side in the player's sector.
    void SoldierDeath();

    static void Describe(TypeInfo<CavalryMotor>& t);
};
