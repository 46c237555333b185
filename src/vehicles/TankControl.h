#pragma once
#include <string>
#include <vector>

#include "platform/Component.h"
#include "platform/MathTypes.h"
#include "platform/Resources.h"

class AudioSource;
class Bm13Control;
class SoldierMotor;
class TankAI;
class TankMotor;

// The generic ground vehicle's state: its kind and flags (from the template, never changed), hit
// points, fuel, crew, riders and passengers, its offer to the player standing next to it, its
// destruction and the removal of its wreck, and the operations of its weapons (gun, machine gun,
// flame thrower, rocket pod, the rack's salvo). Driving is TankMotor's, decisions TankAI's, the
// player's seat TankManager's; shells and blasts lower HP and call HpUpdate.
class TankControl : public Component {
public:
    bool Passive = false;              // unmanned: no motor, no AI, its wreck stays; either side may take it
    int Type = 0;                      // 1, 2 tracked; 3 wheeled military; 4 propeller sledge; 5 car or pickup
    int SubType = 0;                   // 7: a crew of riflemen from the start
    float TimeSpawned = 0.f;           // game seconds at start
    int Region = 0;                    // map region 0, 1 or 2
    std::string VehicleName, VehicleType, VehicleWeapon;
    bool FlameTank = false, T28 = false, BM13RocketArtillery = false;
    int SoldiersSimulated = 0;         // carried inside as a number only
    std::vector<Ref<SoldierMotor>> SoldiersPassiveInside;
    std::vector<Ref<SoldierMotor>> SoldiersSpawned;
    int MaxSoldiersPassiveInside = 8;
    bool PickupZU23 = false, PickupS5UB16 = false, Police = false, LightVehicle = false, Tank = false, BMP1 = false,
         Ural375Truck = false, Artillery = false, ScudMissileLauncher = false, OilTankerTruck = false,
         InConvoy = false, TouristVehicle = false, RespawnBase = false, MG_Soldier = false;
    bool PlayerNear = false;
    Ref<TankAI> RefTankAI;
    Ref<TankMotor> RefTankMotor;
    Ref<Bm13Control> RefBm13Control;
    ObjectRef RearCamera;              // the driving camera behind the vehicle
    bool Destroyed = false;
    float HP = 100.f;                  // never below 0 after HpUpdate
    float DmgByplayer = 0.f;           // 50 or more makes the destruction his kill
    float FuelOil = 100.f;             // 0..100
    bool OutOfFuelMsgDisplayed = false;
    int Crew = 0;                      // who can bail out, 0..4
    int MaxSoldiers = 0;               // rider seats offered to followers
    std::vector<Vector3> SoldierPositions;   // local seats; 0 to 2 serve the crews
    std::vector<ObjectRef> Soldiers;   // riders on the seats

    // weapons
    int ProjectileType = 1;            // 1 solid shot, 2 explosive shell; others fly unpushed
    bool ReadyToFire = true;
    TemplateRef ShellProjectile, MGProjectile;
    ObjectRef Projectile;
    TemplateRef S5RocketPrefab;
    ObjectRef S5Rocket, S5RocketPos;
    float S5U16CooldownTime = 15.f;    // seconds between two AI salvos
    bool S5U16RocketCoolingDown = false;
    float CannonReloadTime = 3.f;
    ObjectRef CannonParticles;         // muzzle flash, or the flame
    ObjectRef DestroyedParticles, DestroyedBlastParticles, DestroyedFireParticles;
    bool MachineGunFiring = false;
    float rocketfiretime = 0.f;
    bool FlameThrowerFiring = false;
    float FlameFuel = 360.f;           // seconds of flame
    TemplateRef FlamesOnGroundPrefab;
    ObjectRef FlamesOnGround;

    Ref<AudioSource> TankEngineSource, TankCannonSource;
    float CarEnginePitchFactor = 0.f;  // 0 counts as 1
    ClipRef CarHorn;
    int CarHornType = 0;

    void OnEnable() override;
    void OnStart() override;

    Routine MainTimer();

    void HpUpdate();
    void TankDetroyed();
    void Destruct();
    void CheckPlayerNear();
    void RefuelAttemptSet();
    void RefuelAttempt();
    void SetRegion();
    bool DrivenByPlayer() const;

    // weapons (TankControl.Weapons.cpp)
    void FireShot();
    void CannonReadyToFire();
    void CannonParticlesOff();
    void FireMG();
    void MachineGunButtonDownClick();
    void MachineGunButtonUpClick();
    Routine MGTimer();
    void MachineGunParticlesOFF();
    void FireFlameThrower();
    void FlameThrowerOff();
    Routine FlameColTimer();
    void FlameDmgColOn();
    void FlameDmgColOff();
    void SpawnFlamesOnGround();
    void BM13RocketsFire();
    void Bm13RocketLaunch();
    void BM13FireEnded();
    void PickupS5U16RocketsFire();
    void FireS5U16Rocket();
    void S5RocketsStartCooldown();
    void S5RocketsReady();

    static void Describe(TypeInfo<TankControl>& t);

private:
    bool AGunnerSits() const;
};
