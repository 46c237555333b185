#pragma once
#include "platform/Component.h"

// A trigger at a vehicle's front: any soldier it runs into dies, whatever his side.
class TankFrontCol : public Component {
public:
    void OnTriggerEnter(Collider& other) override;

    static void Describe(TypeInfo<TankFrontCol>& t);
};
