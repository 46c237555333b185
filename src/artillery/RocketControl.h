#pragma once
#include "platform/Component.h"
#include "platform/Resources.h"

// A rocket battery (kind 4 of the artillery manager): its side, crew places, the player's hold on
// it, and the launch of one rocket from the rail with its smoke and fire. Its crew's aiming and the
// rocket's flight are not done here.
class RocketControl : public Component {
public:
    bool PlayerOperating = false;
    bool PlayerReloaded = false;               // cleared by the player's shot
    bool NavalGun = false;                     // a ship's battery
    ObjectRef BarrelObject;                    // the rail
    int ProjectileType = 1;                    // 1 the side-1 rocket, 2 the side-2 rocket
    int Faction = 1;                           // 1 Finnish side, 2 Soviet side
    bool Destroyed = false;
    TemplateRef RocketPrefabCSA, RocketPrefabUnion;
    ObjectRef RocketPassive;                   // the resting rocket: the launch origin, hidden at each shot
    ObjectRef Projectile;                      // the last rocket fired
    ObjectRef ChargeSmokeLingerParticles, ChargeFireParticles;
    ObjectRef CrewPosArtillerist, CrewPosGunner;
    ObjectRef CrewGunner, CrewArtillerist;

    void FireShot(float fusetime);
    void SmokeLingerParticlesDisable();
    void ChargeFireParticlesDisable();

    static void Describe(TypeInfo<RocketControl>& t);
};
