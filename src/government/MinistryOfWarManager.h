#pragma once
#include "platform/Component.h"

// The war ministry's settings that reach the people.
class MinistryOfWarManager : public Component {
public:
    static MinistryOfWarManager* Instance;

    int NationalMilitia = 0;                   // each level gives a civilian man 2.5 % to join the militia

    void OnCreate() override;
    void OnDestroy() override;

    static void Describe(TypeInfo<MinistryOfWarManager>& t);
};
