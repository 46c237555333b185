/*
 * Removes the whole object the component sits on, through a SelfDestruct call that OnStart
 * schedules by name for 60 s later.
 */
#include "player/SignalFlareControl.h"

#include "platform/Describe.h"
#include "platform/World.h"

void SignalFlareControl::OnStart() { Invoke("SelfDestruct", 60.f); }

void SignalFlareControl::SelfDestruct() { Destroy(&GetObject()); }

void SignalFlareControl::Describe(TypeInfo<SignalFlareControl>& t) {
    t.Method("SelfDestruct", &SignalFlareControl::SelfDestruct);
}

REGISTER_COMPONENT(SignalFlareControl);
