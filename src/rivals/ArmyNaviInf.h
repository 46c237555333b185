#pragma once
#include <vector>

#include "platform/Component.h"
#include "platform/MathTypes.h"

class SoldierMotor;

// An infantry army group: one object standing for a body of foot soldiers of one faction. A group
// of the home nation keeps the real soldiers it was given and joins the nation's list of groups as
// it starts. Its march, its battles and the end of an emptied group are not built yet.
class ArmyNaviInf : public Component {
public:
    int Faction = 2;
    float ActivationRange = 0.f;                       // metres from the player
    bool ForcesSpawned = false;                        // its soldiers are real scene objects
    std::vector<Ref<SoldierMotor>> SoldiersInArmyGroup;
    std::vector<Ref<SoldierMotor>> SoldiersInArmyGroupSpawned;   // those of them brought to life
    Vector3 PlayerSetArmyGroupTarget{0.f};             // where the player sent it
    bool PlayerArmyGroupTargetSet = false;

    void OnStart() override;
    void OnDestroy() override;

    static void Describe(TypeInfo<ArmyNaviInf>& t);
};
