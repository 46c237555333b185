/*
 * Turns terrain contact on one feeler into a flag on the ship's AI: entering sets it, leaving
 * clears it.
 */
#include "naval/IroncladNavColDetect.h"

#include "naval/IroncladAI.h"
#include "platform/Collider.h"
#include "platform/Describe.h"

void IroncladNavColDetect::OnTriggerEnter(Collider& other) { Touch(other, true); }

void IroncladNavColDetect::OnTriggerExit(Collider& other) { Touch(other, false); }

void IroncladNavColDetect::Touch(Collider& other, bool on) {
    IroncladAI* ai = RefIroncladAI.Get();
    // Whatever lacks the Terrain tag is ignored, and a feeler without an AI does nothing.
    if (!ai || other.GetObject().Tag != "Terrain") return;
    (RightNavCol ? ai->RightCollision : ai->LeftCollision) = on;
}

void IroncladNavColDetect::Describe(TypeInfo<IroncladNavColDetect>& t) {
    t.Field("RefIroncladAI", &IroncladNavColDetect::RefIroncladAI).Field("RightNavCol", &IroncladNavColDetect::RightNavCol);
}

REGISTER_COMPONENT(IroncladNavColDetect);
