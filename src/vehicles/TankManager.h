#pragma once
#include <vector>

#include "platform/Component.h"
#include "platform/MathTypes.h"
#include "platform/Resources.h"

// The player's relation to the ground vehicles: the one he stands at or drives (ActiveTank), the
// seat he takes in it and the way out, the vehicles of his side near him or following him and the
// five vehicle commands he gives them, and each side's respawn of tanks every 60 s. The vehicle's
// own offer, driving and AI are TankControl's, TankMotor's and TankAI's; the panels are TankUI's.
class TankManager : public Component {
public:
    static TankManager* Instance;

    ObjectRef ActiveTank;                      // the vehicle the player stands at or drives
    int StartCountT26TanksFIN = 0, StartCountT26TanksRUS = 0;
    std::vector<ObjectRef> T26TanksFIN, T26TanksRUS;   // each side's vehicles of types 1 to 5 in play
    ObjectRef TankFIN, TankRUS;                // the vehicle each side spawned last
    TemplateRef T26TankPrefabFIN, T26TankPrefabRUS;
    std::vector<Vector3> T26TankSpawnPositionsFIN, T26TankSpawnPositionsRUS;   // consumed from the front
    std::vector<Vector3> T26TankSpawnRotationsFIN, T26TankSpawnRotationsRUS;
    std::vector<int> TankSpawnTypesFIN, TankSpawnTypesRUS;                     // consumed with the positions
    std::vector<int> TankSpawnSubTypesFIN, TankSpawnSubTypesRUS;               // the first entry is read, never consumed
    std::vector<ObjectRef> TanksNear;          // vehicles of his side inside his command sensor while he drives
    std::vector<ObjectRef> TanksFollowing;     // vehicles that obey his vehicle commands
    std::vector<TemplateRef> VehicleFrepabsFIN, VehicleFrepabsRUS;   // by respawn type
    std::vector<TemplateRef> TankFrepabsFIN, TankFrepabsRUS;         // by respawn sub-type

    void OnCreate() override;
    void OnStart() override;
    void OnDestroy() override;

    void EnterTank();
    void ExitTank();
    void TanksNearFollowCommand();
    void TanksStayCommand();
    void TanksStandGroundCommand();
    void TanksChargeCommand();
    void TanksFormLineCommand();
    void RegisterTanks();
    void SpawnT26TankFinnish();
    void SpawnT26TankRussian();
    Routine MainTimer();

    // A vehicle of a side joins that side's respawn list once; a destroyed one leaves it.
    void RegisterVehicle(Object& vehicle, int faction);
    void UnregisterVehicle(const Object& vehicle);

    static void Describe(TypeInfo<TankManager>& t);

private:
    void Spawn(int side);
};
