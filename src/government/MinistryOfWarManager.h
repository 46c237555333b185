#pragma once
#include "platform/Component.h"

// The war ministry's settings that reach the people, and the home nation's tanks that a resumed
// campaign puts back: as many per region as the regime counts there, each at its region's saved
// place. Drafting and the recruits' distribution are the government subsystem's.
class MinistryOfWarManager : public Component {
public:
    static MinistryOfWarManager* Instance;

    int NationalMilitia = 0;                   // each level gives a civilian man 2.5 % to join the militia
    int ArmyDraft = 0;                         // each level drafts 2.5 % of the people

    void OnCreate() override;
    void OnDestroy() override;

    void LoadTanks();
    // Adds the value (the panel keeps the range) and recounts the drafted soldiers.
    void ArmyDraftChange(int value);

    static void Describe(TypeInfo<MinistryOfWarManager>& t);
};
