/*
 * Moves the player to a sector's first camp, through his rigidbody where possible and otherwise
 * through his transform.
 */
#include "front/CampPlacement.h"

#include "platform/Rigidbody.h"
#include "player/PlayerMotor.h"

void PlacePlayerAtFirstCamp(const std::vector<ObjectRef>& camps) {
    const Object* camp = camps.empty() ? nullptr : camps.front().Get();
    Object* player = PlayerMotor::Player.Get();
    if (!camp || !player) return;
    const Vector3 at = camp->GetTransform().Position() + Vector3(2.f, 0.f, 2.f);
    const PlayerMotor* motor = PlayerMotor::Instance;
    // The motor's body is used only if it sits on the player object itself; otherwise some other
    // object would be teleported.
    if (Rigidbody* body = motor ? motor->PlayerRigidbody.Get() : nullptr; body && &body->GetObject() == player)
        body->Teleport(at, player->GetTransform().Rotation());
    else
        player->GetTransform().SetPosition(at);
}
