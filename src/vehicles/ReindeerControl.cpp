#include "vehicles/ReindeerControl.h"

#include "platform/Animator.h"
#include "platform/Describe.h"
#include "platform/Rigidbody.h"
#include "platform/World.h"

void ReindeerControl::ReindeerDeath() {
    if (Dead) return;
    Dead = true;
    Object& deer = GetObject();
    deer.Tag = "Corpse";
    if (auto* animator = deer.GetComponent<Animator>()) animator->SetEnabled(false);
    if (auto* body = deer.GetComponent<Rigidbody>()) {
        body->SetVelocity(Vector3(0.f));
        body->IsKinematic = true;
    }
    // ... switching its brain and motor off comes with them.
    Destroy(&deer, CorpseTime);
}

void ReindeerControl::Describe(TypeInfo<ReindeerControl>& t) {
    t.Field("HP", &ReindeerControl::HP)
        .Field("BloodSplatterParticles", &ReindeerControl::BloodSplatterParticles)
        .Field("Dead", &ReindeerControl::Dead)
        .Field("CorpseTime", &ReindeerControl::CorpseTime);
    t.Method("ReindeerDeath", &ReindeerControl::ReindeerDeath);
}

REGISTER_COMPONENT(ReindeerControl);
