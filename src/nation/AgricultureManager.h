#pragma once
#include <vector>

#include "platform/Component.h"

class FarmFieldControl;
class PivotIrrigationControl;

// The farming economy's stores and totals: the wheat store that feeds the people (the treasury takes
// their food from it and adds imported wheat), the production figures the agriculture panel shows,
// the centre-pivot farms, orchards and planted fields. Growing and harvesting are the farms' own.
class AgricultureManager : public Component {
public:
    static AgricultureManager* Instance;

    float WheatStoredTotal = 0.f;
    float CurrentProduction = 0.f, ExportedTotal = 0.f, ProducedTotal = 0.f;
    float OlivesTotal = 0.f, DatesTotal = 0.f, BananasTotal = 0.f, ChickPeasTotal = 0.f, MintTotal = 0.f;
    std::vector<Ref<PivotIrrigationControl>> PivotIrrigationFarms;
    std::vector<ObjectRef> OrchardFarms;
    std::vector<Ref<FarmFieldControl>> FarmFields;   // each planted field joins as it starts

    void OnCreate() override;
    void OnDestroy() override;

    static void Describe(TypeInfo<AgricultureManager>& t);
};
