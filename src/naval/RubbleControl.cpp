/*
 * Runs two clocks on a piece of wreckage: a repeating test of the distance to the player's ship
 * and, for loose pieces, one random end of life. Whichever comes first ends the piece through
 * SelfDestruct, and just the collecting path pays out.
 */
#include "naval/RubbleControl.h"

#include <string>

#include "camp/ResManager.h"
#include "frame/QuickTextUI.h"
#include "naval/IroncladManager.h"
#include "platform/Describe.h"
#include "platform/Random.h"
#include "platform/World.h"
#include "player/PlayerMotor.h"

void RubbleControl::OnStart() {
    StartRoutine("MainTimer");
    // Invoke is given the method by name, so SelfDestruct must stay registered in Describe under
    // this string.
    if (!PreplacedLoot) Invoke("SelfDestruct", Random::Range(10.f, 20.f));
}

Routine RubbleControl::MainTimer() {
    for (;;) {
        co_await Wait(2.f);
        CheckDistanceToPlayerShip();
    }
}

void RubbleControl::CheckDistanceToPlayerShip() {
    const PlayerMotor* player = PlayerMotor::Instance;
    const IroncladManager* fleet = IroncladManager::Instance;
    // A player on foot collects nothing: he must be sailing and a ship must be active.
    if (!player || !player->Sailing || !fleet || !fleet->ActiveIronclad) return;
    const Vector3 d = fleet->ActiveIronclad->GetTransform().Position() - GetTransform().Position();
    if (glm::dot(d, d) < 144.f) PlayerCollectRubble();
}

void RubbleControl::PlayerCollectRubble() {
    // Rolled once, so the stock and the message agree. Iron yields 10 to 25 and wood 20 to 50,
    // ends included.
    const int amount = IronRubble ? Random::RangeInclusive(10, 25) : Random::RangeInclusive(20, 50);
    if (ResManager* stocks = ResManager::Instance) (IronRubble ? stocks->Iron : stocks->Wood) += static_cast<float>(amount);
    if (QuickTextUI::Instance) QuickTextUI::Instance->SetText("+" + std::to_string(amount) + (IronRubble ? " Iron" : " Wood"));
    SelfDestruct();
}

void RubbleControl::SelfDestruct() { GetObject().GetWorld().Destroy(GetObject()); }

void RubbleControl::Describe(TypeInfo<RubbleControl>& t) {
    using C = RubbleControl;
    t.Field("IronRubble", &C::IronRubble).Field("PreplacedLoot", &C::PreplacedLoot);
    t.Method("CheckDistanceToPlayerShip", &C::CheckDistanceToPlayerShip)
        .Method("PlayerCollectRubble", &C::PlayerCollectRubble)
        .Method("SelfDestruct", &C::SelfDestruct);
    t.Routine("MainTimer", &C::MainTimer);
}

REGISTER_COMPONENT(RubbleControl);
