#pragma once
#include <vector>

#include "platform/Component.h"

class FieldControl;

// A plantation field's sensor: the labourers ("Slave") standing in it. It counts those present, so
// one destroyed or switched off inside stops counting although no exit came.
class FieldDetect : public Component {
public:
    Ref<FieldControl> FromFieldControl;

    int LabourersPresent();

    void OnTriggerEnter(Collider& other) override;
    void OnTriggerExit(Collider& other) override;

    static void Describe(TypeInfo<FieldDetect>& t);

private:
    std::vector<ObjectRef> inside;
    void Recount();
};
