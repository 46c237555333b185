#include "air/ScudControl.h"

#include "platform/Describe.h"

void ScudControl::Describe(TypeInfo<ScudControl>& t) {
    t.Field("TargetCoordinates", &ScudControl::TargetCoordinates)
        .Field("TargetCoordinatesSet", &ScudControl::TargetCoordinatesSet);
}

REGISTER_COMPONENT(ScudControl);
