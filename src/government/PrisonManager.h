#pragma once
#include <vector>

#include "platform/Component.h"

class PrisonControl;
class SoldierMotor;

// The national prison as far as the nation layer fills it: rebels who surrendered go straight into
// its rebel block, arrested citizens into the first cell block of the active prison and out again
// at their home's door. Arrests and jail time are the police's and the citizen's.
class PrisonManager : public Component {
public:
    static PrisonManager* Instance;

    ObjectRef RebelBlock;                      // where surrendered rebels are put
    std::vector<Ref<SoldierMotor>> RebelsInPrison;
    Ref<PrisonControl> ActivePrisonControl;    // the prison that takes citizens in
    int PrisonerCountTotal = 0;

    void OnCreate() override;
    void OnDestroy() override;

    // That many rebels of the rebels' machine-gunner template, held in the rebel block.
    void SpawnRebelsDirectlyToPrison(int numberofrebels);
    // Into the next cell of block 0 and marked InPrison; nobody already in prison, and nobody
    // while the block is full (he stays where he was).
    void SendArrestedCivilianToPrison(SoldierMotor* civilian);
    // Out at his home's door and off the block; one without a home stays in his cell.
    void ReleaseCivilianFromPrison(SoldierMotor* civilian);

    static void Describe(TypeInfo<PrisonManager>& t);
};
