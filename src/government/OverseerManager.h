#pragma once
#include "platform/Component.h"

// How hard the labourers are driven.
class OverseerManager : public Component {
public:
    static OverseerManager* Instance;

    int CoercionLevel = 0;                     // 0, 1 or 2

    void OnCreate() override;
    void OnDestroy() override;

    static void Describe(TypeInfo<OverseerManager>& t);
};
