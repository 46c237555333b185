/*
 * Starts a formation with full health entries and a random high morale, and averages the entries
 * on request. OnStart does not run the average: after a change to SoldierHealth,
 * FormationHealthUpdate has to be called, or FormationHealth keeps its old value.
 */
#include "squad/FormationStats.h"

#include <numeric>

#include "platform/Describe.h"
#include "platform/Random.h"

void FormationStats::OnStart() {
    // Replaces whatever the template held with MaxSoldiers entries of 100, however many men have
    // joined.
    SoldierHealth.assign(MaxSoldiers, 100.f);
    FormationMorale = Random::Range(90.f, 100.f);
}

void FormationStats::FormationHealthUpdate() {
    totalsoldierhealth = std::accumulate(SoldierHealth.begin(), SoldierHealth.end(), 0.f);
    // An entry of 0 still counts in the divisor: 100, 100, 50 and 0 total 250 and average 62.5. An
    // empty list gives 0 instead of a division by zero.
    FormationHealth = SoldierHealth.empty() ? 0.f : totalsoldierhealth / static_cast<float>(SoldierHealth.size());
}

void FormationStats::Describe(TypeInfo<FormationStats>& t) {
    t.Field("Faction", &FormationStats::Faction)
        .Field("Soldiers", &FormationStats::Soldiers)
        .Field("SoldierHealth", &FormationStats::SoldierHealth)
        .Field("totalsoldierhealth", &FormationStats::totalsoldierhealth)
        .Field("FormationHealth", &FormationStats::FormationHealth)
        .Field("FormationMorale", &FormationStats::FormationMorale)
        .Field("FormationId", &FormationStats::FormationId)
        .Field("FormationType", &FormationStats::FormationType)
        .Field("FormationName", &FormationStats::FormationName)
        .Field("PlayerControlled", &FormationStats::PlayerControlled)
        .Field("SoldiersInFormation", &FormationStats::SoldiersInFormation)
        .Field("Formation8", &FormationStats::Formation8)
        .Field("FormationXP", &FormationStats::FormationXP)
        .Field("OfficerSkill", &FormationStats::OfficerSkill)
        .Field("HomeBarracks", &FormationStats::HomeBarracks)
        .Field("StartPos", &FormationStats::StartPos)
        .Field("RocketIsSetup", &FormationStats::RocketIsSetup)
        .Field("FormationInfoDisplayText", &FormationStats::FormationInfoDisplayText);
    t.Method("FormationHealthUpdate", &FormationStats::FormationHealthUpdate);
}

REGISTER_COMPONENT(FormationStats);
