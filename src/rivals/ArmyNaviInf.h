#pragma once
#include <vector>

#include "platform/Component.h"
#include "platform/MathTypes.h"

class SoldierMotor;

// An infantry army group: one object standing for a body of foot soldiers of one faction. A group
// of the home nation is the bookkeeping of real soldiers raised together: it joins the nation's list
// as it starts, follows its first soldier while the player is near and ends once its soldiers are
// gone. The rival powers' groups (their march, sieges and soldiers near the player) are not built.
class ArmyNaviInf : public Component {
public:
    int Faction = 2;
    float ActivationRange = 400.f;                     // metres from the player; 125 for a home group
    float PlayerDistSqr = 0.f;                         // refreshed every second
    bool ForcesSpawned = false;                        // its soldiers are real scene objects
    std::vector<Ref<SoldierMotor>> SoldiersInArmyGroup;
    std::vector<Ref<SoldierMotor>> SoldiersInArmyGroupSpawned;   // those of them in the world
    std::vector<Ref<SoldierMotor>> SoldiersInArmyGroupDisabled;  // those taken out of it
    Vector3 PlayerSetArmyGroupTarget{0.f};             // where the player sent it
    bool PlayerArmyGroupTargetSet = false;

    void OnEnable() override;
    void OnStart() override;
    void OnDestroy() override;

    Routine MainTimer();                               // every second: the player's distance, the home group's books
    void CheckPlayerDistance();
    // Drops the soldiers gone from the scene; a home group left without any ends.
    void CheckSoldiersInArmyGroup();
    void MoveQuelmiranArmyGroupToSoldiers();           // the group stands where its first soldier does
    // Its soldiers in the world go with it, and it leaves its faction's list.
    void SelfDestruct();

    static void Describe(TypeInfo<ArmyNaviInf>& t);
};
