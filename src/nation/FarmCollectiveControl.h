#pragma once
#include <vector>

#include "platform/Component.h"

class FarmFieldControl;
class PivotIrrigationControl;

// A farm collective: it keeps lists of the pivot farms and crop fields within 300 m, recounted as
// the player comes and while he is about, and shows their numbers on its panel. A farm once listed
// stays listed.
class FarmCollectiveControl : public Component {
public:
    bool PlayerNear = false;                   // within 16 m at the last check
    int UpdateTimer = 0;                       // seconds since the last recount, in steps of 4
    std::vector<Ref<PivotIrrigationControl>> IrrigtatedFieldsNear;
    std::vector<Ref<FarmFieldControl>> WheatFieldsNear, ChickpeaFieldsNear, MintFieldsNear;

    void OnStart() override;

    void CheckPlayerNear();
    void CountFieldsNear(float range);
    void UpdateFarmCollective();
    void ProductionBonus();

    Routine MainTimer();

    static void Describe(TypeInfo<FarmCollectiveControl>& t);
};
