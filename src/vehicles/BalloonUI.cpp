/*
 * Turns button taps into changes on the manager's active balloon, which is looked up anew at each
 * tap. FlyBalloon boards the player and swaps the two button groups; DownBalloon only sets
 * FlyBack, which the balloon's own frame step acts on with the player still aboard; JumpBalloon
 * releases the player, sends the balloon down and swaps the groups back.
 */
#include "vehicles/BalloonUI.h"

#include "platform/Describe.h"
#include "platform/Object.h"
#include "platform/Rigidbody.h"
#include "platform/Show.h"
#include "player/PlayerMotor.h"
#include "vehicles/BalloonControl.h"
#include "vehicles/BalloonManager.h"

BalloonUI* BalloonUI::Instance = nullptr;

namespace {
// A tap may come the frame the check let the balloon go: then the buttons have nothing to act on.
BalloonControl* Active() { return BalloonManager::Instance ? BalloonManager::Instance->ActiveBalloon.Get() : nullptr; }
} // namespace

void BalloonUI::OnCreate() { Instance = this; }

void BalloonUI::OnDestroy() {
    if (Instance == this) Instance = nullptr;
}

void BalloonUI::FlyBalloon() {
    BalloonControl* balloon = Active();
    if (!balloon) return;
    balloon->PlayerBoarded();
    Show(NearBalloonUI, false);
    Show(OperateBalloonUI, true);
}

void BalloonUI::DownBalloon() {
    if (BalloonControl* balloon = Active()) balloon->FlyBack = true;
}

// He drops from where he last stood aboard, a step and a half ahead.
void BalloonUI::JumpBalloon() {
    BalloonControl* balloon = Active();
    PlayerMotor* player = PlayerMotor::Instance;
    if (!balloon || !player) return;
    // Takes back what PlayerBoarded did to the body; without it he would hang in the air.
    if (Rigidbody* rb = player->PlayerRigidbody.Get()) {
        rb->UseGravity = true;
        rb->IsKinematic = false;
    }
    Transform& body = player->GetTransform();
    // Detached before being placed, so the sinking balloon no longer carries him along.
    body.SetParent(nullptr, true);
    body.SetPosition(Vector3(PlayerMotor::PosX, PlayerMotor::PosY, PlayerMotor::PosZ) + 1.5f * body.Forward());
    player->InBalloon = false;
    // With this off, the landing step in BalloonControl puts the empty balloon exactly on its
    // start.
    balloon->PlayerInBalloon = false;
    balloon->FlyBack = true;
    Show(NearBalloonUI, true);
    Show(OperateBalloonUI, false);
}

void BalloonUI::Describe(TypeInfo<BalloonUI>& t) {
    t.Field("ReturnBalloonButton", &BalloonUI::ReturnBalloonButton)
        .Field("NearBalloonUI", &BalloonUI::NearBalloonUI)
        .Field("OperateBalloonUI", &BalloonUI::OperateBalloonUI);
    t.Method("FlyBalloon", &BalloonUI::FlyBalloon)
        .Method("DownBalloon", &BalloonUI::DownBalloon)
        .Method("JumpBalloon", &BalloonUI::JumpBalloon);
}

REGISTER_COMPONENT(BalloonUI);
