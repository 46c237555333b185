/*
 * Keeps a count of the solid colliders inside one feeler and passes "more than none" on to the
 * matching obstacle flag of a HumanMotor, with entries and exits going through the same filter so
 * that the count balances.
 */
#include "government/HumanNavColDetect.h"

#include "government/HumanMotor.h"
#include "platform/Collider.h"
#include "platform/Describe.h"
#include "platform/Object.h"
#include "platform/Rigidbody.h"

void HumanNavColDetect::OnTriggerEnter(Collider& other) { Touch(other, 1); }

void HumanNavColDetect::OnTriggerExit(Collider& other) { Touch(other, -1); }

// Switched off, the feeler hears no more exits: what it held is let go.
void HumanNavColDetect::OnDisable() {
    touching = 0;
    if (HumanMotor* body = RefHumanMotor.Get()) (RightNavCol ? body->FrontRCollision : body->FrontLCollision) = false;
}

void HumanNavColDetect::Touch(Collider& other, int change) {
    HumanMotor* body = RefHumanMotor.Get();
    if (!body || other.IsTrigger || other.GetObject().Tag == "Terrain") return;
    const Rigidbody* mine = body->HumanRigidBody.Get();
    if (mine && other.AttachedRigidbody() == mine) return;
    // With two walls inside, leaving one gives 1 and the flag stays up. An exit arriving after
    // OnDisable zeroed the count stops at 0; at -1 the next obstacle would go unnoticed.
    touching = touching + change > 0 ? touching + change : 0;
    (RightNavCol ? body->FrontRCollision : body->FrontLCollision) = touching > 0;
}

void HumanNavColDetect::Describe(TypeInfo<HumanNavColDetect>& t) {
    t.Field("RefHumanMotor", &HumanNavColDetect::RefHumanMotor).Field("RightNavCol", &HumanNavColDetect::RightNavCol);
}

REGISTER_COMPONENT(HumanNavColDetect);
