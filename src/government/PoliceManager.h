#pragma once
#include <vector>

#include "platform/Component.h"

class SoldierMotor;

// The nation's police roll, the citizens under arrest and the police call from the passport
// check. Officers put themselves on and off the roll; the stations keep their own quotas.
class PoliceManager : public Component {
public:
    static PoliceManager* Instance;

    std::vector<ObjectRef> PoliceOfficers;     // every living police body
    int PoliceOfficersDeployed = 0;            // +1 at an officer's start, −1 at his death
    std::vector<Ref<SoldierMotor>> PoliceOfficersInPlayerArea;   // who answered the latest call
    std::vector<ObjectRef> ArrestedCitizens;

    void OnCreate() override;
    void OnDestroy() override;

    // Every free officer within about 86.6 m of the player goes after the citizen at the passport
    // check, to where he stands now; one off screen, far or called on a shopkeeper first comes up
    // behind the player. Half the calls make the citizen flee, answered or not. Nobody at the
    // check (or he is gone): nothing.
    void CallPoliceOnCitizen();

    static void Describe(TypeInfo<PoliceManager>& t);
};
