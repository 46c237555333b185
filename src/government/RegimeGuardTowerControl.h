#pragma once
#include "platform/Component.h"

// A guard tower of the home nation, manned by one machine gunner on its platform. He can neither
// walk nor turn; in all else he is an ordinary home soldier, riding as on a truck.
class RegimeGuardTowerControl : public Component {
public:
    bool MannedFromStart = false;
    int Sector = 0;                            // handed to the gunner
    ObjectRef Soldier;                         // the gunner, once made

    void OnStart() override;

    void SpawnSoldierInTower();

    static void Describe(TypeInfo<RegimeGuardTowerControl>& t);
};
