/*
 * Holds a reindeer's hit points and meat and turns the living animal into a corpse. ReindeerDeath
 * stills its animation and body, lays it down, shuts off its colliders, brain and motor, and books
 * the removal. The removal books itself again for as long as a part of the corpse is on screen.
 * The motor reads Dead and moves nothing once it is set.
 */
#include "vehicles/ReindeerControl.h"

#include "platform/Animator.h"
#include "platform/AudioSource.h"
#include "platform/CapsuleCollider.h"
#include "platform/Describe.h"
#include "platform/MeshRenderer.h"
#include "platform/Random.h"
#include "platform/Rigidbody.h"
#include "platform/SphereCollider.h"
#include "platform/World.h"
#include "vehicles/ReindeerAI.h"
#include "vehicles/ReindeerMotor.h"

namespace {
// Whole seconds, both ends included; drawn afresh for each wait.
float CorpseWait() { return static_cast<float>(Random::RangeInclusive(45, 59)); }
} // namespace

void ReindeerControl::OnStart() {
    // These draws replace whatever the fields held before the start.
    HP = Random::Range(85.f, 100.f);
    Meat = Random::RangeInclusive(3, 5);
    if (AudioSource* sound = ReindeerAudioSource.Get()) sound->Pitch = Random::Range(0.9f, 1.1f);
}

void ReindeerControl::ReindeerDeath() {
    // A second call would book a second removal.
    if (Dead) return;
    Object& deer = GetObject();
    deer.Tag = "Corpse";
    ReindeerMotor* motor = RefReindeerMotor.Get();
    Animator* animator = motor ? motor->ReindeerAnimator.Get() : nullptr;
    if (animator) {
        // Speed goes to zero before the animator is switched off.
        animator->SetFloat("Speed", 0.f);
        animator->SetEnabled(false);
    }
    Rigidbody* body = motor ? motor->ReindeerRigidBody.Get() : nullptr;
    // With no motor, or none wired to a body, the object's own body is used.
    if (!body) body = GetComponent<Rigidbody>();
    if (body) {
        // Velocity is cleared while the body can still move, then it is made kinematic.
        body->SetVelocity(Vector3(0.f));
        body->IsKinematic = true;
    }
    Dead = true;
    Transform& t = deer.GetTransform();
    const Vector3 e = t.EulerAngles();
    // Rolls it onto its side; pitch and heading stay.
    t.SetEulerAngles({e.x, e.y, -90.f});
    if (body) {
        body->UseGravity = false;
        body->Sleep();
    }
    if (motor) {
        // The corpse no longer blocks anything. It does not sink without colliders because the
        // body is already kinematic and free of gravity.
        if (Collider* c = motor->ReindeerCapsuleCollider.Get()) c->SetEnabled(false);
        if (Collider* c = motor->ReindeerSphereCollider.Get()) c->SetEnabled(false);
    }
    Invoke("DestroyCorpseIfInvisible", CorpseWait());
    if (ReindeerAI* brain = RefReindeerAI.Get()) brain->SetEnabled(false);
    if (motor) {
        // The motor's routines are stopped by name as well as the component being disabled.
        motor->Deactivate();
        motor->SetEnabled(false);
    }
}

// A corpse somebody sees stays for another while; any drawn part on screen counts.
void ReindeerControl::DestroyCorpseIfInvisible() {
    for (const MeshRenderer* renderer : GetObject().GetComponentsInChildren<MeshRenderer>())
        if (renderer->IsActiveAndEnabled() && renderer->IsVisible()) {
            Invoke("DestroyCorpseIfInvisible", CorpseWait());
            return;
        }
    Destroy(&GetObject());
}

void ReindeerControl::Describe(TypeInfo<ReindeerControl>& t) {
    using M = ReindeerControl;
    t.Field("RefReindeerAI", &M::RefReindeerAI)
        .Field("RefReindeerMotor", &M::RefReindeerMotor)
        .Field("HP", &M::HP)
        .Field("Dead", &M::Dead)
        .Field("Meat", &M::Meat)
        .Field("ReindeerAudioSource", &M::ReindeerAudioSource)
        .Field("BloodSplatterParticles", &M::BloodSplatterParticles);
    t.Method("ReindeerDeath", &M::ReindeerDeath).Method("DestroyCorpseIfInvisible", &M::DestroyCorpseIfInvisible);
}

REGISTER_COMPONENT(ReindeerControl);
