/*
 * Shelters the player by polling his distance and setting InHouse on his motor. PlayerNear
 * remembers that this house marked him, which decides whether it may clear that flag later. Fire
 * or damage ends the polling through StopChecking, and nothing here starts it again.
 */
#include "camp/HouseControl.h"

#include "artillery/DestructionControl.h"
#include "platform/Describe.h"
#include "platform/MeshRenderer.h"
#include "platform/Object.h"
#include "player/PlayerMotor.h"

namespace {
constexpr float NearSquared = 16.f;            // within 4 m

// A missing building counts as not whole, and so does one at exactly 60 HP.
bool Whole(const DestructionControl* building) { return building && building->HP > 60.f; }
} // namespace

void HouseControl::OnStart() { StartRoutine("MainTimer"); }

Routine HouseControl::MainTimer() {
    for (;;) {
        co_await Wait(3.f);
        CheckPlayerNear();
    }
}

void HouseControl::CheckPlayerNear() {
    PlayerMotor* motor = PlayerMotor::Instance;
    // While he flies or drives a tank, both flags keep their last values.
    if (!motor || motor->Flying || motor->DrivingTank) return;
    const Vector3 d = GetTransform().Position() - PlayerMotor::PlayerPos;
    if (glm::dot(d, d) < NearSquared) {
        PlayerNear = true;
        if (Whole(RefDestructionControl.Get())) motor->InHouse = true;
        else StopChecking();
    } else if (PlayerNear) {
        // Only a house that had marked him near withdraws the shelter; a distant one leaves
        // InHouse alone, since another house may have set it.
        motor->InHouse = false;
        PlayerNear = false;
    }
}

// A house that stops looking for him lets go of him first, or he would stay sheltered anywhere.
void HouseControl::StopChecking() {
    // The PlayerNear test likewise spares shelter given by another house.
    if (PlayerNear && PlayerMotor::Instance) PlayerMotor::Instance->InHouse = false;
    PlayerNear = false;
    StopRoutine("MainTimer");
}

void HouseControl::HouseFireStart() {
    DestructionControl* building = RefDestructionControl.Get();
    if (building) building->FireStart();
    StopChecking();
    if (Whole(building)) Invoke("HouseFireBlackMaterial", 4.f);
}

void HouseControl::HouseFireBlackMaterial() {
    // Empty mesh references are skipped, so one lost wall does not stop the rest from turning
    // black.
    for (const Ref<MeshRenderer>& mesh : HouseMeshes)
        if (MeshRenderer* r = mesh.Get()) r->Material = Black;
}

void HouseControl::HouseFireEnd() {}

void HouseControl::Describe(TypeInfo<HouseControl>& t) {
    using H = HouseControl;
    t.Field("RefDestructionControl", &H::RefDestructionControl)
        .Field("HouseMeshes", &H::HouseMeshes)
        .Field("Black", &H::Black)
        .Field("PlayerNear", &H::PlayerNear);
    t.Method("CheckPlayerNear", &H::CheckPlayerNear)
        .Method("HouseFireStart", &H::HouseFireStart)
        .Method("HouseFireBlackMaterial", &H::HouseFireBlackMaterial)
        .Method("HouseFireEnd", &H::HouseFireEnd);
    t.Routine("MainTimer", &H::MainTimer);
}

REGISTER_COMPONENT(HouseControl);
