/*
 * Forwards trigger contacts at the dock to the ship involved, which itself keeps track of being
 * near a dock.
 */
#include "naval/DockDetect.h"

#include "naval/DockControl.h"
#include "naval/IroncladControl.h"
#include "platform/Collider.h"
#include "platform/Describe.h"

void DockDetect::OnTriggerEnter(Collider& other) {
    // A collider whose object carries no IroncladControl is ignored.
    if (IroncladControl* ship = other.GetObject().GetComponent<IroncladControl>()) ship->NearDockTrue();
}

void DockDetect::OnTriggerExit(Collider& other) {
    if (IroncladControl* ship = other.GetObject().GetComponent<IroncladControl>()) ship->NearDockFalse();
}

void DockDetect::Describe(TypeInfo<DockDetect>& t) { t.Field("RefDockControl", &DockDetect::RefDockControl); }

REGISTER_COMPONENT(DockDetect);
