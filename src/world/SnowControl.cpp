/*
 * Decides once at the start whether there is snow, then carries its object along with the player
 * each frame.
 */
#include "world/SnowControl.h"

#include "frame/GameManager.h"
#include "platform/Describe.h"
#include "player/PlayerMotor.h"

void SnowControl::OnStart() {
    const GameManager* gm = GameManager::Instance;
    // No GameManager counts as no winter.
    if (!gm || !gm->Winter) GetObject().SetActive(false);
}

void SnowControl::OnFrame() {
    const PlayerMotor* player = PlayerMotor::Instance;
    // Without a player the snow stays put.
    if (!player) return;
    const Transform& at = player->GetTransform();
    Vector3 place = at.Position();
    if (player->Flying) place += 60.f * at.Forward() - 6.f * at.Up();
    GetTransform().SetPosition(place);
}

void SnowControl::Describe(TypeInfo<SnowControl>&) {}

REGISTER_COMPONENT(SnowControl);
