/*
 * Keeps a field's head count in step with its trigger. Enter and exit events from objects tagged
 * "Slave" edit the list, and Recount then writes its size into the linked FieldControl, if one is
 * set.
 */
#include "camp/FieldDetect.h"

#include <algorithm>

#include "camp/FieldControl.h"
#include "platform/Collider.h"
#include "platform/Describe.h"
#include "platform/Object.h"

int FieldDetect::LabourersPresent() {
    // An inactive labourer is dropped from the list, not merely skipped, so he counts again only
    // after a new enter.
    std::erase_if(inside, [](const ObjectRef& labourer) { return !labourer || !labourer->ActiveInHierarchy(); });
    return static_cast<int>(inside.size());
}

void FieldDetect::Recount() {
    if (FieldControl* field = FromFieldControl.Get()) field->SlavesWorking = LabourersPresent();
}

void FieldDetect::OnTriggerEnter(Collider& other) {
    Object& labourer = other.GetObject();
    if (labourer.Tag != "Slave") return;
    // A second enter by a listed labourer adds nothing, so he still counts as one.
    if (std::none_of(inside.begin(), inside.end(), [&](const ObjectRef& o) { return o.Get() == &labourer; }))
        inside.emplace_back(&labourer);
    Recount();
}

void FieldDetect::OnTriggerExit(Collider& other) {
    Object& labourer = other.GetObject();
    if (labourer.Tag != "Slave") return;
    std::erase_if(inside, [&](const ObjectRef& o) { return o.Get() == &labourer; });
    Recount();
}

void FieldDetect::Describe(TypeInfo<FieldDetect>& t) { t.Field("FromFieldControl", &FieldDetect::FromFieldControl); }

REGISTER_COMPONENT(FieldDetect);
