/*
 * An entry passes only when a call is wired and the tags are exactly equal; it then starts a
 * routine that yields one frame before making the call.
 */
#include "platform/TriggerCall.h"

#include "platform/Collider.h"
#include "platform/Describe.h"
#include "platform/Object.h"

void TriggerCall::OnTriggerEnter(Collider& other) {
    if (!OnEnter || other.GetObject().Tag != Tag) return;
    StartRoutine(&TriggerCall::CallOnEnter);
}

Routine TriggerCall::CallOnEnter() {
    co_await NextFrame();
    OnEnter.Call();
}

void TriggerCall::Describe(TypeInfo<TriggerCall>& t) {
    t.Field("Tag", &TriggerCall::Tag).Field("OnEnter", &TriggerCall::OnEnter);
    t.Routine("CallOnEnter", &TriggerCall::CallOnEnter);
}

REGISTER_COMPONENT(TriggerCall);
