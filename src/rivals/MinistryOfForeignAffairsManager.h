#pragma once
#include "platform/Component.h"

// The home nation's standing with every foreign party: war flags, relations and embassies, and the
// war test that brains, sensors and strongpoints ask. Relation drift and peace offers are the rival
// powers' own timers.
class MinistryOfForeignAffairsManager : public Component {
public:
    static MinistryOfForeignAffairsManager* Instance;

    // War flags: neighbours 3 to 8, the USA 10, the Soviet Union 11, the Nations United 12, royalists 13.
    bool NW_NationWar = false, W_NationWar = false, SW_NationWar = false, SE_NationWar = false, E_NationWar = false,
         NE_NationWar = false;
    bool BlueEmpireWar = false, RedEmpireWar = false, NationsUnitedWar = false, RoyalistWar = false;

    // Relations, nominally 0 hostile to 1 friendly.
    float BlueEmpireRelation = 0.5f, RedEmpireRelation = 0.5f, NW_NationRelation = 0.5f, W_NationRelation = 0.5f,
          SW_NationRelation = 0.5f, SE_NationRelation = 0.5f, E_NationRelation = 0.5f, NE_NationRelation = 0.5f;
    // Embassies allowed in the home nation, and the bias each adds to its relation's drift.
    bool BlueEmpireEmbassyAllowed = false, RedEmpireEmbassyAllowed = false, NW_NationEmbassyAllowed = false,
         W_NationEmbassyAllowed = false, SW_NationEmbassyAllowed = false, SE_NationEmbassyAllowed = false,
         E_NationEmbassyAllowed = false, NE_NationEmbassyAllowed = false;
    float BlueEmpireEmbassyFactor = 0.f, RedEmpireEmbassyFactor = 0.f, NW_NationEmbassyFactor = 0.f,
          W_NationEmbassyFactor = 0.f, SW_NationEmbassyFactor = 0.f, SE_NationEmbassyFactor = 0.f,
          E_NationEmbassyFactor = 0.f, NE_NationEmbassyFactor = 0.f;

    void OnCreate() override;
    void OnDestroy() override;

    // True for faction 1 and for a foreign party whose war flag is set; false for 2 and unknown codes.
    // Every battle scene holds the manager; without one the answer is false.
    static bool CheckFactionWarState(int faction);

    static void Describe(TypeInfo<MinistryOfForeignAffairsManager>& t);
};
