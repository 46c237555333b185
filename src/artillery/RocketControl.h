#pragma once
#include "platform/Component.h"
#include "platform/Resources.h"

class RocketAI;

// A rocket battery (kind 4 of the artillery manager): its side, rocket kind, crew places, the
// player's laying and pushing, the crew's turning onto its target, and the launch of one rocket
// from the resting rocket's place with its smoke and fire.
class RocketControl : public Component {
public:
    Ref<RocketAI> FromRocketAI;
    bool PlayerOperating = false;
    bool PlayerMoving = false;                 // the player pushes it: it rides 2 m ahead of him
    bool PlayerReloaded = false;               // cleared by the player's shot, set by his reload
    bool NavalGun = false;                     // a ship's battery
    ObjectRef BarrelObject;                    // the rail
    int ProjectileType = 1;                    // 1 the side-1 rocket, 2 the side-2 rocket
    int Faction = 1;                           // 1 Finnish side, 2 Soviet side
    bool UnionHaleType = false;                // the panel shows the side-2 rocket's labels
    int Opmode = 0;                            // 1 once the crew has attacked
    bool Destroyed = false;
    TemplateRef RocketPrefabCSA, RocketPrefabUnion;
    ObjectRef RocketPassive;                   // the resting rocket: the launch origin, hidden at each shot
    ObjectRef Projectile;                      // the last rocket fired
    ObjectRef ChargeSmokeLingerParticles, ChargeFireParticles;
    ObjectRef CrewPosArtillerist, CrewPosGunner;
    ObjectRef CrewArtillerist, CrewGunner;

    void OnFrame() override;

    void FireShot(float fusetime);
    void Aim();
    void SmokeLingerParticlesDisable();
    void ChargeFireParticlesDisable();

    static void Describe(TypeInfo<RocketControl>& t);

private:
    void Lay(float dt);
    void Push();
};
