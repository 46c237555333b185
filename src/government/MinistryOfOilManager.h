#pragma once
#include "platform/Component.h"

// The oil ministry, as far as the oil network reports to it: the oil produced and the pipeline
// laid. Wages, workers and the export are the government subsystem's.
class MinistryOfOilManager : public Component {
public:
    static MinistryOfOilManager* Instance;

    float ProducedLifetimeTotal = 0.f;         // every counted well's output adds here
    float PipelineLengthTotal = 0.f;           // metres; pumping stations add their distance to the refinery

    void OnCreate() override;
    void OnDestroy() override;

    static void Describe(TypeInfo<MinistryOfOilManager>& t);
};
