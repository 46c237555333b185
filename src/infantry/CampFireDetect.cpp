#include "infantry/CampFireDetect.h"

#include <cmath>

#include "infantry/SoldierMotor.h"
#include "platform/Collider.h"
#include "platform/Describe.h"
#include "platform/Object.h"
#include "platform/Random.h"
#include "platform/Rigidbody.h"

namespace {

// The person a collider belongs to: on its own object or on its body's.
SoldierMotor* PersonOf(const Collider& collider) {
    if (SoldierMotor* person = collider.GetObject().GetComponent<SoldierMotor>()) return person;
    const Rigidbody* body = collider.AttachedRigidbody();
    return body ? body->GetObject().GetComponent<SoldierMotor>() : nullptr;
}

} // namespace

void CampFireDetect::OnTriggerEnter(Collider& other) {
    const std::string& tag = other.GetObject().Tag;
    if (tag != "SoldierS" && tag != "SoldierN") return;
    SoldierMotor* person = PersonOf(other);
    if (!person) return;
    person->TemperatureFactor = 1.f;
    if (person->Opmode != 0) return;
    if (Random::Value() > 0.4f) {
        // The trigger sits on the fire's centre; he turns about the vertical only.
        const Vector3 to = GetTransform().Position() - person->GetTransform().Position();
        if (to.x != 0.f || to.z != 0.f)
            person->GetTransform().SetEulerAngles({0.f, glm::degrees(std::atan2(to.x, to.z)), 0.f});
    }
    if (person->Morale <= 60.f) person->Morale += 20.f;
}

void CampFireDetect::Describe(TypeInfo<CampFireDetect>&) {}

REGISTER_COMPONENT(CampFireDetect);
