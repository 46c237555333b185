#pragma once
#include "platform/Component.h"

class PrisonCellBlockControl;
class PrisonControl;
class SoldierMotor;

// The nation's prison books: arrested citizens go into block 0 of the active prison and out again
// at their home's door, rebels of a taken town into block 2, and the count of those held. Arrests
// and jail time are the police's and the citizen's.
class PrisonManager : public Component {
public:
    static PrisonManager* Instance;

    Ref<PrisonControl> ActivePrisonControl;    // the prison that takes prisoners in
    int PrisonerCountTotal = 0;                // +1 per prisoner taken in, −1 per citizen released
    ObjectRef RebelSentToPrison;               // made last by SpawnRebelsDirectlyToPrison

    void OnCreate() override;
    void OnDestroy() override;

    // Into the next cell of block 0 and marked InPrison; nobody already in prison, and nobody
    // while the block is full or lacks the spot (he stays where he was, uncounted).
    void SendArrestedCivilianToPrison(SoldierMotor* civilian);
    // The same into block 2.
    void SendArrestedRebelToPrison(SoldierMotor* rebel);
    // Out at his home's door and off block 0; one without a home stays in his cell.
    void ReleaseCivilianFromPrison(SoldierMotor* civilian);
    // That many of the rebels' machine gunners made at the manager and taken into block 2; one the
    // block cannot take stays free where he was made.
    void SpawnRebelsDirectlyToPrison(int numberofrebels);
    void OpenAllCellDoors();
    void CloseAllCellDoors();
    void PrisonerCount();

    static void Describe(TypeInfo<PrisonManager>& t);

private:
    PrisonCellBlockControl* Block(std::size_t index) const;
    void TakeIn(SoldierMotor* prisoner, PrisonCellBlockControl* block);
    void SetCellDoors(const Vector3& euler);
};
