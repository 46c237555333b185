/*
 * Hands a field's height and restored-amount flag to the shared start-up helper together with its
 * amount, depth and pressure; an authored field skips this.
 */
#include "nation/OilField.h"

#include "nation/EconomyHelpers.h"
#include "platform/Describe.h"

void OilField::OnStart() {
    if (PrePlaced) return;
    // RestoreAmount has to run before this, because the flag is read here.
    economy::StartField({5000, 40000, 100000}, amountFromSave, GetTransform().Position().y, Oil, Depth, Pressure);
}

void OilField::Describe(TypeInfo<OilField>& t) {
    t.Field("IDnr", &OilField::IDnr).Field("Oil", &OilField::Oil).Field("Depth", &OilField::Depth)
        .Field("Pressure", &OilField::Pressure).Field("Depleted", &OilField::Depleted).Field("PrePlaced", &OilField::PrePlaced);
}

REGISTER_COMPONENT(OilField);
