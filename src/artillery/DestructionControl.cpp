/*
 * Takes a building down through its damage models and, separately, burns it. Hits enter through
 * UpdateHP, which advances State and swaps the visible model; FireStart sets two timers instead,
 * and CollapseByFire reads State to learn which model to clear away. Each spawned model is kept in
 * a field because a later step has to hide or destroy it. The fire itself changes neither HP nor
 * State.
 */
#include "artillery/DestructionControl.h"

#include "nation/NuclearManager.h"
#include "nation/NuclearReactorControlRoom.h"
#include "platform/AudioSource.h"
#include "platform/Describe.h"
#include "platform/Random.h"
#include "platform/Transform.h"
#include "platform/World.h"

namespace {

// No rotation, with w first: fire and burnt remains stand upright however the building is turned.
const Quaternion Upright(1.f, 0.f, 0.f, 0.f);

void SwitchOff(const std::vector<ObjectRef>& parts) {
    for (const ObjectRef& part : parts)
        if (part) part->SetActive(false);
}

} // namespace

void DestructionControl::UpdateHP() {
    // With the default limits, hits take 100 to 60 (light damage) and then 20 (heavy damage). A
    // state whose prefab is missing is not entered, so without LightDmgPrefab heavy damage is not
    // reached either.
    HP -= 40.f;
    if (State == 0 && HP <= LightDmgHP && LightDmgPrefab) {
        LightDamage();
        if (NuclearReactor) {
            // State has already left 0, so later hits do not come here again. Without a programme
            // or control room the damage simply stands.
            NuclearManager* programme = NuclearManager::Instance;
            if (NuclearReactorControlRoom* room = programme ? programme->RefReactorControlRoom.Get() : nullptr) room->Meltdown();
        }
    } else if (State == 1 && HP <= HeavyDmgHP && HeavyDmgPrefab) {
        HeavyDamage();
    }
}

void DestructionControl::LightDamage() {
    State = 1;
    SwitchOff(OriginalObjects);
    // Where an alternative model is set, each of the two is chosen about half the time.
    const TemplateRef& model = LightDmgAltPrefab && Random::Value() <= 0.5f ? LightDmgAltPrefab : LightDmgPrefab;
    const Transform& at = GetTransform();
    SpawnObjectLightDmg = Instantiate(model, at.Position(), at.Rotation(), &GetObject());
    if (AudioSource* sound = AudioToStop.Get()) sound->Stop();
}

void DestructionControl::HeavyDamage() {
    State = 2;
    // Heavy damage follows only from light damage, so the light model is the one to hide; the
    // original parts are off already.
    if (SpawnObjectLightDmg) SpawnObjectLightDmg->SetActive(false);
    const Transform& at = GetTransform();
    SpawnObjectHeavyDmg = Instantiate(HeavyDmgPrefab, at.Position(), at.Rotation(), &GetObject());
}

void DestructionControl::FireStart() {
    if (FireStarted) return;
    if (FirePrefab) Fire = Instantiate(FirePrefab, GetTransform().Position(), Upright);
    // With the default 60 seconds the building collapses at 36 and the flames go at 60, so the
    // change of model happens while it still burns. Both timers run even without a fire effect.
    Invoke("CollapseByFire", 0.6f * static_cast<float>(FireDuration));
    Invoke("FireEnd", static_cast<float>(FireDuration));
    FireStarted = true;
}

void DestructionControl::CollapseByFire() {
    if (GetObject().DestroyPending()) return;
    // Only the model now showing has to go; the original parts need switching off only if no hit
    // had changed the building before.
    if (State == 2 && SpawnObjectHeavyDmg) Destroy(SpawnObjectHeavyDmg.Get());
    else if (State == 1 && SpawnObjectLightDmg) Destroy(SpawnObjectLightDmg.Get());
    else if (State == 0) SwitchOff(OriginalObjects);
    if (FireDmgPrefab) SpawnObjectFireDmg = Instantiate(FireDmgPrefab, GetTransform().Position(), Upright);
}

void DestructionControl::FireEnd() {
    if (Fire) Destroy(Fire.Get());
}

void DestructionControl::Describe(TypeInfo<DestructionControl>& t) {
    using D = DestructionControl;
    t.Field("HP", &D::HP)
        .Field("State", &D::State)
        .Field("LightDmgHP", &D::LightDmgHP)
        .Field("HeavyDmgHP", &D::HeavyDmgHP)
        .Field("OriginalObjects", &D::OriginalObjects)
        .Field("LightDmgPrefab", &D::LightDmgPrefab)
        .Field("LightDmgAltPrefab", &D::LightDmgAltPrefab)
        .Field("HeavyDmgPrefab", &D::HeavyDmgPrefab)
        .Field("FireDmgPrefab", &D::FireDmgPrefab)
        .Field("SpawnObjectLightDmg", &D::SpawnObjectLightDmg)
        .Field("SpawnObjectHeavyDmg", &D::SpawnObjectHeavyDmg)
        .Field("SpawnObjectFireDmg", &D::SpawnObjectFireDmg)
        .Field("Bunker", &D::Bunker)
        .Field("Combustable", &D::Combustable)
        .Field("AudioToStop", &D::AudioToStop)
        .Field("FireStarted", &D::FireStarted)
        .Field("FireDuration", &D::FireDuration)
        .Field("FirePrefab", &D::FirePrefab)
        .Field("Fire", &D::Fire)
        .Field("HouseType", &D::HouseType)
        .Field("RefHouseControl", &D::RefHouseControl)
        .Field("NuclearReactor", &D::NuclearReactor);
    // Invoke names CollapseByFire and FireEnd by these strings, so a renamed method must be
    // changed in both places.
    t.Method("UpdateHP", &D::UpdateHP)
        .Method("FireStart", &D::FireStart)
        .Method("CollapseByFire", &D::CollapseByFire)
        .Method("FireEnd", &D::FireEnd);
}

REGISTER_COMPONENT(DestructionControl);
