#pragma once
// The eight foreign powers as the foreign ministry and its panel both see them: the manager's
// fields of each, its buttons on the panel, and the texts of its declaration and offers. One row
// per power, in the order of the drift and of the war and peace step.
#include "platform/Ref.h"

class MinistryOfForeignAffairsManager;
class MinistryOfForeignAffairsUI;

struct ForeignPower {
    int Faction;
    bool MinistryOfForeignAffairsManager::*War;
    float MinistryOfForeignAffairsManager::*Relation;
    bool MinistryOfForeignAffairsManager::*Embassy;
    float MinistryOfForeignAffairsManager::*EmbassyFactor;
    ObjectRef MinistryOfForeignAffairsUI::*DeclareWarButton;
    ObjectRef MinistryOfForeignAffairsUI::*MakePeaceButton;
    float OfferThreshold;                      // a power at war warmer than this may offer peace
    const char* DelayedOffer;                  // the delayed call's name
    const char* Declaration;                   // intel
    const char* Headline;
    const char* Offer;                         // intel of the 60 s step's offer
    const char* DelayedOfferText;              // intel of the delayed offer
};

enum ForeignPowerIndex { BlueEmpire, RedEmpire, NationNW, NationW, NationSW, NationSE, NationE, NationNE, ForeignPowerCount };

extern const ForeignPower ForeignPowers[ForeignPowerCount];

// The row of a faction code, or null for a code that is no foreign power.
const ForeignPower* ForeignPowerOf(int faction);
