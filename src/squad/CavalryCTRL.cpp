/*
 * Wakes a sleeping rider and his horse once the player is near. CavalryAI sets Disabled and starts
 * MainTimer when it puts him to sleep; the timer then measures the distance until EnableCavalry
 * switches the parts back on and stops it.
 */
#include "squad/CavalryCTRL.h"

#include "platform/Animator.h"
#include "platform/AudioSource.h"
#include "platform/CapsuleCollider.h"
#include "platform/Collider.h"
#include "platform/Describe.h"
#include "platform/MeshRenderer.h"
#include "platform/Rigidbody.h"
#include "platform/Routine.h"
#include "platform/Show.h"
#include "player/PlayerMotor.h"
#include "squad/CavalryAI.h"
#include "squad/CavalryMotor.h"
#include "vehicles/HorseControl.h"

Routine CavalryCTRL::MainTimer() {
    for (;;) {
        co_await Wait(8.f);
        const CavalryMotor* body = FromCavalryMotor.Get();
        const MeshRenderer* mesh = body ? body->SoldierSkinnedMesh.Get() : nullptr;
        const float limit = mesh && mesh->IsVisible() ? DisableRangeVisible : DisableRange;
        // These are plain metres, where CavalryAI compares squares. Keep the ranges here no larger
        // than the brain's: a rider woken at 300 m under a brain limit of 250 m would be sent back
        // to sleep on its next pass.
        if (glm::distance(GetTransform().Position(), PlayerMotor::PlayerPos) < limit) EnableCavalry();
    }
}

void CavalryCTRL::EnableCavalry() {
    // While this is set, the brain's DisableByPlayerRange returns at once, so he could not fall
    // asleep again.
    Disabled = false;
    if (CavalryAI* brain = FromCavalryAI.Get()) {
        brain->SetEnabled(true);
        Show(brain->SoldierDetect, true);
    }
    CavalryMotor* body = FromCavalryMotor.Get();
    if (body) {
        body->SetEnabled(true);
        if (Animator* a = body->HumanAnimator.Get()) a->SetEnabled(true);
    }
    HorseControl* horse = FromHorseControl.Get();
    if (!horse && body) horse = body->Horse();
    if (horse) {
        if (Animator* a = horse->HorseAnimator.Get()) a->SetEnabled(true);
        // The colliders come back before gravity, so the horse has something to stand on by the
        // time it can fall.
        for (const ObjectRef& part : {horse->HorseBodyCol, horse->HorseFeetCol})
            if (Object* o = part.Get())
                for (Collider* c : o->GetComponents<Collider>()) c->SetEnabled(true);
        Rigidbody* rb = horse->HorseRigidbody.Get();
        if (!rb) rb = horse->GetComponent<Rigidbody>();
        if (rb) {
            rb->UseGravity = true;
            rb->WakeUp();
        }
    }
    if (body) {
        if (auto* capsule = body->GetComponent<CapsuleCollider>()) capsule->SetEnabled(true);
        for (const Ref<AudioSource>& source : {body->PistolAudioSource, body->MainAudioSource, body->FootStepsSource})
            if (AudioSource* s = source.Get()) s->SetEnabled(true);
        Show(body->Armature, true);
        Show(body->SoldierMesh, true);
    }
    // Left running, the timer would repeat all this every 8 s while the player is near; the next
    // sleep starts it again.
    StopRoutine("MainTimer");
}

void CavalryCTRL::Describe(TypeInfo<CavalryCTRL>& t) {
    t.Field("FromCavalryAI", &CavalryCTRL::FromCavalryAI).Field("FromCavalryMotor", &CavalryCTRL::FromCavalryMotor)
        .Field("FromHorseControl", &CavalryCTRL::FromHorseControl).Field("Disabled", &CavalryCTRL::Disabled)
        .Field("DisableRange", &CavalryCTRL::DisableRange).Field("DisableRangeVisible", &CavalryCTRL::DisableRangeVisible);
    t.Method("EnableCavalry", &CavalryCTRL::EnableCavalry);
    t.Routine("MainTimer", &CavalryCTRL::MainTimer);
}

REGISTER_COMPONENT(CavalryCTRL);
