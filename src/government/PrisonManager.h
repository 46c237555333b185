#pragma once
#include <vector>

#include "platform/Component.h"

class SoldierMotor;

// The national prison as far as the nation layer fills it: rebels who surrendered go straight into
// its rebel block. Arrests, jail time and releases are the police's.
class PrisonManager : public Component {
public:
    static PrisonManager* Instance;

    ObjectRef RebelBlock;                      // where surrendered rebels are put
    std::vector<Ref<SoldierMotor>> RebelsInPrison;

    void OnCreate() override;
    void OnDestroy() override;

    // That many rebels of the rebels' machine-gunner template, held in the rebel block.
    void SpawnRebelsDirectlyToPrison(int numberofrebels);

    static void Describe(TypeInfo<PrisonManager>& t);
};
