#pragma once
#include "platform/Component.h"

// The home nation's standing with the foreign powers: relations, war and embassy flags, and the war
// test that brains, sensors and strongpoints ask. Once a minute the relations drift, a power that
// has fallen out declares war and one at war that has warmed up offers peace. The player's own
// declarations, treaties and embassies are the foreign-affairs panel's.
class MinistryOfForeignAffairsManager : public Component {
public:
    static MinistryOfForeignAffairsManager* Instance;

    // Nominally 0 hostile to 1 friendly. The great powers' stay within 0..1; the neighbours' are
    // plain sums and may leave that range.
    float BlueEmpireRelation = 0.5f, RedEmpireRelation = 0.5f, NW_NationRelation = 0.5f, W_NationRelation = 0.5f,
          SW_NationRelation = 0.5f, SE_NationRelation = 0.5f, E_NationRelation = 0.5f, NE_NationRelation = 0.5f;
    // Neighbours 3 to 8, the USA 10, the Soviet Union 11, the Nations United 12, royalists 13.
    bool BlueEmpireWar = false, RedEmpireWar = false, RoyalistWar = false, NW_NationWar = false, W_NationWar = false,
         SW_NationWar = false, SE_NationWar = false, E_NationWar = false, NE_NationWar = false,
         NationsUnitedWar = false;
    // Embassies allowed in the home nation, and the bias each adds to the drift (0.005 while allowed).
    bool BlueEmpireEmbassyAllowed = false, RedEmpireEmbassyAllowed = false, NW_NationEmbassyAllowed = false,
         W_NationEmbassyAllowed = false, SW_NationEmbassyAllowed = false, SE_NationEmbassyAllowed = false,
         E_NationEmbassyAllowed = false, NE_NationEmbassyAllowed = false;
    float BlueEmpireEmbassyFactor = 0.f, RedEmpireEmbassyFactor = 0.f, NW_NationEmbassyFactor = 0.f,
          W_NationEmbassyFactor = 0.f, SW_NationEmbassyFactor = 0.f, SE_NationEmbassyFactor = 0.f,
          E_NationEmbassyFactor = 0.f, NE_NationEmbassyFactor = 0.f;

    void OnCreate() override;
    void OnStart() override;
    void OnDestroy() override;

    // True for faction 1 and for a foreign party whose war flag is set; false for 2, 9 and unknown
    // codes. Every battle scene holds the manager; without one the answer is false but for 1.
    static bool CheckFactionWarState(int Faction);

    void BlueEmpireRelationChange(float amount);       // clamped to 0..1
    void RedEmpireRelationChange(float amount);
    // One drift, declaration and offer step.
    void UpdateForeignRelations();
    // The delayed peace offer of a power that has just gone to war: 300 to 1200 s later.
    void PeaceOfferTimerStartInvoke(int faction);
    void PeaceOfferTimeTUN();
    void PeaceOfferTimeALG();
    void PeaceOfferTimeNIR();
    void PeaceOfferTimeCHA();
    void PeaceOfferTimeSUD();
    void PeaceOfferTimeEGY();
    void PeaceOfferTimeBlueEmpire();
    void PeaceOfferTimeRedEmpire();

    Routine RelationsUpdateTimer();                    // every 60 s, the first 60 s after the start

    static void Describe(TypeInfo<MinistryOfForeignAffairsManager>& t);

private:
    void DelayedPeaceOffer(int power);
};
