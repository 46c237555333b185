#pragma once
#include <vector>

#include "platform/Component.h"

class PrisonCellBlockControl;
class PrisonGateControl;
class PrisonGuardTowerControl;
class PrisonWallControl;
class SoldierMotor;

// A prison facility: its cell blocks (block 0 for arrested citizens, block 2 for rebels) and its
// guards. Every 2 s the guards are switched on while the player is within 250 m, topped up from
// the police template into the towers, on the walls, in the yard and at the gate, and switched
// off while he is farther.
class PrisonControl : public Component {
public:
    std::vector<Ref<SoldierMotor>> PrisonGuardsAll;
    std::vector<Ref<PrisonCellBlockControl>> PrisonCellBlocks;
    std::vector<Ref<PrisonGuardTowerControl>> PrisonGuardTowers;
    std::vector<Ref<PrisonWallControl>> Walls;
    Ref<PrisonGateControl> RefPrisonGateControl;
    bool PlayerInArea = false;
    ObjectRef PrisonGuard;                     // placed last
    bool GuardsDisabled = false;

    void OnEnable() override;

    Routine MainTimer();                       // every 2 s
    void CheckPlayerInArea();
    void EnableGuards();
    void DisableGuards();
    // Half the towers (rounded to even) manned once each, then two on the walls, one in the yard
    // and one at the gate, each only while fewer are listed than that step calls for.
    void SpawnSimulatedGuards();
    void SpawnGuardInTower(PrisonGuardTowerControl& tower);
    void SpawnGuardOnWall(const PrisonWallControl& wall);
    void SpawnGuardInYard(const Vector3& position);
    void SpawnGuardOnGate(const PrisonGateControl& gate);

    static void Describe(TypeInfo<PrisonControl>& t);

private:
    SoldierMotor* PlaceGuard(const Vector3& position);
    void SwitchGuards(bool on);
};
