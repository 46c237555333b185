/*
 * Turns each tagged soldier who enters the trigger into one hit: damage by distance, then either a
 * wound message or, for someone still alive until now, death with a scream and a kill message. The
 * messages appear only for the player's burst. A hit also sets the burst to remove itself a second
 * later.
 */
#include "artillery/CannonCaseShotDmgCol.h"

#include <algorithm>
#include <string>

#include "frame/QuickTextUI.h"
#include "frame/SoundClips.h"
#include "infantry/HumanStats.h"
#include "infantry/SoldierMotor.h"
#include "platform/AudioSource.h"
#include "platform/Collider.h"
#include "platform/Describe.h"
#include "platform/Random.h"
#include "platform/Transform.h"
#include "platform/World.h"

void CannonCaseShotDmgCol::OnTriggerEnter(Collider& other) {
    Object& victim = other.GetObject();
    const bool sideOne = victim.Tag == "SoldierS";
    if (!sideOne && victim.Tag != "SoldierN") return;
    SoldierMotor* body = victim.GetComponentInParent<SoldierMotor>();
    HumanStats* sheet = victim.GetComponentInParent<HumanStats>();
    if (!body || !sheet) return;
    FromSoldierMotor = body;
    // Read before the damage so that a body already dead is not killed, announced or voiced a
    // second time.
    const bool wasDead = body->Dead;
    const float distance = glm::distance(victim.GetTransform().Position(), GetTransform().Position());
    // At 2 m the heavy burst takes 750 and the other 125. The lower clamp keeps a distance near
    // zero from dividing without limit; with the default radius nobody entering loses less than
    // 300 or 50.
    sheet->Health -= (Gun42PounderType ? 1500.f : 250.f) / std::clamp(distance, 1.f, BlastRadius);
    QuickTextUI* text = QuickTextUI::Instance;
    if (sheet->Health > 0.f) {
        if (ShotByPlayer && text) text->SetText(sideOne ? "Finnish Soldier Wounded!" : "Soviet Soldier Wounded!");
    } else if (!wasDead) {
        body->SoldierDeath();
        if (ShotByPlayer && text) text->SetText(sideOne ? "Finnish Soldier Killed!" : "Soviet Soldier Killed!");
        const SoundClips* clips = SoundClips::Instance;
        AudioSource* voice = body->MainAudioSource.Get();
        // At most the first three voices are used; no clips or an empty list gives 0 and no
        // scream.
        const int screams = clips ? std::min(3, static_cast<int>(clips->DeathScreamVoices.size())) : 0;
        if (voice && screams > 0) voice->PlayOneShot(clips->DeathScreamVoices[Random::Range(0, screams)]);
    }
    Invoke("SelfDestruct", 1.f);
}

void CannonCaseShotDmgCol::SelfDestruct() {
    // Several victims each queue this call, so a burst already being destroyed is left alone.
    if (!GetObject().DestroyPending()) Destroy(&GetObject());
}

void CannonCaseShotDmgCol::Describe(TypeInfo<CannonCaseShotDmgCol>& t) {
    t.Field("FromSoldierMotor", &CannonCaseShotDmgCol::FromSoldierMotor)
        .Field("Gun42PounderType", &CannonCaseShotDmgCol::Gun42PounderType)
        .Field("ShotByPlayer", &CannonCaseShotDmgCol::ShotByPlayer)
        .Field("BlastRadius", &CannonCaseShotDmgCol::BlastRadius)
        .Method("SelfDestruct", &CannonCaseShotDmgCol::SelfDestruct);
}

REGISTER_COMPONENT(CannonCaseShotDmgCol);
