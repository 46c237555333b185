#pragma once
#include <vector>

#include "platform/Component.h"

// The oases of the map, which the scene data lists; irrigation farms draw water from one nearby.
class OasisManager : public Component {
public:
    static OasisManager* Instance;

    std::vector<ObjectRef> Oasis;

    void OnCreate() override;
    void OnDestroy() override;

    static void Describe(TypeInfo<OasisManager>& t);
};
