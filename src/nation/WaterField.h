#pragma once
#include "platform/Component.h"

// One hidden water field, the oil field's twin (tag "Waterfield"), with water in place of oil.
class WaterField : public Component {
public:
    int IDnr = 0;                              // index in OilFieldManager.WaterFields
    float Water = 0.f;
    float Depth = 0.f;
    float Pressure = 0.f;                      // 0..1000
    bool Depleted = false;
    bool PrePlaced = false;

    void OnStart() override;

    // The amount read from a save: kept at start instead of drawn.
    void RestoreAmount(float amount) {
        Water = amount;
        amountFromSave = true;
    }

    static void Describe(TypeInfo<WaterField>& t);

private:
    bool amountFromSave = false;
};
