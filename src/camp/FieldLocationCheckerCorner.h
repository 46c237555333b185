#pragma once
#include "platform/Component.h"

class FieldLocationChecker;

// One corner of the field placement check: set while a field or a building enters it, cleared as
// soon as one leaves, whatever else it still touches.
class FieldLocationCheckerCorner : public Component {
public:
    int CornerNr = 1;                          // 1 to 4
    Ref<FieldLocationChecker> FromFieldLocationChecker;

    void OnTriggerEnter(Collider& other) override;
    void OnTriggerExit(Collider& other) override;

    static void Describe(TypeInfo<FieldLocationCheckerCorner>& t);

private:
    void Mark(Collider& other, bool touching);
};
