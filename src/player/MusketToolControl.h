#pragma once
#include "platform/Component.h"

class Animator;
class MusketProjectile;

// The fire control of the player's long arms: rifle (tool 4), sniper rifle (7) and the automatic
// weapons (8, 10, 11). A shot takes the player's pooled bullet, marks it his, puts it on his side's
// bullet layer at the muzzle (1 m ahead of this object) and pushes it; the bullet does the rest.
// It keeps the ready flags, the four automatic magazines, the reload timings and the rifle-butt and
// bayonet hit colliders; the HUD's fire and reload buttons drive it.
class MusketToolControl : public Component {
public:
    static MusketToolControl* Instance;

    Ref<Animator> MusketAnimator;              // "Speed", "ReloadSpeed"; "Aiming", "Reload", "Hipfire", "Melee", "Bayonet"
    Ref<Animator> RamRodAnimator;              // "ReloadSpeed"; "Reload"
    Ref<MusketProjectile> RefMusketProjectile; // the bullet fired last
    ObjectRef MusketSmokeParticles, MusketSmokeLingerParticles, MusketFireParticles;
    bool ReadyToFire = false;                  // the weapon in hand may fire
    bool MusketReadyToFire = false;            // tool 4 loaded
    bool SniperReadyToFire = false;            // tool 7 loaded
    bool RepeaterReadyToFire = false;          // tool 8 loaded
    int AmmoInMagazineSMG = 0, AmmoInMagazineMG = 0, AmmoInMagazinePPSH41 = 0, AmmoInMagazineMG42 = 0;
    int MagazineCapacitySMG = 32;
    int MagazineCapacityMG = 47;
    int MagazineCapacityPPSH41 = 71;
    int MagazineCapacityMG42 = 250;
    ObjectRef MusketMeleeAttackCol;            // rifle butt
    ObjectRef MusketBayonetAttackCol;          // a capsule, wider while mounted
    ObjectRef RamRod;
    int RepeaterAmmunition = 0;                // shown by RepeaterUI
    float ReloadTime = 0.f;                    // seconds, of the reload in progress

    void OnCreate() override;
    void OnStart() override;
    void OnFrame() override;
    void OnDestroy() override;

    void FireMusket();
    void RifleReload();                        // the bolt: 1 to 1.1 s, whatever the skill
    void MusketReload();                       // the muzzle-loading reload: 6 to 8 s less 0.02 s per Reload point
    void MusketReloadTimer();                  // loads the type of the tool in hand when it runs
    void RifleChange();
    void MusketMeleeAttack();
    void MusketBayonetAttack();
    void MusketMeleeAttackColDisable();
    void MusketBayonetAttackColDisable();
    void BoltSound();
    void InvokeMusketSmokeParticlesOff();
    void InvokeMusketFireParticlesOff();
    void InvokeMusketSmokeLingerParticlesOff();

    static void Describe(TypeInfo<MusketToolControl>& t);
};
