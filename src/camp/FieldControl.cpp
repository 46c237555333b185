#include "camp/FieldControl.h"

#include "platform/Describe.h"

void FieldControl::Describe(TypeInfo<FieldControl>& t) {
    t.Field("FieldIdNr", &FieldControl::FieldIdNr).Field("FieldType", &FieldControl::FieldType);
}

REGISTER_COMPONENT(FieldControl);
