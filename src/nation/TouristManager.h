#pragma once
#include "platform/Component.h"

// Tourism's tally of the tourists killed; a dying tourist adds one. Hotels and flights are the
// nation economy's.
class TouristManager : public Component {
public:
    static TouristManager* Instance;

    int TouristKilledTotal = 0;

    void OnCreate() override;
    void OnDestroy() override;

    static void Describe(TypeInfo<TouristManager>& t);
};
