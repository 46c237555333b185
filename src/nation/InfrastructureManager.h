#pragma once
#include "platform/Component.h"

class Infrastructure;

// Which installation's panel is open.
class InfrastructureManager : public Component {
public:
    static InfrastructureManager* Instance;

    Ref<Infrastructure> ActiveInfrastructure;  // none: no panel open

    void OnCreate() override;
    void OnDestroy() override;

    static void Describe(TypeInfo<InfrastructureManager>& t);
};
