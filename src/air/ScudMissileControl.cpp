/*
 * Registers the missile's target and warhead as named fields; no flight logic runs here.
 */
#include "air/ScudMissileControl.h"

#include "platform/Describe.h"

void ScudMissileControl::Describe(TypeInfo<ScudMissileControl>& t) {
    t.Field("TargetCoordinates", &ScudMissileControl::TargetCoordinates)
        .Field("WarheadType", &ScudMissileControl::WarheadType);
}

REGISTER_COMPONENT(ScudMissileControl);
