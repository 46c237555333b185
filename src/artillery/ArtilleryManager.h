#pragma once
#include "platform/Component.h"
#include "platform/MathTypes.h"

// The piece the player stands at or mans, and the player's fire-support mark. It takes the player
// on and off the guns, mortars, rocket batteries and machine guns, moves guns by hand, sets the
// fuse while the fire button is held and fires the piece; the HUD's handlers seat the player and
// swap the panels. The off-map barrage is not run here.
class ArtilleryManager : public Component {
public:
    static ArtilleryManager* Instance;

    ObjectRef ActiveCannon;                    // the piece whose near panel is shown
    int CannonType = 0;                        // 0 field or anti-tank gun, 1 heavy gun, 2 mortar, 3 machine gun, 4 rocket battery
    Vector3 PlayerMarkPos{0.f};                // the player's fire-support mark
    bool PlayerMarkPosActive = false;          // the artillery lays on the mark while set
    float CannonFuseTimeSet = 0.4f;            // seconds
    Vector3 PositionToBeBombarded{0.f};
    float BarrageRequestDelay = 10.f;          // seconds from request to barrage

    void OnCreate() override;
    void OnDestroy() override;

    void OperateCannon();
    void ExitCannon();
    // The fire button: its press starts the fuse at 0.4 s, rising 0.1 s every 0.1 s up to 8.0.
    void FireCannonButtonDown();
    Routine FuseSetTimer();
    void FireCannon();
    void MoveCannon();
    void MoveCannonStop();
    void ChangeProjectile();
    void ArtillerySightUseOn();
    void ArtillerySightUseOff();
    void OperateMortar();
    void ExitMortar();
    void FireMortar();
    void MortarReloaded();
    void OperateRocket();
    void ExitRocket();
    void FireRocket();
    void RocketReloaded();
    void OperateGatlingGun();
    void ExitGatlingGun();
    void FireGatlingGun();
    void SoldiersManMortar();
    // Clears the mark 30 to 44 whole seconds from now; a new call puts off a pending clearing.
    void DelayMarkPosNull();
    void MarkPosNull();

    static void Describe(TypeInfo<ArtilleryManager>& t);

private:
    void SetPlayerOperating(bool on);
};
