#pragma once
#include <vector>

#include "platform/Component.h"

// A warship's crew spawner and the places on deck for the soldiers it carries. Spawning the crew
// and landing the carried soldiers are still to come; boarding and the landing button call them.
class IroncladCrew : public Component {
public:
    std::vector<ObjectRef> SoldierPositions;       // where carried soldiers stand, by boarding order

    void CrewSetup();
    void DisembarkSoldiers();

    static void Describe(TypeInfo<IroncladCrew>& t);
};
