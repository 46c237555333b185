/*
 * Keeps the MusicianNear flags in step with the trigger: entry and exit both go through Mark,
 * which checks the side and sets or clears the flag. Mark also remembers whom it has marked, and
 * OnDisable uses that record to clear the flags when no exit will come.
 */
#include "infantry/MusicianDetect.h"

#include <algorithm>

#include "frame/GameManager.h"
#include "infantry/SoldierAI.h"
#include "platform/Collider.h"
#include "platform/Describe.h"
#include "platform/Object.h"
#include "platform/Rigidbody.h"
#include "player/PlayerStats.h"

namespace {

// The soldier brain a collider belongs to, on its own object or its body's: an officer, a vehicle or
// a sensor of the same tag carries none and is left alone.
SoldierAI* BrainOf(const Collider& collider) {
    if (SoldierAI* brain = collider.GetObject().GetComponent<SoldierAI>()) return brain;
    const Rigidbody* body = collider.AttachedRigidbody();
    return body ? body->GetObject().GetComponent<SoldierAI>() : nullptr;
}

} // namespace

void MusicianDetect::OnTriggerEnter(Collider& other) { Mark(other, true); }

void MusicianDetect::OnTriggerExit(Collider& other) { Mark(other, false); }

void MusicianDetect::Mark(Collider& other, bool near) {
    const SoldierAI* musician = FromSoldierAI.Get();
    if (!musician) return;
    const bool sideTwo = musician->Soviet;
    const std::string& tag = other.GetObject().Tag;

    // Soldiers of the other side fail this test, go on to the player check and leave there
    // untouched.
    if (tag == (sideTwo ? "SoldierN" : "SoldierS")) {
        SoldierAI* brain = BrainOf(other);
        if (!brain) return;
        brain->MusicianNear = near;
        // The brain is taken out first on entry as well as on exit, so entering twice leaves one
        // entry. References whose soldier is gone are dropped in the same pass.
        std::erase_if(marked, [brain](const Ref<SoldierAI>& b) { return !b || b.Get() == brain; });
        if (near) marked.emplace_back(brain);
        return;
    }
    if (tag != "Player") return;
    // Without a GameManager the player counts as side one here.
    const bool playerOnSideTwo = GameManager::Instance && GameManager::Instance->UnionFaction;
    if (playerOnSideTwo != sideTwo || !PlayerStats::Instance) return;
    PlayerStats::Instance->MusicianNear = near;
    markedPlayer = near;
}

void MusicianDetect::OnDisable() {
    // Only flags this aura has set are cleared. A soldier may have been destroyed since he was
    // marked, so each reference is tested.
    for (const Ref<SoldierAI>& brain : marked)
        if (SoldierAI* b = brain.Get()) b->MusicianNear = false;
    marked.clear();
    if (markedPlayer && PlayerStats::Instance) PlayerStats::Instance->MusicianNear = false;
    markedPlayer = false;
}

void MusicianDetect::Describe(TypeInfo<MusicianDetect>& t) { t.Field("FromSoldierAI", &MusicianDetect::FromSoldierAI); }

REGISTER_COMPONENT(MusicianDetect);
