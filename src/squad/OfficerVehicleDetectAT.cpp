/*
 * Filters a touched object by tag, by what is already listed and by the tank components on it or
 * its parents, then adds it to the anti-tank kit's TargetVehicles; entries are not removed here.
 */
#include "squad/OfficerVehicleDetectAT.h"

#include <algorithm>

#include "platform/Collider.h"
#include "platform/Describe.h"
#include "platform/Object.h"
#include "squad/OfficerAI.h"
#include "squad/OfficerAT.h"
#include "vehicles/TankAI.h"
#include "vehicles/TankControl.h"

void OfficerVehicleDetectAT::OnTriggerEnter(Collider& other) {
    const OfficerAI* brain = RefOfficerAI.Get();
    OfficerAT* kit = RefOfficerAT.Get();
    if (!brain || !kit) return;
    Object& touched = other.GetObject();
    if (touched.Tag != "Tank") return;
    const Handle h = touched.SelfHandle();
    if (std::any_of(kit->TargetVehicles.begin(), kit->TargetVehicles.end(), [&](const ObjectRef& r) { return r.RawHandle() == h; }))
        return;
    const TankControl* tank = touched.GetComponentInParent<TankControl>();
    const TankAI* crew = touched.GetComponentInParent<TankAI>();
    // Both components are needed: TankControl tells whether it is a wreck, TankAI whose side it is
    // on.
    if (!tank || !crew || tank->Destroyed) return;
    // A Soviet officer accepts faction 1, any other officer faction 2; a crew numbered 0 would be
    // ignored by both.
    if (crew->Faction != (brain->Soviet ? 1 : 2)) return;
    kit->TargetVehicles.emplace_back(&touched);
}

void OfficerVehicleDetectAT::Describe(TypeInfo<OfficerVehicleDetectAT>& t) {
    t.Field("RefOfficerAI", &OfficerVehicleDetectAT::RefOfficerAI).Field("RefOfficerAT", &OfficerVehicleDetectAT::RefOfficerAT);
}

REGISTER_COMPONENT(OfficerVehicleDetectAT);
