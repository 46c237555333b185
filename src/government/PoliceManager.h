#pragma once
#include <vector>

#include "platform/Component.h"

// The police officers and the arrested citizens. Police calls are the government subsystem's.
class PoliceManager : public Component {
public:
    static PoliceManager* Instance;

    std::vector<ObjectRef> PoliceOfficers;     // police bodies
    int PoliceOfficersDeployed = 0;
    std::vector<ObjectRef> ArrestedCitizens;

    void OnCreate() override;
    void OnDestroy() override;

    static void Describe(TypeInfo<PoliceManager>& t);
};
