/*
 * Makes rockets from SpaceManager's template and sets the parameters of the arms' animator.
 * RefGuidedMissileControl is the pad's state: HoldsRocket reads it, and the control room imports
 * only while it is empty, so a rocket in flight still counts as held. After a rocket is made, the
 * control room and the panel are reset for it; the arms move on SpaceManager's delayed calls.
 */
#include "nation/SpaceLaunchPadControl.h"

#include "air/GuidedMissileControl.h"
#include "frame/QuickTextUI.h"
#include "nation/SpaceCenterControlRoom.h"
#include "nation/SpaceCenterUI.h"
#include "nation/SpaceManager.h"
#include "platform/Animator.h"
#include "platform/Describe.h"
#include "platform/Log.h"
#include "platform/Object.h"
#include "platform/World.h"

void SpaceLaunchPadControl::LaunchPadArmsOpen() {
    Animator* arms = LaunchPadAnimator.Get();
    if (!arms) return;
    arms->SetFloat("Speed", 1.f);
    arms->SetBool("Open", true);
    arms->SetBool("Close", false);
}

void SpaceLaunchPadControl::LaunchPadArmsClose() {
    Animator* arms = LaunchPadAnimator.Get();
    if (!arms) return;
    // Reverses all three values set by LaunchPadArmsOpen. Each method writes both flags, so
    // neither stays on from the earlier move.
    arms->SetFloat("Speed", -1.f);
    arms->SetBool("Open", false);
    arms->SetBool("Close", true);
}

bool SpaceLaunchPadControl::HoldsRocket() const { return static_cast<bool>(RefGuidedMissileControl); }

void SpaceLaunchPadControl::SpawnNewRocket() {
    SpaceManager* space = SpaceManager::Instance;
    if (!space || !space->SoyuzRocket) {
        Log::ProgrammingError("SpaceLaunchPadControl: no rocket template");
        return;
    }
    // The turn of -90 degrees about the x axis stands the rocket upright.
    Object* rocket = Instantiate(space->SoyuzRocket, GetTransform().Position(), Math::Euler(Vector3(-90.f, 0.f, 0.f)));
    GuidedMissileControl* guidance = rocket ? rocket->GetComponent<GuidedMissileControl>() : nullptr;
    // Without guidance a rocket could be neither tracked nor launched, so it is destroyed and the
    // pad's references stay as they were. The control room can then try again at a later check.
    if (!guidance) {
        Log::ProgrammingError("SpaceLaunchPadControl: the rocket template ", space->SoyuzRocket.Name, " has no guidance");
        if (rocket) Destroy(rocket);
        return;
    }
    RocketSpawned = rocket;
    RefGuidedMissileControl = guidance;
    if (QuickTextUI* messages = QuickTextUI::Instance) messages->SetColorText("Space Rocket Imported");
    // A new rocket has its own countdown, lift-off and payload to record.
    if (SpaceCenterControlRoom* room = space->RefSpaceCenterControlRoom.Get()) room->ReadyForNextRocket();
    if (SpaceCenterUI* panel = SpaceCenterUI::Instance) panel->ResetForNextRocket();
}

void SpaceLaunchPadControl::Describe(TypeInfo<SpaceLaunchPadControl>& t) {
    using P = SpaceLaunchPadControl;
    t.Field("LaunchPadAnimator", &P::LaunchPadAnimator)
        .Field("RefGuidedMissileControl", &P::RefGuidedMissileControl)
        .Field("RocketSpawned", &P::RocketSpawned);
    t.Method("LaunchPadArmsOpen", &P::LaunchPadArmsOpen)
        .Method("LaunchPadArmsClose", &P::LaunchPadArmsClose)
        .Method("SpawnNewRocket", &P::SpawnNewRocket);
}

REGISTER_COMPONENT(SpaceLaunchPadControl);
