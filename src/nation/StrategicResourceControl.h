#pragma once
#include "platform/Component.h"

// A strategic site guarded by a capture point: a mine, a hydroelectric dam, the canal or a foreign
// refinery. While the home nation holds it, it is on the regime's list of controlled sites, whose
// income the treasury collects. It does nothing at its start.
class StrategicResourceControl : public Component {
public:
    int Faction = 0;                           // 2 once the home nation holds it
    bool IronMine = false, SaltMine = false, GoldMine = false, UraniumMine = false;
    bool HydroElectricDam = false;
    bool SuazCanal = false;
    bool ForeignRefinery = false;              // pays nothing
    float DinarsProduction = 0.f;              // paid at each income step while controlled
    float ResourceProduction = 0.f;            // no rule reads it

    bool Mine() const { return IronMine || SaltMine || GoldMine || UraniumMine; }

    // Onto the regime's list, once; and off it again.
    void ControlledByQuelmira();
    void ControlledByFactionStart();

    static void Describe(TypeInfo<StrategicResourceControl>& t);
};
