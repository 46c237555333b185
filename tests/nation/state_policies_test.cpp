// The ministry of state's policies as ten seconds pass: what each moves of the regime's loyalty and
// of the USA's and the Soviet Union's relations, and the drift that comes every tick whatever the
// policies.
#include <gtest/gtest.h>

#include "government/MinistryOfStateManager.h"
#include "government/NationManager.h"
#include "rivals/MinistryOfForeignAffairsManager.h"
#include "support/TestWorld.h"

TEST(StatePolicies, EachTenSecondsThePoliciesMoveLoyaltyAndTheGreatPowersRelations) {
    struct Case {
        const char* Name;
        bool SatTV, Multinationals;
        int Welfare, Immigration;
        float Crime;
        float Usa, Soviet;                     // after one tick, from 0.5
        float LoyaltyLow, LoyaltyHigh;         // after one tick, from 0.5
    };
    const Case cases[] = {
        {"all at 0: the drift alone", false, false, 0, 0, 0.f, 0.4999f, 0.5001f, 0.5f, 0.5f},
        {"satellite TV", true, false, 0, 0, 0.f, 0.5004f, 0.5006f, 0.499f, 0.4999f},
        {"multinationals", false, true, 0, 0, 0.f, 0.5004f, 0.4996f, 0.4999f, 0.49999f},
        {"welfare at 10", false, false, 10, 0, 0.f, 0.4999f, 0.5001f, 0.51f, 0.51f},
        // The nation's own tick rebuilds the crime from its immigration share (about 0.2) before
        // or after the ministry's.
        {"immigration 10 at crime 0.5", false, false, 0, 10, 0.5f, 0.4999f, 0.5001f, 0.399f, 0.466f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        TestWorld w = TestWorld::Load("tests/scenes/nation/state_policies.json");
        MinistryOfStateManager& state = *MinistryOfStateManager::Instance;
        state.SatTV = c.SatTV;
        state.Multinationals = c.Multinationals;
        state.WelfareCheck = c.Welfare;
        state.Immigration = c.Immigration;
        NationManager::Instance->CrimeLevel = c.Crime;
        const MinistryOfForeignAffairsManager& foreign = *MinistryOfForeignAffairsManager::Instance;

        w.Seconds(9.5);
        EXPECT_FLOAT_EQ(foreign.BlueEmpireRelation, 0.5f) << "the first tick comes 10 s in";
        w.Seconds(1);
        EXPECT_NEAR(foreign.BlueEmpireRelation, c.Usa, 1e-6f);
        EXPECT_NEAR(foreign.RedEmpireRelation, c.Soviet, 1e-6f);
        const float loyalty = NationManager::Instance->NationalRegimeLoyalty;
        EXPECT_GE(loyalty, c.LoyaltyLow - 1e-6f);
        EXPECT_LE(loyalty, c.LoyaltyHigh + 1e-6f);
    }
}
