/*
 * Takes hit points from aircraft as their colliders enter the blast, remembering each one in a
 * list that lasts as long as the component.
 */
#include "air/SA2_DmgCol.h"

#include <algorithm>

#include "air/AirplaneControl.h"
#include "frame/QuickTextUI.h"
#include "platform/Collider.h"
#include "platform/Describe.h"
#include "platform/Object.h"
#include "platform/World.h"

void SA2_DmgCol::OnTriggerEnter(Collider& other) {
    Object& touched = other.GetObject();
    if (touched.Tag != "Airplane") return;
    AirplaneControl* plane = touched.GetComponentInParent<AirplaneControl>();
    if (!plane || std::find(hit.begin(), hit.end(), plane) != hit.end()) return;
    hit.emplace_back(plane);
    const float d = glm::length(plane->GetTransform().Position() - GetTransform().Position());
    // The inner max keeps the upper bound from falling below 1, which std::clamp requires. With
    // the default values, 10 m costs 100 / 10 = 10 points, and 40 m counts as 20 m and costs 5.
    plane->HP -= DamageAtZeroRange / std::clamp(d, 1.f, std::max(1.f, BlastRadius));
    plane->UpdateHP();
    if (ShotByPlayer) QuickTextUI::Say("Airplane Hit!", "Целевой удар");
}

void SA2_DmgCol::SelfDestruct() { Destroy(&GetObject()); }

void SA2_DmgCol::Describe(TypeInfo<SA2_DmgCol>& t) {
    t.Field("ShotByPlayer", &SA2_DmgCol::ShotByPlayer)
        .Field("DamageAtZeroRange", &SA2_DmgCol::DamageAtZeroRange)
        .Field("BlastRadius", &SA2_DmgCol::BlastRadius);
    t.Method("SelfDestruct", &SA2_DmgCol::SelfDestruct);
}

REGISTER_COMPONENT(SA2_DmgCol);
