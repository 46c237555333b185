/*
 * Moves the player on and off a sled. EnterSled parents him to the sled the manager offers and
 * freezes his body; ExitSled finds the sled again through that parent link and undoes the change.
 * PlayerRiding, set here, is what makes SledMotor call Drive.
 */
#include "vehicles/SledUI.h"

#include "frame/GameMainUI.h"
#include "frame/SoundClips.h"
#include "frame/SoundSources2D.h"
#include "platform/Describe.h"
#include "platform/Random.h"
#include "platform/Rigidbody.h"
#include "platform/Show.h"
#include "player/PlayerMotor.h"
#include "vehicles/SledControl.h"
#include "vehicles/SledManager.h"

SledUI* SledUI::Instance = nullptr;

namespace {
// The clip comes as a member pointer, so it is read from SoundClips only once both singletons are
// known to exist.
void PlayClip(ClipRef SoundClips::*clip) {
    if (SoundSources2D::Instance && SoundClips::Instance)
        SoundSources2D::Instance->PlaySound(SoundClips::Instance->*clip, 1.f, Random::Range(0.9f, 1.f));
}
} // namespace

void SledUI::OnCreate() { Instance = this; }

void SledUI::OnDestroy() {
    // A newer panel may have taken over Instance by now; only the current holder clears it.
    if (Instance == this) Instance = nullptr;
}

// The tap may come the frame the check let the sled go: then there is nothing to board.
void SledUI::EnterSled() {
    PlayerMotor* player = PlayerMotor::Instance;
    SledControl* sled = SledManager::Instance ? SledManager::Instance->ActiveSled.Get() : nullptr;
    if (!player || !sled) return;
    if (!player->Crouching && GameMainUI::Instance) GameMainUI::Instance->CrouchButtonClick();
    sled->PlayerRiding = true;
    Transform& body = player->GetTransform();
    body.SetParent(&sled->GetObject(), false);
    body.SetLocalPosition({0.f, 0.5f, -2.5f});
    body.SetLocalEulerAngles({0.f, 0.f, 0.f});
    if (Rigidbody* rb = player->PlayerRigidbody.Get()) {
        // Kinematic, so physics no longer moves him and he follows his parent.
        rb->IsKinematic = true;
        rb->Constraints = Freeze::Position;
    }
    player->DrivingSled = true;
    player->Mounted = true;
    Show(NearSledUI, false);
    Show(OperateSledUI, true);
    PlayClip(&SoundClips::SledEnter);
}

// He gets off the sled he sits on, whichever the check last offered.
void SledUI::ExitSled() {
    PlayerMotor* player = PlayerMotor::Instance;
    if (!player) return;
    if (player->Crouching && GameMainUI::Instance) GameMainUI::Instance->CrouchButtonClick();

    Transform& body = player->GetTransform();
    // The parent is read before SetParent clears it, as it is the only link used here to find his
    // sled.
    if (Object* seat = body.Parent())
        if (auto* sled = seat->GetComponentInParent<SledControl>()) sled->PlayerRiding = false;
    body.SetParent(nullptr, true);
    // Only the heading survives: stepping off a tilted sled at (12, 80, 5) leaves him upright at
    // (0, 80, 0).
    body.SetEulerAngles({0.f, body.EulerAngles().y, 0.f});
    if (Rigidbody* rb = player->PlayerRigidbody.Get()) {
        rb->IsKinematic = false;
        rb->Constraints = Freeze::Rotation;      // he stands; the sticks turn him
    }
    player->DrivingSled = false;
    player->Mounted = false;

    Show(OperateSledUI, false);
    PlayClip(&SoundClips::SledExit);
}

void SledUI::Describe(TypeInfo<SledUI>& t) {
    t.Field("NearSledUI", &SledUI::NearSledUI).Field("OperateSledUI", &SledUI::OperateSledUI);
    t.Method("EnterSled", &SledUI::EnterSled).Method("ExitSled", &SledUI::ExitSled);
}

REGISTER_COMPONENT(SledUI);
