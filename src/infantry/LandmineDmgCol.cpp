/*
 * Turns an entry into the blast trigger into a push and a loss of health that falls with distance.
 * Soldiers go through melee::Strike, whose result picks the report and the cry, while the player
 * loses points straight from PlayerStats. Both paths end by booking the trigger's removal; other
 * tags return before that.
 */
#include "infantry/LandmineDmgCol.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "frame/QuickTextUI.h"
#include "infantry/HumanStats.h"
#include "infantry/LandmineControl.h"
#include "infantry/MeleeHits.h"
#include "infantry/SoldierMotor.h"
#include "platform/AudioSource.h"
#include "platform/Collider.h"
#include "platform/Describe.h"
#include "platform/Object.h"
#include "platform/Rigidbody.h"
#include "platform/World.h"
#include "player/PlayerStats.h"

namespace {
constexpr float PushForce = 6000.f, PushRadius = 10.f;
constexpr float EndAfterHit = 1.f;

void Push(Rigidbody* body, const Vector3& centre) {
    if (body) body->AddExplosionForce(PushForce, centre, PushRadius, 1.f);
}
} // namespace

// At 2 m the harm is 125. Nearer than 0.25 m it stays at 1000, which also keeps the division off
// zero, and beyond 6 m it stays at about 41.7.
float LandmineDmgCol::DamageAt(float distance) { return 250.f / std::clamp(distance, 0.25f, 6.f); }

void LandmineDmgCol::OnTriggerEnter(Collider& other) {
    Object& what = other.GetObject();
    const std::string tag = what.Tag;          // a copy: a death retags the person "Corpse"
    const Vector3 centre = GetTransform().Position();
    // Measured between the two positions, not to the nearest point of the collider.
    const float damage = DamageAt(glm::distance(other.GetTransform().Position(), centre));
    const bool planted = FromLandMineControl && FromLandMineControl->PlantedByPlayer;
    if (tag == "SoldierS" || tag == "SoldierN") {
        const bool sideOne = tag == "SoldierS";
        SoldierMotor* body = what.GetComponent<SoldierMotor>();
        FromSoldierMotor = body;
        Push(what.GetComponentInParent<Rigidbody>(), centre);
        AudioSource* voice = body ? body->MainAudioSource.Get() : nullptr;
        switch (melee::Strike(what, damage)) {
        case melee::Blow::Wounded:
            if (planted && QuickTextUI::Instance)
                QuickTextUI::Instance->SetText(sideOne ? "Axis Soldier Wounded!" : "Soviet Soldier Wounded!");
            // A random value from 0 to 1 is above -1 each time, so the wounded list is used and
            // the 0 screams do not matter.
            melee::Cry(voice, -1.f, 0);
            break;
        case melee::Blow::Killed:
            if (planted && QuickTextUI::Instance)
                QuickTextUI::Instance->SetText(sideOne ? "Axis Soldier Killed!" : "Soviet Soldier Killed!");
            // No value exceeds 2, so the cry is one of the first three death screams.
            melee::Cry(voice, 2.f, 3);
            break;
        default: break;
        }
    } else if (tag == "Player") {
        Push(what.GetComponentInParent<Rigidbody>(), centre);
        if (PlayerStats* stats = PlayerStats::Instance) {
            // Rounded to whole points: the 41.7 of the outer range takes 42.
            stats->Health -= static_cast<int>(std::lround(damage));
            stats->HealthUpdate();
        }
    } else {
        return;
    }
    // Each further person books this again; the first booking to come due destroys the object.
    Invoke("SelfDestruct", EndAfterHit);
}

void LandmineDmgCol::SelfDestruct() { Destroy(&GetObject()); }

void LandmineDmgCol::Describe(TypeInfo<LandmineDmgCol>& t) {
    t.Field("FromLandMineControl", &LandmineDmgCol::FromLandMineControl)
        .Field("FromSoldierMotor", &LandmineDmgCol::FromSoldierMotor);
    t.Method("SelfDestruct", &LandmineDmgCol::SelfDestruct);
}

REGISTER_COMPONENT(LandmineDmgCol);
