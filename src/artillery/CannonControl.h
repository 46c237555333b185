#pragma once
#include "platform/Component.h"
#include "platform/Resources.h"

class Bofors40mmControl;
class CannonAI;
class Rigidbody;
class RotatorGeneric;

// A gun of the field-gun family (kind 0 of the artillery manager): field and anti-tank guns,
// howitzers, two anti-aircraft guns and a gun-rocket launcher, told apart by CannonType 1 to 5. It
// keeps its side, ammunition and crew slots, spawns its crew, sleeps while the player is beyond
// ActivationRange, is laid by the left stick while he mans it and follows him while he tows it, and
// fires shot, shell, case shot, canister and rockets. Choosing targets is its brain's (CannonAI);
// taking the player on and off is the artillery manager's.
class CannonControl : public Component {
public:
    Ref<CannonAI> FromCannonAI;
    bool PlayerOperating = false;
    bool PlayerMoving = false;                 // the player tows it
    bool PlayerReloaded = false;               // cleared at each of his shots, set when he may fire again
    bool NavalGun = false;                     // on a ship: its shells make no crater
    Ref<Rigidbody> CannonRigidbody;            // its own body, taken at start
    ObjectRef BarrelObject;                    // elevates; every projectile leaves along it
    int CannonType = 1;                        // 1 field or anti-tank gun, 2 howitzer, 3 and 4 anti-aircraft, 5 rocket launcher gun
    int ProjectileType = 2;                    // 1 solid shot, 2 shell, 3 case shot, 4 canister
    bool ProjectilesExplodeOnImpact = false;   // the projectile carries its own
    int Faction = 1;                           // 1 Finnish side, 2 Soviet side
    bool AntiTankGun = false;                  // only the name shown for a type-1 gun
    int Opmode = 0;                            // 1 while its crew lays it on a target
    bool Destroyed = false;
    TemplateRef CannonShotPrefab;              // shot, shell, case shot; the launcher's rocket
    TemplateRef Wurfgranate41NebelPrefab;      // the launcher's smoke rocket
    TemplateRef CannonCanisterShotPrefab;      // one canister ball
    ObjectRef Projectile;                      // the last one fired
    ObjectRef ProjectileCanister1, ProjectileCanister2, ProjectileCanister3, ProjectileCanister4;
    ObjectRef ChargeExplosionParticles, ChargeExplosionForwardParticles, ChargeSmokeLingerParticles,
        ChargeFireParticles;                   // muzzle flash, forward blast, lingering smoke, fire
    ObjectRef CrewPosArtillerist, CrewPosGunner;   // where each crew member stands
    ObjectRef CrewArtillerist, CrewGunner;     // who holds each crew slot; empty is vacant
    Ref<RotatorGeneric> FromRotatorGeneric, FromRotatorGeneric2;   // wheels, turned while towed
    Ref<Bofors40mmControl> RefBofors40mmControl;   // a type-3 gun's clip, advanced by the player's shots
    ObjectRef HorizRotator;                    // the traversing top of a type-4 gun
    ObjectRef ArtillerySightCamera;            // on while the player looks through the sight
    float MainTimerTime = 0.f;                 // seconds to the next distance check
    float ActivationRange = 800.f;             // metres from the player within which it stays awake
    bool PlayerInArea = false;
    bool UnitDisabled = false;                 // asleep
    ObjectRef SoldierArtillery;                // the crew member spawned last

    void OnEnable() override;
    void OnStart() override;
    void OnFrame() override;

    void FireShot(float fusetime);
    void FireRocket();
    void Aim();
    // Kept for the scene data's buttons; they do nothing.
    void FireShell() {}
    void FireCaseShot() {}
    void FireCanister() {}
    void ParticlesDisable();
    void SmokeLingerParticlesDisable();
    void ChargeFireParticlesDisable();
    Routine MainTimer();

    static void Describe(TypeInfo<CannonControl>& t);

private:
    void CheckPlayerInArea();
    void EnableUnit();
    void DisableUnit();
    void SpawnArtillerists();
    void Lay(float dt);
    void Tow();
    bool Crewed() const { return CrewArtillerist || CrewGunner; }
};
