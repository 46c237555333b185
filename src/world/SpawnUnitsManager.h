#pragma once
#include <vector>

#include "platform/Component.h"

// While the scene switches it on, drops a group of one to three riflemen of either side ahead of
// the player every period, 25 m up, so the fighting near him never runs dry.
class SpawnUnitsManager : public Component {
public:
    static SpawnUnitsManager* Instance;

    std::vector<ObjectRef> SpawnedUnits;       // every soldier made, never shortened
    float SpawnFrequency = 1.f;                // chance a period brings a group
    float SpawnTime = 30.f;                    // seconds a period
    ObjectRef Soldier;                         // the one made last
    bool SpawnOn = false;

    void OnCreate() override;
    void OnStart() override;
    void OnDestroy() override;

    Routine MainTimer();
    void SpawnInfantry();

    static void Describe(TypeInfo<SpawnUnitsManager>& t);
};
