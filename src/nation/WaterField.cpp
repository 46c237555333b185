/*
 * Hands a field's water, depth and pressure to the economy helper at start, along with three fixed
 * amounts and the field's height.
 */
#include "nation/WaterField.h"

#include "nation/EconomyHelpers.h"
#include "platform/Describe.h"

void WaterField::OnStart() {
    // A field marked PrePlaced keeps the values it already holds.
    if (PrePlaced) return;
    economy::StartField({10000, 100000, 1000000}, amountFromSave, GetTransform().Position().y, Water, Depth, Pressure);
}

void WaterField::Describe(TypeInfo<WaterField>& t) {
    t.Field("IDnr", &WaterField::IDnr).Field("Water", &WaterField::Water).Field("Depth", &WaterField::Depth)
        .Field("Pressure", &WaterField::Pressure).Field("Depleted", &WaterField::Depleted)
        .Field("PrePlaced", &WaterField::PrePlaced);
}

REGISTER_COMPONENT(WaterField);
