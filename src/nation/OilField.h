#pragma once
#include "platform/Component.h"

// One hidden oil field: a flat footprint at its depth (the object's scale is width, 0, length),
// found by a drill bit passing through its trigger (tag "Oilfield"). The field manager makes,
// saves and restores it; wells pump it dry.
class OilField : public Component {
public:
    int IDnr = 0;                              // index in OilFieldManager.OilFields
    float Oil = 0.f;                           // barrels left
    float Depth = 0.f;                         // the field's y: negative, metres below the datum
    float Pressure = 0.f;                      // 0..1000
    bool Depleted = false;
    bool PrePlaced = false;                    // authored: keeps its amount, depth and pressure

    void OnStart() override;

    // The amount read from a save: kept at start instead of drawn.
    void RestoreAmount(float amount) {
        Oil = amount;
        amountFromSave = true;
    }

    static void Describe(TypeInfo<OilField>& t);

private:
    bool amountFromSave = false;
};
