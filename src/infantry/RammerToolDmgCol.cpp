/*
 * Passes a contact of the rammer to melee::SideBlow with the officer's faction and command flag;
 * without a linked officer the contact does nothing.
 */
#include "infantry/RammerToolDmgCol.h"

#include "infantry/MeleeHits.h"
#include "platform/Describe.h"
#include "squad/OfficerAI.h"

void RammerToolDmgCol::OnCollisionEnter(const Collision& collision) {
    if (const OfficerAI* officer = FromOfficerAI.Get())
        melee::SideBlow(collision, officer->Faction, officer->CommandedByPlayer, 25.f, 25);
}

void RammerToolDmgCol::Describe(TypeInfo<RammerToolDmgCol>& t) { t.Field("FromOfficerAI", &RammerToolDmgCol::FromOfficerAI); }

REGISTER_COMPONENT(RammerToolDmgCol);
