#pragma once
#include "platform/Component.h"
#include "platform/Resources.h"

class GatlingGunAI;
class RotatorGeneric;

// A machine gun (kind 3 of the artillery manager) on a towed carriage, on skis, on a vehicle or in
// a vehicle's turret. Each frame the first that applies: the player lays it with the left stick
// (the barrel swings 15 degrees either side, past that the carriage turns), or he moves it 2 m
// ahead of him, or its gunner's brain pulses the sensor and turns the barrel on the target.
// OpenFire starts four bullets a second until HoldFire; the gun never runs dry.
class GatlingGunControl : public Component {
public:
    Ref<GatlingGunAI> RefGatlingGunAI;         // also holds the gun's audio source
    bool PlayerOperating = false;
    bool PlayerMoving = false;                 // set by the HUD's move button, cleared by its place button
    bool PlayerReloaded = false;
    int Ammunition = 60;
    ObjectRef BarrelObject;                    // bullets leave from it; the player's seat hangs on it
    ObjectRef BarrelHorizAimObject;            // the traversing part carrying the barrel, centred at 180
    bool SkiType = false;                      // on skis: the carriage turns twice as fast, no wheels
    bool BasicType = false;
    int Faction = 1;                           // 1 Finnish side, 2 Soviet side; picks the bullet's layer
    int Opmode = 0;
    bool Destroyed = false;
    TemplateRef ProjectilePrefab;              // the bullet
    ObjectRef Projectile;                      // the bullet fired last
    ObjectRef SmokeParticles, FireParticles;   // muzzle smoke and flash, shown while firing
    Ref<RotatorGeneric> RefRotatorGenericBarrels, RefRotatorGenericHandle;
    Ref<RotatorGeneric> RefRotatorGenericWheelL, RefRotatorGenericWheelR;
    ObjectRef Hammer;                          // the firing lever
    ObjectRef CrewPosArtillerist, CrewPosGunner;
    ObjectRef CrewArtillerist, CrewGunner;
    int FrameCounter = 0;                      // frames since the gunner's last sensor pulse
    bool MountedOnVehicle = false;             // fixed on the AI's vehicle
    bool MountedOnTurretInVehicle = false;
    bool RearGunInTurret = false;
    ObjectRef Turret;

    void OnFrame() override;

    void OpenFire();
    void HoldFire();
    Routine FireTimer();
    void FireGatlingGunProjectile();
    void Recoil();
    void GunHorizontalUpdate();
    void BarrelHorizontalUpdate();
    void BarrelVerticalUpdate();
    void SetColliderOff();

    static void Describe(TypeInfo<GatlingGunControl>& t);

private:
    void Lay();
    void Push();
    void Pulse();
    bool PlayerDrivesTheVehicle() const;
    void LookAtTarget();
};
