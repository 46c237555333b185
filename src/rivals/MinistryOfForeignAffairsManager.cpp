#include "rivals/MinistryOfForeignAffairsManager.h"

#include "platform/Describe.h"

MinistryOfForeignAffairsManager* MinistryOfForeignAffairsManager::Instance = nullptr;

void MinistryOfForeignAffairsManager::OnCreate() { Instance = this; }

void MinistryOfForeignAffairsManager::OnDestroy() {
    if (Instance == this) Instance = nullptr;
}

bool MinistryOfForeignAffairsManager::CheckFactionWarState(int faction) {
    if (faction == 1) return true;
    const MinistryOfForeignAffairsManager* m = Instance;
    if (!m) return false;
    switch (faction) {
    case 3: return m->NW_NationWar;
    case 4: return m->W_NationWar;
    case 5: return m->SW_NationWar;
    case 6: return m->SE_NationWar;
    case 7: return m->E_NationWar;
    case 8: return m->NE_NationWar;
    case 10: return m->BlueEmpireWar;
    case 11: return m->RedEmpireWar;
    case 12: return m->NationsUnitedWar;
    case 13: return m->RoyalistWar;
    default: return false;
    }
}

void MinistryOfForeignAffairsManager::Describe(TypeInfo<MinistryOfForeignAffairsManager>& t) {
    using M = MinistryOfForeignAffairsManager;
    t.Field("NW_NationWar", &M::NW_NationWar).Field("W_NationWar", &M::W_NationWar)
        .Field("SW_NationWar", &M::SW_NationWar).Field("SE_NationWar", &M::SE_NationWar)
        .Field("E_NationWar", &M::E_NationWar).Field("NE_NationWar", &M::NE_NationWar)
        .Field("BlueEmpireWar", &M::BlueEmpireWar).Field("RedEmpireWar", &M::RedEmpireWar)
        .Field("NationsUnitedWar", &M::NationsUnitedWar).Field("RoyalistWar", &M::RoyalistWar);
    t.Field("BlueEmpireRelation", &M::BlueEmpireRelation).Field("RedEmpireRelation", &M::RedEmpireRelation)
        .Field("NW_NationRelation", &M::NW_NationRelation).Field("W_NationRelation", &M::W_NationRelation)
        .Field("SW_NationRelation", &M::SW_NationRelation).Field("SE_NationRelation", &M::SE_NationRelation)
        .Field("E_NationRelation", &M::E_NationRelation).Field("NE_NationRelation", &M::NE_NationRelation);
    t.Field("BlueEmpireEmbassyAllowed", &M::BlueEmpireEmbassyAllowed)
        .Field("RedEmpireEmbassyAllowed", &M::RedEmpireEmbassyAllowed)
        .Field("NW_NationEmbassyAllowed", &M::NW_NationEmbassyAllowed)
        .Field("W_NationEmbassyAllowed", &M::W_NationEmbassyAllowed)
        .Field("SW_NationEmbassyAllowed", &M::SW_NationEmbassyAllowed)
        .Field("SE_NationEmbassyAllowed", &M::SE_NationEmbassyAllowed)
        .Field("E_NationEmbassyAllowed", &M::E_NationEmbassyAllowed)
        .Field("NE_NationEmbassyAllowed", &M::NE_NationEmbassyAllowed);
    t.Field("BlueEmpireEmbassyFactor", &M::BlueEmpireEmbassyFactor)
        .Field("RedEmpireEmbassyFactor", &M::RedEmpireEmbassyFactor)
        .Field("NW_NationEmbassyFactor", &M::NW_NationEmbassyFactor)
        .Field("W_NationEmbassyFactor", &M::W_NationEmbassyFactor)
        .Field("SW_NationEmbassyFactor", &M::SW_NationEmbassyFactor)
        .Field("SE_NationEmbassyFactor", &M::SE_NationEmbassyFactor)
        .Field("E_NationEmbassyFactor", &M::E_NationEmbassyFactor)
        .Field("NE_NationEmbassyFactor", &M::NE_NationEmbassyFactor);
}

REGISTER_COMPONENT(MinistryOfForeignAffairsManager);
