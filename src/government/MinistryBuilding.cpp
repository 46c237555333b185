/*
 * Compares the player's distance with the building's radius and acts on the change alone, with the
 * caller's playerNear flag as the memory between checks.
 */
#include "government/MinistryBuilding.h"

#include "platform/Object.h"
#include "platform/Show.h"
#include "player/PlayerMotor.h"

namespace ministry_building {

void CheckPlayerNear(const Component& building, bool& playerNear, const ObjectRef& panel,
                     const std::function<void()>& open) {
    const PlayerMotor* player = PlayerMotor::Instance;
    if (player && (player->Flying || player->DrivingTank)) return;
    const Vector3 d = PlayerMotor::PlayerPos - building.GetTransform().Position();
    if (glm::dot(d, d) < NearSquared) {
        if (playerNear) return;
        playerNear = true;
        if (Shown(panel)) return;
        if (open) open();
        else Show(panel, true);
        return;
    }
    // Without this a panel opened from elsewhere would be closed at the next check of a building
    // he is far from.
    if (!playerNear) return;
    playerNear = false;
    Show(panel, false);
}

} // namespace ministry_building
