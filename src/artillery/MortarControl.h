#pragma once
#include "platform/Component.h"
#include "platform/Resources.h"

class AudioSource;
class MortarAI;

// A mortar (kind 2 of the artillery manager): its side, crew places, the player's hold on it, and
// the firing of one bomb with its muzzle effects. A crew's bomb is given its target, so that it
// can drop on it from above without flying the whole way.
class MortarControl : public Component {
public:
    Ref<MortarAI> RefMortarAI;                 // the crew brain; none on a mortar without one
    int Faction = 1;                           // 1 Finnish side, 2 Soviet side
    bool CoehornMortar = false;                // a light mortar: weaker push, no firing sound, no hand-over
    bool PlayerOperating = false;
    ObjectRef Barrel;                          // its local x angle is the elevation
    TemplateRef MortarProjectilePrefab;        // the bomb
    ObjectRef MortarRound;                     // the last bomb fired
    ObjectRef CrewPosArtillerist, CrewPosGunner;
    ObjectRef CrewGunner, CrewArtillerist;
    ObjectRef ChargeExplosionParticles, ChargeExplosionForwardParticles, ChargeSmokeLingerParticles,
        ChargeFireParticles;
    Ref<AudioSource> MortarAudioSource;

    void FireMortar();
    void ParticlesDisable();
    void SmokeLingerParticlesDisable();
    void ChargeFireParticlesDisable();

    static void Describe(TypeInfo<MortarControl>& t);
};
