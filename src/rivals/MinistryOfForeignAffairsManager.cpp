/*
 * Keeps the relation, war and embassy fields of the foreign powers and reaches them through the
 * ForeignPowers table, whose member pointers pick the right field for each row. Once a minute
 * UpdateForeignRelations first drifts the relations, then goes over the powers again to offer
 * peace or declare war. A declaration also schedules a later offer, which arrives in one of the
 * PeaceOfferTime methods and from there in DelayedPeaceOffer. An offer ends no war here: it posts
 * a message and shows the panel's treaty button, and the panel clears the flag.
 */
#include "rivals/MinistryOfForeignAffairsManager.h"

#include <algorithm>

#include "frame/QuickTextUI.h"
#include "government/IntelManager.h"
#include "platform/Describe.h"
#include "platform/Random.h"
#include "platform/Show.h"
#include "rivals/BlueEmpireManager.h"
#include "rivals/ForeignPowers.h"
#include "rivals/MinistryOfForeignAffairsUI.h"

MinistryOfForeignAffairsManager* MinistryOfForeignAffairsManager::Instance = nullptr;

namespace {

using M = MinistryOfForeignAffairsManager;

// The drift's range for each power, in the order of ForeignPowers. A great power's floor is lowered
// by the other great power's embassy.
struct Drift {
    // Lower end of one step's gain, before LowerBy is subtracted.
    float Low;
    float M::*LowerBy;                         // null: a fixed floor
    // Upper end of the gain, to which the power's own embassy factor is added.
    float High;
};

// Matched with ForeignPowers by position alone, so a row moved in one table must move in the
// other. Without embassies the middle of the first range is -0.001 and of the second +0.0005; the
// other ranges are centred on 0.
constexpr Drift Drifts[ForeignPowerCount] = {
    {-0.04f, &M::RedEmpireEmbassyFactor, 0.038f}, {-0.024f, &M::BlueEmpireEmbassyFactor, 0.025f},
    {-0.05f, nullptr, 0.05f}, {-0.04f, nullptr, 0.04f}, {-0.06f, nullptr, 0.06f},
    {-0.08f, nullptr, 0.08f}, {-0.05f, nullptr, 0.05f}, {-0.025f, nullptr, 0.025f},
};

// Takes a pointer to the panel's member rather than the button itself, so the panel is looked up
// at the moment of use. Without a panel the call does nothing and the simulation goes on.
void ShowPanelButton(const ObjectRef MinistryOfForeignAffairsUI::*button, bool shown) {
    if (MinistryOfForeignAffairsUI* panel = MinistryOfForeignAffairsUI::Instance) Show(panel->*button, shown);
}

} // namespace

void MinistryOfForeignAffairsManager::OnCreate() { Instance = this; }

void MinistryOfForeignAffairsManager::OnStart() { StartRoutine("RelationsUpdateTimer"); }

void MinistryOfForeignAffairsManager::OnDestroy() {
    // Only the registered manager clears the pointer; if another has taken its place, that one
    // stays reachable.
    if (Instance == this) Instance = nullptr;
}

// Faction 1 is answered before the instance is needed. Codes 12 and 13 have war flags but are
// tested by hand, ahead of the table lookup; a code for which the lookup finds no power counts as
// at peace.
bool MinistryOfForeignAffairsManager::CheckFactionWarState(int Faction) {
    if (Faction == 1) return true;
    const M* m = Instance;
    if (!m) return false;
    if (Faction == 12) return m->NationsUnitedWar;
    if (Faction == 13) return m->RoyalistWar;
    const ForeignPower* power = ForeignPowerOf(Faction);
    return power && m->*power->War;
}

void MinistryOfForeignAffairsManager::BlueEmpireRelationChange(float amount) {
    // What goes past a bound is lost, not stored up: 0.99 with a gain of 0.03 becomes 1, and a
    // later loss counts from there.
    BlueEmpireRelation = std::clamp(BlueEmpireRelation + amount, 0.f, 1.f);
}

void MinistryOfForeignAffairsManager::RedEmpireRelationChange(float amount) {
    RedEmpireRelation = std::clamp(RedEmpireRelation + amount, 0.f, 1.f);
}

Routine MinistryOfForeignAffairsManager::RelationsUpdateTimer() {
    for (;;) {
        co_await Wait(60.f);
        UpdateForeignRelations();
    }
}

// Two passes, so that the decisions below rest on relations that have all had this step's drift.
// Powers at war drift too, which is how a relation set to 0 by a declaration can climb back to its
// offer threshold.
void MinistryOfForeignAffairsManager::UpdateForeignRelations() {
    for (int i = 0; i < ForeignPowerCount; ++i) {
        const ForeignPower& p = ForeignPowers[i];
        const Drift& d = Drifts[i];
        // With both great powers' embassies open, the first row runs from -0.04 - 0.005 = -0.045
        // to 0.038 + 0.005 = 0.043: its own embassy raises the top, the rival's lowers the bottom.
        const float low = d.Low - (d.LowerBy ? this->*d.LowerBy : 0.f);
        const float gain = Random::Range(low, this->*p.EmbassyFactor + d.High);
        // The great powers must go through their clamping methods; adding to the field directly
        // would let them leave 0..1.
        if (p.Faction == 10) BlueEmpireRelationChange(gain);
        else if (p.Faction == 11) RedEmpireRelationChange(gain);
        else this->*p.Relation += gain;
    }

    for (const ForeignPower& p : ForeignPowers) {
        if (this->*p.War) {
            // The chance is drawn only above the threshold, and anew at each step, so an offer
            // takes about seven steps on average once the relation is high enough. It may be
            // repeated while the war lasts.
            if (this->*p.Relation > p.OfferThreshold && Random::Value() < 0.15f) {
                PostIntel(100, p.Offer);
                ShowPanelButton(p.MakePeaceButton, true);
            }
            // A power already at war must not reach the declaration below, which would put its
            // relation back to 0.
            continue;
        }
        // Widened first: the single-precision 0.1 lies just above a tenth and does not qualify.
        if (static_cast<double>(this->*p.Relation) > 0.1 || Random::Value() >= 0.5f) continue;
        this->*p.War = true;
        this->*p.Relation = 0.f;
        PostIntel(100, p.Declaration);
        if (QuickTextUI::Instance) QuickTextUI::Instance->SetHeadlineText(p.Headline);
        ShowPanelButton(p.DeclareWarButton, false);
        // Flag and factor go together: the drift reads only the factor, so one left at 0.005 would
        // keep acting for an embassy that is closed.
        this->*p.Embassy = false;
        this->*p.EmbassyFactor = 0.f;
        // Stays null for the other powers, so both attacks below are left out for them.
        BlueEmpireManager* usa = p.Faction == 10 ? BlueEmpireManager::Instance : nullptr;
        if (usa) usa->AirstrikesAgainstQuelmiraBarracks();
        // Takes the faction code, not the row in the table.
        PeaceOfferTimerStartInvoke(p.Faction);
        // The landing comes on top of the airstrikes, at a chance of 0.6.
        if (p.Faction == 10 && Random::Value() < 0.6f && usa) usa->LandTankConvoyNearOnRoadNearCoast();
    }
}

// Turns the faction code into its table row and schedules the method that row names; a code
// without a row schedules nothing.
void MinistryOfForeignAffairsManager::PeaceOfferTimerStartInvoke(int faction) {
    const ForeignPower* power = ForeignPowerOf(faction);
    if (!power) return;
    Invoke(power->DelayedOffer, Random::Range(300.f, 1200.f));
}

// A neighbour's offer waits for the war to be still on; the great powers offer regardless.
void MinistryOfForeignAffairsManager::DelayedPeaceOffer(int power) {
    // Here power is a row of ForeignPowers, unlike the faction code that
    // PeaceOfferTimerStartInvoke takes.
    const ForeignPower& p = ForeignPowers[power];
    const bool greatPower = p.Faction == 10 || p.Faction == 11;
    if (!greatPower && !CheckFactionWarState(p.Faction)) return;
    PostIntel(100, p.DelayedOfferText);
    ShowPanelButton(p.MakePeaceButton, true);
}

// The delayed call passes no argument, so each power has a method of its own that supplies its
// row.
void MinistryOfForeignAffairsManager::PeaceOfferTimeTUN() { DelayedPeaceOffer(NationNW); }
void MinistryOfForeignAffairsManager::PeaceOfferTimeALG() { DelayedPeaceOffer(NationW); }
void MinistryOfForeignAffairsManager::PeaceOfferTimeNIR() { DelayedPeaceOffer(NationSW); }
void MinistryOfForeignAffairsManager::PeaceOfferTimeCHA() { DelayedPeaceOffer(NationSE); }
void MinistryOfForeignAffairsManager::PeaceOfferTimeSUD() { DelayedPeaceOffer(NationE); }
void MinistryOfForeignAffairsManager::PeaceOfferTimeEGY() { DelayedPeaceOffer(NationNE); }
void MinistryOfForeignAffairsManager::PeaceOfferTimeBlueEmpire() { DelayedPeaceOffer(BlueEmpire); }
void MinistryOfForeignAffairsManager::PeaceOfferTimeRedEmpire() { DelayedPeaceOffer(RedEmpire); }

void MinistryOfForeignAffairsManager::Describe(TypeInfo<MinistryOfForeignAffairsManager>& t) {
    t.Field("BlueEmpireRelation", &M::BlueEmpireRelation).Field("RedEmpireRelation", &M::RedEmpireRelation)
        .Field("NW_NationRelation", &M::NW_NationRelation).Field("W_NationRelation", &M::W_NationRelation)
        .Field("SW_NationRelation", &M::SW_NationRelation).Field("SE_NationRelation", &M::SE_NationRelation)
        .Field("E_NationRelation", &M::E_NationRelation).Field("NE_NationRelation", &M::NE_NationRelation);
    t.Field("BlueEmpireWar", &M::BlueEmpireWar).Field("RedEmpireWar", &M::RedEmpireWar)
        .Field("RoyalistWar", &M::RoyalistWar).Field("NW_NationWar", &M::NW_NationWar)
        .Field("W_NationWar", &M::W_NationWar).Field("SW_NationWar", &M::SW_NationWar)
        .Field("SE_NationWar", &M::SE_NationWar).Field("E_NationWar", &M::E_NationWar)
        .Field("NE_NationWar", &M::NE_NationWar).Field("NationsUnitedWar", &M::NationsUnitedWar);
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
    t.Method("UpdateForeignRelations", &M::UpdateForeignRelations)
        .Method("PeaceOfferTimeTUN", &M::PeaceOfferTimeTUN).Method("PeaceOfferTimeALG", &M::PeaceOfferTimeALG)
        .Method("PeaceOfferTimeNIR", &M::PeaceOfferTimeNIR).Method("PeaceOfferTimeCHA", &M::PeaceOfferTimeCHA)
        .Method("PeaceOfferTimeSUD", &M::PeaceOfferTimeSUD).Method("PeaceOfferTimeEGY", &M::PeaceOfferTimeEGY)
        .Method("PeaceOfferTimeBlueEmpire", &M::PeaceOfferTimeBlueEmpire)
        .Method("PeaceOfferTimeRedEmpire", &M::PeaceOfferTimeRedEmpire);
    // StartRoutine asks for the routine by this string, so the two spellings must stay the same.
    t.Routine("RelationsUpdateTimer", &M::RelationsUpdateTimer);
}

REGISTER_COMPONENT(MinistryOfForeignAffairsManager);
