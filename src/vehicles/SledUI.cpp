#include "vehicles/SledUI.h"

#include "frame/GameMainUI.h"
#include "frame/SoundClips.h"
#include "frame/SoundSources2D.h"
#include "platform/Describe.h"
#include "platform/Rigidbody.h"
#include "player/PlayerMotor.h"
#include "vehicles/SledControl.h"

SledUI* SledUI::Instance = nullptr;

void SledUI::OnCreate() { Instance = this; }

void SledUI::OnDestroy() {
    if (Instance == this) Instance = nullptr;
}

void SledUI::ExitSled() {
    PlayerMotor* player = PlayerMotor::Instance;
    if (!player) return;
    if (player->Crouching && GameMainUI::Instance) GameMainUI::Instance->CrouchButtonClick();

    Transform& body = player->GetTransform();
    if (Object* seat = body.Parent())
        if (auto* sled = seat->GetComponentInParent<SledControl>()) sled->PlayerRiding = false;
    body.SetParent(nullptr, true);
    body.SetEulerAngles({0.f, body.EulerAngles().y, 0.f});
    if (Rigidbody* rb = player->PlayerRigidbody.Get()) {
        rb->IsKinematic = false;
        rb->Constraints = Freeze::Rotation;      // he stands; the sticks turn him
    }
    player->DrivingSled = false;
    player->Mounted = false;

    if (SledDriveUI) SledDriveUI->SetActive(false);
    if (SoundSources2D::Instance && SoundClips::Instance)
        SoundSources2D::Instance->PlaySound(SoundClips::Instance->SledExit, 1.f, 1.f);
}

void SledUI::Describe(TypeInfo<SledUI>& t) {
    t.Field("SledDriveUI", &SledUI::SledDriveUI);
    t.Method("ExitSled", &SledUI::ExitSled);
}

REGISTER_COMPONENT(SledUI);
