#pragma once
#include "platform/Component.h"

// The vehicles' screen singleton: it holds nothing yet and only publishes itself.
class VehicleUI : public Component {
public:
    static VehicleUI* Instance;

    void OnCreate() override;
    void OnDestroy() override;

    static void Describe(TypeInfo<VehicleUI>& t);
};
