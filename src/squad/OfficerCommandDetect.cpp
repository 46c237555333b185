/*
 * Turns a trigger touch into a two-way bond: the man goes onto the command brain's list, and his
 * body names the officer.
 */
#include "squad/OfficerCommandDetect.h"

#include <algorithm>

#include "infantry/SoldierMotor.h"
#include "platform/Collider.h"
#include "platform/Describe.h"
#include "squad/OfficerAI.h"
#include "squad/OfficerCommandAI.h"

namespace {

bool Listed(const std::vector<ObjectRef>& list, const Object& o) {
    return std::any_of(list.begin(), list.end(), [&](const ObjectRef& r) { return r.Get() == &o; });
}

} // namespace

void OfficerCommandDetect::OnTriggerEnter(Collider& other) {
    OfficerAI* officer = RefOfficerAI.Get();
    OfficerCommandAI* command = RefOfficerCommandAI.Get();
    if (!officer || !command) return;
    Object& man = other.GetObject();
    // The reverse of the tag pair OfficerDetect uses for enemies, so this one picks out his own
    // side.
    if (man.Tag != (officer->Soviet ? "SoldierN" : "SoldierS")) return;
    SoldierMotor* body = man.GetComponent<SoldierMotor>();
    if (!body || body->Dead || body->commandingOfficer || body->HighRankOfficer) return;
    if (Listed(officer->Targets, man) || Listed(command->SoldiersUnderCommand, man)) return;
    command->SoldiersUnderCommand.emplace_back(&man);
    // Written together with the list entry: the list lets the brain order him, and this field
    // makes the test above refuse him to the next officer.
    body->commandingOfficer = &officer->GetObject();
}

void OfficerCommandDetect::Describe(TypeInfo<OfficerCommandDetect>& t) {
    t.Field("RefOfficerAI", &OfficerCommandDetect::RefOfficerAI)
        .Field("RefOfficerCommandAI", &OfficerCommandDetect::RefOfficerCommandAI);
}

REGISTER_COMPONENT(OfficerCommandDetect);
