/*
 * Holds the table that ties a foreign power's faction code to its ministry fields, panel buttons,
 * offer threshold and texts, and finds a row by that code. Fields and buttons are pointers to
 * members, so a row stores no state of its own: it is joined with a manager or panel instance, as
 * in manager->*row.War, and one loop can treat the powers alike.
 */
#include "rivals/ForeignPowers.h"

#include "rivals/MinistryOfForeignAffairsManager.h"
#include "rivals/MinistryOfForeignAffairsUI.h"

namespace {
using M = MinistryOfForeignAffairsManager;
using UI = MinistryOfForeignAffairsUI;
} // namespace

// Row order has to match ForeignPowerIndex, which is not the faction code: ForeignPowers[NationNW]
// is row 2 and holds faction 3. ForeignPowerCount fixes the size at eight; a ninth row would not
// compile, while a dropped one would leave a last row of zeros and null pointers. The threshold is
// 0.3 for the first three rows and 0.25 for the rest: at a relation of 0.27, faction 4 is above
// its limit and faction 3 is not.
const ForeignPower ForeignPowers[ForeignPowerCount] = {
    {10, &M::BlueEmpireWar, &M::BlueEmpireRelation, &M::BlueEmpireEmbassyAllowed, &M::BlueEmpireEmbassyFactor,
     &UI::DeclareWarButtonBlueEmpire, &UI::MakePeaceButtonBlueEmp, 0.3f, "PeaceOfferTimeBlueEmpire",
     "USA has declared War on Quelmira!", "USA has declared War!", "USA is offering Peace.",
     "USA is offering Peace. Ministry of Foreign Affiars is awaiting you decision."},
    {11, &M::RedEmpireWar, &M::RedEmpireRelation, &M::RedEmpireEmbassyAllowed, &M::RedEmpireEmbassyFactor,
     &UI::DeclareWarButtonRedEmpire, &UI::MakePeaceButtonRedEmpire, 0.3f, "PeaceOfferTimeRedEmpire",
     "The Soviet Union has declared War on Quelmira!", "The Soviet Union has declared War!",
     "The Soviet Union is offering Peace.",
     "The Soviet Union is offering Peace. Ministry of Foreign Affiars is awaiting you decision."},
    {3, &M::NW_NationWar, &M::NW_NationRelation, &M::NW_NationEmbassyAllowed, &M::NW_NationEmbassyFactor,
     &UI::DeclareWarButtonNW, &UI::MakePeaceButtonNW, 0.3f, "PeaceOfferTimeTUN",
     "North-West Nation (TUN) has declared War on Quelmira!", "TUN has declared War!",
     "North-West Nation (TUN) is offering Peace.",
     "TUN is offering Peace. Ministry of Foreign Affiars is awaiting you decision."},
    {4, &M::W_NationWar, &M::W_NationRelation, &M::W_NationEmbassyAllowed, &M::W_NationEmbassyFactor,
     &UI::DeclareWarButtonW, &UI::MakePeaceButtonW, 0.25f, "PeaceOfferTimeALG",
     "West Nation (ALG) has declared War on Quelmira!", "ALG has declared War!", "West Nation (ALG) is offering Peace.",
     "ALG is offering Peace. Ministry of Foreign Affiars is awaiting you decision."},
    {5, &M::SW_NationWar, &M::SW_NationRelation, &M::SW_NationEmbassyAllowed, &M::SW_NationEmbassyFactor,
     &UI::DeclareWarButtonSW, &UI::MakePeaceButtonSW, 0.25f, "PeaceOfferTimeNIR",
     "South-West Nation (NIR) has declared War on Quelmira!", "NIR has declared War!",
     "South-West Nation (NIR) is offering Peace.",
     "NIR is offering Peace. Ministry of Foreign Affiars is awaiting you decision."},
    {6, &M::SE_NationWar, &M::SE_NationRelation, &M::SE_NationEmbassyAllowed, &M::SE_NationEmbassyFactor,
     &UI::DeclareWarButtonSE, &UI::MakePeaceButtonSE, 0.25f, "PeaceOfferTimeCHA",
     "South-East Nation (CHA) has declared War on Quelmira!", "CHA has declared War!",
     "South-East Nation (CHA) is offering Peace.",
     "CHA is offering Peace. Ministry of Foreign Affiars is awaiting you decision."},
    {7, &M::E_NationWar, &M::E_NationRelation, &M::E_NationEmbassyAllowed, &M::E_NationEmbassyFactor,
     &UI::DeclareWarButtonE, &UI::MakePeaceButtonE, 0.25f, "PeaceOfferTimeSUD",
     "East Nation (SUD) has declared War on Quelmira!", "SUD has declared War!", "East Nation (SUD) is offering Peace.",
     "SUD is offering Peace. Ministry of Foreign Affiars is awaiting you decision."},
    {8, &M::NE_NationWar, &M::NE_NationRelation, &M::NE_NationEmbassyAllowed, &M::NE_NationEmbassyFactor,
     &UI::DeclareWarButtonNE, &UI::MakePeaceButtonNE, 0.25f, "PeaceOfferTimeEGY",
     "North-East Nation (EGY) has declared War on Quelmira!", "EGY has declared War!", "EGY is offering Peace.",
     "EGY is offering Peace. Ministry of Foreign Affiars is awaiting you decision."},
};

// The result points into the table itself and stays valid for the whole run. Looping by reference
// matters, because the address of a copy would dangle.
const ForeignPower* ForeignPowerOf(int faction) {
    for (const ForeignPower& p : ForeignPowers)
        if (p.Faction == faction) return &p;
    // Codes such as 1, 2 and 9 end here, so a caller has to test for null before using the row.
    return nullptr;
}
