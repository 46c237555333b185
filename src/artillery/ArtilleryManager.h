#pragma once
#include "platform/Component.h"
#include "platform/MathTypes.h"

// The piece the player stands at or mans, and the player's fire-support mark. It takes the player
// on and off the guns, mortars, rocket batteries and machine guns and moves guns by hand; firing,
// shells and the off-map barrage belong to the artillery itself.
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
    void MoveCannon();
    void MoveCannonStop();
    void ChangeProjectile();
    void ArtillerySightUseOn();
    void ArtillerySightUseOff();
    void OperateMortar();
    void ExitMortar();
    void OperateRocket();
    void ExitRocket();
    void OperateGatlingGun();
    void ExitGatlingGun();
    // Clears the mark 30 to 44 whole seconds from now; a new call puts off a pending clearing.
    void DelayMarkPosNull();
    void MarkPosNull();

    static void Describe(TypeInfo<ArtilleryManager>& t);

private:
    void SetPlayerOperating(bool on);
};
