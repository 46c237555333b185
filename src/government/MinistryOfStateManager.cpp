/*
 * Turns the state ministry's policy settings into slow, steady changes in loyalty and foreign
 * relations. Every ten seconds the routine applies one small step per policy through NationManager
 * and MinistryOfForeignAffairsManager, so the effects build up for as long as a setting stands.
 */
#include "government/MinistryOfStateManager.h"

#include "government/NationManager.h"
#include "platform/Describe.h"
#include "platform/Random.h"
#include "rivals/MinistryOfForeignAffairsManager.h"

MinistryOfStateManager* MinistryOfStateManager::Instance = nullptr;

void MinistryOfStateManager::OnCreate() { Instance = this; }

void MinistryOfStateManager::OnStart() { StartRoutine("MainTimer"); }

void MinistryOfStateManager::OnDestroy() {
    if (Instance == this) Instance = nullptr;
}

void MinistryOfStateManager::PolicyEffects() {
    NationManager* nation = NationManager::Instance;
    MinistryOfForeignAffairsManager* foreign = MinistryOfForeignAffairsManager::Instance;
    // Both helpers do nothing when their manager is missing, so the policy steps below can call
    // them without testing.
    auto loyalty = [nation](float amount) {
        if (nation) nation->NationalRegimeLoyaltyChange(amount);
    };
    auto relations = [foreign](float usa, float soviet) {
        if (!foreign) return;
        foreign->BlueEmpireRelationChange(usa);
        foreign->RedEmpireRelationChange(soviet);
    };
    if (SatTV) {
        loyalty(-Random::Range(0.0001f, 0.001f));
        relations(0.0005f, 0.0005f);
    }
    loyalty(static_cast<float>(WelfareCheck) * 0.001f);
    // Applied on every pass whatever the policies are. With satellite television and
    // multinationals both on, one pass totals +0.0009 for the first relation and +0.0001 for the
    // second.
    relations(-0.0001f, 0.0001f);
    if (Multinationals) {
        loyalty(-Random::Range(0.00001f, 0.0001f));
        relations(0.0005f, -0.0005f);
    }
    // Needs its own test because CrimeLevel is read before the helper is called. An Immigration of
    // 1 at a crime level of 0.5 costs 0.01 loyalty per pass.
    if (nation) loyalty(-static_cast<float>(Immigration) * 0.02f * nation->CrimeLevel);
}

Routine MinistryOfStateManager::MainTimer() {
    for (;;) {
        co_await Wait(10.f);
        PolicyEffects();
    }
}

void MinistryOfStateManager::Describe(TypeInfo<MinistryOfStateManager>& t) {
    using M = MinistryOfStateManager;
    t.Field("PublicAssembly", &M::PublicAssembly).Field("WelfareCheck", &M::WelfareCheck).Field("DressCode", &M::DressCode)
        .Field("Immigration", &M::Immigration).Field("Housing", &M::Housing).Field("Cars", &M::Cars).Field("Fuel", &M::Fuel)
        .Field("Electricity", &M::Electricity).Field("Education", &M::Education).Field("Food", &M::Food)
        .Field("Water", &M::Water).Field("SatTV", &M::SatTV).Field("Multinationals", &M::Multinationals)
        .Field("PrivateVehicles", &M::PrivateVehicles);
    t.Routine("MainTimer", &M::MainTimer);
}

REGISTER_COMPONENT(MinistryOfStateManager);
