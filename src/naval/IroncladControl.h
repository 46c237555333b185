#pragma once
#include <string>
#include <vector>

#include "platform/Component.h"
#include "platform/MathTypes.h"

class BoxCollider;
class Camera;
class CannonControl;
class CapsuleCollider;
class Gun42PounderControl;
class IroncladAI;
class IroncladCrew;
class IroncladMotor;
class MeshCollider;
class MortarControl;
class ParticleSystem;
class Rigidbody;
class RotatorGeneric;
class TextMesh;

// One warship's state: kind, side, hit points, supplies, batteries, crew lists, the player's relation
// to it (near, aboard, at the helm), towing links, and its end (destruction, sinking, wreckage). Its
// one-second timer drives the player checks; the hull's physics mode and the crew's mode are switched
// here for boarding, helm and tow. Moving the ship is IroncladMotor's; damage comes only from callers
// that lower HP and then call UpdateHP.
class IroncladControl : public Component {
public:
    Ref<IroncladMotor> FromIroncladMotor;
    Ref<IroncladAI> RefIroncladAI;
    Ref<IroncladCrew> RefIroncladCrew;             // replaced at start by the one on this object
    std::string ShipName, ShipTypeName;
    int ShipType = 0;                              // 0 never offered, 1 side-2 ironclad or flagship,
                                                   // 2 steamer gunboat, 3 side-1 ironclad, torpedo boat or
                                                   // gunboat, 4 mortar barge, 5 mortar schooner, 6 transport
    float HP = 0.f;
    int Faction = 0;                               // 1 the Finnish side; any other counts as side 2
    bool CoalBarge = false;
    float SteamPressure = 0.f;                     // 60 at start unless a save is being loaded
    bool PlayerNear = false;                       // within 26 m
    bool PlayerOnShip = false;
    bool PlayerNearBridge = false;
    bool PlayerSailing = false;                    // at the helm
    bool PassiveShip = false;                      // never sails on its own
    Ref<Rigidbody> BoatRigidbody;
    Ref<CapsuleCollider> ShipCapsuleCol;           // the hull while dynamic
    Ref<BoxCollider> ShipBoxCol;                   // the hull of a type-4 barge while dynamic
    Ref<MeshCollider> HullMeshCol, HullMeshCol2, HullMeshCol3, HullMeshCol4;   // the deck while kinematic
    ObjectRef BoardShipPosition;
    ObjectRef OperateShipPosition;                 // the helm
    float OperateShipRange = 0.f;
    ObjectRef Rudder1, Rudder2;
    Ref<RotatorGeneric> Propeller1, Propeller2;
    Ref<Camera> RearCamera;
    Ref<Camera> CannonFrontCamera, CannonLeftCamera, CannonRightCamera;
    int ActiveCannonSide = 0;                      // 0 front, 1 left, 2 right
    std::vector<Ref<CannonControl>> CannonsLeft, CannonsRight, CannonsFront;
    std::vector<Ref<Gun42PounderControl>> Gun42PoundersLeft, Gun42PoundersRight, Gun42PoundersFront;
    bool CannonsFrontReady = true, CannonsLeftReady = true, CannonsRightReady = true;
    float ReloadTime = 12.f;
    int MaxCannonShells = 80;
    bool Towed = false;
    ObjectRef IroncladTowing;                      // the ship towing this one
    ObjectRef BargeTowed;                          // the ship this one tows
    std::vector<ObjectRef> Crew;
    std::vector<ObjectRef> CrewBoarded;            // the player's soldiers carried aboard
    int MaxCrewBoarded = 8;
    int Marines = 0;
    ObjectRef Marine;
    bool CrewIsSpawned = false;
    bool SloopOfWar = false, Flatboat = false, TorpedoBoat = false;
    bool TorpedoBoatChargeCoolingDown = false;
    bool GunBoatSmall = false;
    float Coal = 0.f;
    int CannonShells = 0;
    int Mines = 0, MaxMines = 0;
    ObjectRef TorpedoMine;
    Ref<::MortarControl> MortarControl;
    bool Sinking = false;
    bool Destroyed = false;
    ObjectRef Rubble;
    bool HitByPlayer = false;
    ObjectRef DestroyedSmokeParticles, DestroyedExplosionParticles;
    Ref<ParticleSystem> ChimneySmoke1, ChimneySmoke2, WaterParticles;
    Ref<TextMesh> DisplayText;
    ObjectRef OrderMarker;

    void OnStart() override;

    Routine MainTimer();

    void UpdateHP();
    void UpdateDisplayText();
    void ShipDestroyed();
    void ShipStartSinking();
    void SpawnRubble();
    void ShipSunk();
    void ShipSunkDestroy();
    void BoatKinematic();
    void BoatNonKinematic();
    void CrewKinematic();
    void CrewNonKinematic();
    void CrewDisable();
    void CrewActivate();
    void StartNavColSailing();

    // The player aboard.
    void CheckPlayerNear();
    void CheckPlayerNearBridge();
    void PlayerBoardShip();
    void PlayerOperateShip();
    void SetCannonsOperatedByPlayer();
    void AnkerDown();
    void PlayerExitShip();

    // The batteries: the player's broadside, the reloads (the player's after ReloadTime, the AI's
    // after 15 s, the front's after a landing after 60 s), the fire button and the elevation.
    void CannonsFire();
    void CannonsFrontStartReload();
    void CannonsLeftStartReload();
    void CannonsRightStartReload();
    void CannonsFrontStartReloadAI();
    void CannonsLeftStartReloadAI();
    void CannonsRightStartReloadAI();
    void CannonsFrontStartReloadLongAI();
    void CannonsFrontReloaded();
    void CannonsLeftReloaded();
    void CannonsRightReloaded();
    void CannonsFrontReloadedAI();
    void CannonsLeftReloadedAI();
    void CannonsRightReloadedAI();
    void CannonsReloadUpdate();
    void CannonsSetElevation(float ElevationFactor);
    void CannonsFrontSetElevation(float ElevationFactor);
    void CannonsLeftSetElevation(float ElevationFactor);
    void CannonsRightSetElevation(float ElevationFactor);
    // The AI's volley of one side (0 front, 1 port, 2 starboard): every gun takes the projectile
    // and the side's elevation and fires; the side then reloads as the AI does.
    void CannonsVolley(int side, int projectile, float ElevationFactor);

    // At a dock: a towed wreck is salvaged; the dock panel opens and shuts for the ship he sails.
    void NearDockTrue();
    void NearDockFalse();
    void SalvageComplete();

    void MineDropChanceAI();
    // Aground: a side-2 ship with marines lands them near the first side-1 stronghold of sector 6.
    void TerrainCollision();
    void SpawnMarinesChance();
    // Where a mine leaves the ship: astern by 0.6 of the hull capsule's length.
    static Vector3 MineDropPoint(const Object& ship, const CapsuleCollider* capsule);

    // The crew stays in sight, frozen, on these kinds; the others hide theirs.
    bool CrewStaysVisible() const;
    bool HasHelm() const { return ShipType != 4 || Flatboat; }
    // The button back to the deck, on the two kinds that have one.
    void ShowExitToDeckButton();

    static void Describe(TypeInfo<IroncladControl>& t);

private:
    void SailingSkillDraw();
    void LowerKindCounter();
    void HullMode(bool kinematic);
    void FreezeCrew(bool frozen);
};
