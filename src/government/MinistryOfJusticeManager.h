#pragma once
#include "platform/Component.h"

// The justice ministry's settings that reach the people.
class MinistryOfJusticeManager : public Component {
public:
    static MinistryOfJusticeManager* Instance;

    bool Curfew = false;                       // night-active civilians rarely wake

    void OnCreate() override;
    void OnDestroy() override;

    static void Describe(TypeInfo<MinistryOfJusticeManager>& t);
};
