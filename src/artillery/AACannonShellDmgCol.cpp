/*
 * Wears down aircraft that enter an anti-aircraft burst, by their distance from its centre, and
 * shows a hit message when the shot was the player's.
 */
#include "artillery/AACannonShellDmgCol.h"

#include <algorithm>

#include "air/AirplaneControl.h"
#include "frame/QuickTextUI.h"
#include "platform/Collider.h"
#include "platform/Describe.h"
#include "platform/Transform.h"

void AACannonShellDmgCol::OnTriggerEnter(Collider& other) {
    Object& what = other.GetObject();
    if (what.Tag != "Airplane") return;
    if (AirplaneControl* aircraft = what.GetComponentInParent<AirplaneControl>()) {
        const float distance = glm::distance(what.GetTransform().Position(), GetTransform().Position());
        // With the default radius of 5, an aircraft 2 m away loses 50 and one 5 m or further away
        // loses 20. BlastRadius must stay at 1 or more, as clamp needs ordered bounds.
        aircraft->HP -= 100.f / std::clamp(distance, 1.f, BlastRadius);
        aircraft->UpdateHP();
    }
    if (ShotByPlayer) QuickTextUI::Say("Airplane Hit!", "Целевой удар");
}

void AACannonShellDmgCol::Describe(TypeInfo<AACannonShellDmgCol>& t) {
    t.Field("ShotByPlayer", &AACannonShellDmgCol::ShotByPlayer).Field("BlastRadius", &AACannonShellDmgCol::BlastRadius);
}

REGISTER_COMPONENT(AACannonShellDmgCol);
