#pragma once
#include "platform/Component.h"

// The oil ministry: the oil wage level, the oil workers it hires from the unemployed and lets go,
// what the oil network reports to it (the oil produced, the pipeline laid), and every 360 s the
// sale abroad of the whole oil store. Its panel is the government subsystem's.
class MinistryOfOilManager : public Component {
public:
    static MinistryOfOilManager* Instance;

    int Wages = 0;                             // speeds drilling by (Wages + 10) × 0.1
    int OilWorkersHired = 0;                   // on the payroll
    int OilWorkersDeployed = 0;                // present as people
    float ProducedLifetimeTotal = 0.f;         // every counted well's output adds here
    float PipelineLengthTotal = 0.f;           // metres; pumping stations add their distance to the refinery

    void OnCreate() override;
    void OnStart() override;
    void OnDestroy() override;

    // Hires when the jobless beyond 5 % of the people cover the request; otherwise lets 10 go
    // when at least 10 are hired.
    void HireOilWorkers(int workers);
    void FireOilWorkers(int workers);
    // Sells a store above 100 whole, at the world price and the currency rate.
    void OilExport();

    Routine OilExportTimer();                  // every 360 s

    static void Describe(TypeInfo<MinistryOfOilManager>& t);
};
