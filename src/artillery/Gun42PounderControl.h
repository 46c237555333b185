#pragma once
#include "platform/Component.h"
#include "platform/Resources.h"

class Camera;
class Gun42PounderAI;
class RotatorGeneric;

// A heavy gun (kind 1 of the artillery manager): the land howitzer, a ship's heavy gun, the front
// gun of an armoured train and the Dahlgren gun. It keeps its side, ammunition and crew places,
// calls its crew when made, is laid by the left stick while the player mans it and follows him
// while he pushes it, and fires shot, shell, case shot and canister. Choosing targets is its AI
// crew's (Gun42PounderAI); taking the player on and off is the artillery manager's.
class Gun42PounderControl : public Component {
public:
    Ref<Gun42PounderAI> FromGun42PounderAI;
    bool PlayerOperating = false;
    bool PlayerMoving = false;                 // the player pushes it
    bool PlayerReloaded = false;               // cleared at each of his shots, set when he may fire again
    bool NavalGun = false;                     // a ship's: its shells are the ship's
    bool TrainGun = false;                     // a locomotive's front gun: leaving it puts him back aboard
    bool Dahlgren = false;                     // the naval pattern: ammunition and fuse offered
    ObjectRef BarrelObject;                    // elevates; every projectile leaves along it
    int ProjectileType = 2;                    // 1 solid shot, 2 shell, 3 case shot, 4 canister
    int Faction = 1;                           // 1 Finnish side, 2 Soviet side
    int Opmode = 0;                            // 1 from its crew's first laying on
    bool Destroyed = false;
    TemplateRef CannonShotPrefab;              // shot, shell and case shot
    TemplateRef CannonCanisterShotPrefab;      // one canister ball
    ObjectRef Projectile;                      // the last one fired
    ObjectRef ProjectileCanister1, ProjectileCanister2, ProjectileCanister3, ProjectileCanister4;
    ObjectRef ChargeExplosionParticles, ChargeExplosionForwardParticles, ChargeSmokeLingerParticles,
        ChargeFireParticles;                   // muzzle flash, forward blast, lingering smoke, fire
    ObjectRef CrewPosArtillerist, CrewPosGunner;   // where each crew member stands
    ObjectRef CrewArtillerist, CrewGunner;     // who holds each crew place; empty is vacant
    Ref<RotatorGeneric> FromRotatorGeneric;    // wheels, turned while pushed
    ObjectRef ArtillerySightCamera;            // on while the player looks through the sight
    ObjectRef SoldierArtillery;                // the crew member called last

    void OnStart() override;
    void OnFrame() override;

    void FireShot(float fusetime);
    // The crew turn the gun level onto their target; the barrel's elevation is theirs.
    void Aim();
    void SpawnArtillerists();
    // Kept for the scene data's buttons; they do nothing.
    void FireShell() {}
    void FireCaseShot() {}
    void FireCanister() {}
    void ParticlesDisable();
    void SmokeLingerParticlesDisable();
    void ChargeFireParticlesDisable();

    static void Describe(TypeInfo<Gun42PounderControl>& t);

private:
    void Lay(float dt);
    void Push();
    bool Crewed() const { return CrewArtillerist || CrewGunner; }
};
