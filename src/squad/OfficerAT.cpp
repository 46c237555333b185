/*
 * Chooses the vehicle an anti-tank officer should engage from those collected in TargetVehicles. A
 * pass measures each entry from the officer's brain, or from this object when there is none, and
 * keeps the nearest in TargetMainVehicle. Entries that fail are noted during the walk and erased
 * after it, because erasing inside the loop would invalidate its iterators. The choice outlives
 * the pass, so it is checked once more at the end.
 */
#include "squad/OfficerAT.h"

#include <algorithm>

#include "platform/Describe.h"
#include "platform/Object.h"
#include "squad/OfficerAI.h"
#include "vehicles/TankControl.h"

namespace {

float SquaredDistance(const Vector3& a, const Vector3& b) {
    const Vector3 d = a - b;
    return glm::dot(d, d);
}

} // namespace

// Squared distances are compared with squared ones, and an entry dropped this pass is never the
// pick; a pick that was dropped (gone, wrecked or out of reach) goes with it.
void OfficerAT::TargetAnalysisAT() {
    TargetDistance = NoneSqr;
    TargetVehiclesToRemove.clear();
    const OfficerAI* brain = RefOfficerAI.Get();
    const Vector3 own = brain ? brain->GetTransform().Position() : GetTransform().Position();
    for (const ObjectRef& entry : TargetVehicles) {
        const Object* vehicle = entry.Get();
        const TankControl* tank = vehicle ? vehicle->GetComponent<TankControl>() : nullptr;
        if (!tank || tank->Destroyed) {
            Distance = NoneSqr;
            TargetVehiclesToRemove.push_back(entry);
            continue;
        }
        Distance = SquaredDistance(vehicle->GetTransform().Position(), own);
        if (Distance > ReachSqr) {
            TargetVehiclesToRemove.push_back(entry);
            continue;
        }
        // Vehicles at 150 m and 90 m give 22500 and then 8100, so the second replaces the first;
        // on a tie the earlier entry stays.
        if (Distance < TargetDistance) {
            TargetDistance = Distance;
            TargetMainVehicle = entry;
        }
    }
    for (const ObjectRef& gone : TargetVehiclesToRemove) {
        // Handles are compared, not objects, so an entry whose object is gone can still be
        // matched. The erase takes out duplicates of it as well.
        if (TargetMainVehicle.RawHandle() == gone.RawHandle()) TargetMainVehicle = nullptr;
        std::erase_if(TargetVehicles, [&](const ObjectRef& r) { return r.RawHandle() == gone.RawHandle(); });
    }
    if (const Object* pick = TargetMainVehicle.Get(); pick && SquaredDistance(pick->GetTransform().Position(), own) > ReachSqr)
        TargetMainVehicle = nullptr;
}

void OfficerAT::Describe(TypeInfo<OfficerAT>& t) {
    t.Field("RefOfficerAI", &OfficerAT::RefOfficerAI)
        .Field("AntiTankGunIsReady", &OfficerAT::AntiTankGunIsReady)
        .Field("L39ATPrefab", &OfficerAT::L39ATPrefab)
        .Field("L39AT", &OfficerAT::L39AT)
        .Field("TargetMainVehicle", &OfficerAT::TargetMainVehicle)
        .Field("TargetDistance", &OfficerAT::TargetDistance)
        .Field("Distance", &OfficerAT::Distance)
        .Field("TargetVehicles", &OfficerAT::TargetVehicles)
        .Field("TargetVehiclesToRemove", &OfficerAT::TargetVehiclesToRemove)
        .Field("L39ProjectilePrefab", &OfficerAT::L39ProjectilePrefab)
        .Field("L39Bullet", &OfficerAT::L39Bullet)
        .Method("TargetAnalysisAT", &OfficerAT::TargetAnalysisAT);
}

REGISTER_COMPONENT(OfficerAT);
