/*
 * Turns trigger events at one corner into a flag in the shared checker. Enter and exit both go
 * through Mark, which ignores objects that are neither one of the four field kinds nor a building.
 */
#include "camp/FieldLocationCheckerCorner.h"

#include <string>

#include "camp/FieldLocationChecker.h"
#include "platform/Collider.h"
#include "platform/Describe.h"
#include "platform/Object.h"

namespace {
bool BlocksAField(const std::string& tag) {
    return tag == "CottonField" || tag == "TobaccoField" || tag == "SugarField" || tag == "YamsField" || tag == "Building";
}
} // namespace

void FieldLocationCheckerCorner::OnTriggerEnter(Collider& other) { Mark(other, true); }

void FieldLocationCheckerCorner::OnTriggerExit(Collider& other) { Mark(other, false); }

void FieldLocationCheckerCorner::Mark(Collider& other, bool touching) {
    FieldLocationChecker* checker = FromFieldLocationChecker.Get();
    if (!checker || !BlocksAField(other.GetObject().Tag)) return;
    // Entry 0 belongs to no corner and is refused. With the checker's default five entries,
    // numbers 1 to 4 pass and 5 is dropped instead of writing past the end.
    if (CornerNr < 1 || CornerNr >= static_cast<int>(checker->CornerDetect.size())) return;
    checker->CornerDetect[CornerNr] = touching;
}

void FieldLocationCheckerCorner::Describe(TypeInfo<FieldLocationCheckerCorner>& t) {
    t.Field("CornerNr", &FieldLocationCheckerCorner::CornerNr)
        .Field("FromFieldLocationChecker", &FieldLocationCheckerCorner::FromFieldLocationChecker);
}

REGISTER_COMPONENT(FieldLocationCheckerCorner);
