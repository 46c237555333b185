#pragma once
#include "platform/Component.h"
#include "platform/MathTypes.h"
#include "platform/Resources.h"

// The piece the player stands at or mans, the player's fire-support mark and the off-map barrage.
// It takes the player on and off the guns, mortars, rocket batteries and machine guns, moves guns
// by hand, sets the fuse while the fire button is held and fires the piece; the HUD's handlers seat
// the player and swap the panels. A barrage only places its impacts: what an impact does (whistle,
// blast, crater) is its template's.
class ArtilleryManager : public Component {
public:
    static ArtilleryManager* Instance;

    ObjectRef ActiveCannon;                    // the piece whose near panel is shown
    int CannonType = 0;                        // 0 field or anti-tank gun, 1 heavy gun, 2 mortar, 3 machine gun, 4 rocket battery
    Vector3 PlayerMarkPos{0.f};                // the player's fire-support mark
    bool PlayerMarkPosActive = false;          // the artillery lays on the mark while set
    Vector3 MarkPosFIN{0.f}, MarkPosRUS{0.f};  // each side's own last mark
    bool MarkPosActiveFIN = false, MarkPosActiveRUS = false;
    float CannonFuseTimeSet = 0.4f;            // seconds
    // The off-map barrage: impacts on a 100 m square round PositionToBeBombarded.
    TemplateRef ArtilleryShellImpactPrefab;
    ObjectRef ArtilleryShell;                  // the impact spawned last
    Vector3 PositionToBeBombarded{0.f};
    int BarrageRequestDelay = 0;               // whole seconds from the request to the start
    int BarrageDuration = 0;                   // whole seconds the barrage lasts
    float MinFireInterval = 0.f, MaxFireInterval = 0.f;   // seconds between two impacts
    ObjectRef BarrageMarker;                   // shown for 1 s at a request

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
    // Lets the mark lapse 30 to 45 whole seconds from now; a new call puts off a pending lapse.
    void DelayMarkPosNull();
    void MarkPosNull();                        // the point stays for the next mark to overwrite
    // The same lapse, 90 to 120 s, for a stronghold chosen on the map as the barrage target.
    void DelayMarkPosNullBarrage();
    // Each side's officers' mark lapses 20 to 30 whole seconds after its last call.
    void DelayMarkPosNullFIN();
    void MarkPosNullFIN();
    void DelayMarkPosNullRUS();
    void MarkPosNullRUS();

    // The barrage 125 m ahead of the player; a new request replaces a pending start and stop.
    void RequestBarrage();
    void BarrageMarkerOff();
    void StartBarrage();
    void StopBarrage();                        // ends every running barrage loop
    Routine MainTimer();
    void AreaBombardement();
    void ShellImpact(Vector3 position);        // spawns one impact 10 to 15 m under the ground there

    static void Describe(TypeInfo<ArtilleryManager>& t);

private:
    void SetPlayerOperating(bool on);
};
