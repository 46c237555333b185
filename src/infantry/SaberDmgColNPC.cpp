/*
 * Hands a contact of the blade to melee::SideBlow with its wielder's faction and command flag. The
 * officer is asked first and the rider only when no officer is linked, so one contact never
 * strikes twice.
 */
#include "infantry/SaberDmgColNPC.h"

#include "infantry/MeleeHits.h"
#include "platform/Describe.h"
#include "squad/CavalryAI.h"
#include "squad/OfficerAI.h"

void SaberDmgColNPC::OnCollisionEnter(const Collision& collision) {
    if (const OfficerAI* officer = FromOfficerAI.Get())
        melee::SideBlow(collision, officer->Faction, officer->CommandedByPlayer, 100.f, 50);
    else if (const CavalryAI* rider = FromCavalryAI.Get())
        melee::SideBlow(collision, rider->Faction, rider->CommandedByPlayer, 100.f, 50);
}

void SaberDmgColNPC::Describe(TypeInfo<SaberDmgColNPC>& t) {
    t.Field("FromOfficerAI", &SaberDmgColNPC::FromOfficerAI).Field("FromCavalryAI", &SaberDmgColNPC::FromCavalryAI);
}

REGISTER_COMPONENT(SaberDmgColNPC);
