/*
 * Passes each object tagged as an aircraft to one seeker owner, the shoulder launcher or the
 * aircraft, as the SA7 flag selects.
 */
#include "air/AirplaneIRLockDetect.h"

#include "air/AirplaneControl.h"
#include "air/SA7Control.h"
#include "platform/Collider.h"
#include "platform/Describe.h"
#include "platform/Object.h"

void AirplaneIRLockDetect::OnTriggerEnter(Collider& other) {
    Object& touched = other.GetObject();
    if (touched.Tag != "Airplane") return;
    if (SA7) {
        if (SA7Control* seeker = RefSA7Control.Get()) seeker->IRSeekerLock(&touched);
        // Returns even when the launcher reference is empty, so a launcher's cone never reports to
        // an aircraft.
        return;
    }
    if (AirplaneControl* plane = RefAirplaneControl.Get()) plane->IRSeekerLock(&touched);
}

void AirplaneIRLockDetect::Describe(TypeInfo<AirplaneIRLockDetect>& t) {
    t.Field("RefAirplaneControl", &AirplaneIRLockDetect::RefAirplaneControl)
        .Field("RefSA7Control", &AirplaneIRLockDetect::RefSA7Control)
        .Field("SA7", &AirplaneIRLockDetect::SA7);
}

REGISTER_COMPONENT(AirplaneIRLockDetect);
