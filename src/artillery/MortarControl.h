#pragma once
#include "platform/Component.h"
#include "platform/Resources.h"

class AudioSource;

// A mortar (kind 2 of the artillery manager): its side, crew places, the player's hold on it, and
// the firing of one bomb with its muzzle effects. Its crew's aiming and the bomb's flight are not
// done here.
class MortarControl : public Component {
public:
    int Faction = 1;                           // 1 Finnish side, 2 Soviet side
    bool CoehornMortar = false;                // a light mortar: weaker push, no firing sound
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
