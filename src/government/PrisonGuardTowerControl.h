#pragma once
#include <vector>

#include "platform/Component.h"

class SoldierMotor;

// A guard tower of the prison: the spot its guard is placed on and the guard placed there. A tower
// that once had a guard keeps him listed, dead or gone, and is never manned again.
class PrisonGuardTowerControl : public Component {
public:
    std::vector<Ref<SoldierMotor>> PrisonGuardsInTower;
    ObjectRef PrisonGuardSpawnPos;

    static void Describe(TypeInfo<PrisonGuardTowerControl>& t);
};
