/*
 * Turns the panel's buttons into changes of the manager's relations, wars and embassies, and
 * writes the result back as labels. The public methods for single powers only name a row of
 * ForeignPowers and pass it to DeclareWar, MakePeace or EmbassyToggle, which find the fields and
 * buttons through that row and do nothing without a manager. Wars started by weapons come in
 * through DeclareWarOver and end in the same declarations. The Nations United stand outside the
 * table and have their own pair of methods. The diplomatic state itself lives in the manager, so
 * the labels can be rebuilt from it at any time.
 */
#include "rivals/MinistryOfForeignAffairsUI.h"

#include <iterator>

#include "frame/QuickTextUI.h"
#include "platform/Describe.h"
#include "platform/Show.h"
#include "platform/Text.h"
#include "rivals/ForeignPowers.h"
#include "rivals/MinistryOfForeignAffairsManager.h"
#include "rivals/NationsUnitedManager.h"

MinistryOfForeignAffairsUI* MinistryOfForeignAffairsUI::Instance = nullptr;

namespace {

using Manager = MinistryOfForeignAffairsManager;
using UI = MinistryOfForeignAffairsUI;

// One foreign power's labels on the panel, in the order of ForeignPowers.
struct Labels {
    Ref<Text> UI::*Relation;
    Ref<Text> UI::*Embassy;
};

// A faction whose people's deaths start a war, its war flag and its declaration.
struct WarParty {
    int Faction;
    bool Manager::*AtWar;
    // A pointer to a method, so that the Nations United, whose declaration does not go through
    // DeclareWar, fit in the same table as the powers.
    void (UI::*Declare)();
};

// Searched by faction code, so the order of the rows does not matter. A code without a row passes
// through DeclareWarOver with no effect.
constexpr WarParty WarParties[] = {
    {3, &Manager::NW_NationWar, &UI::DeclareWarOnNationNW},   {4, &Manager::W_NationWar, &UI::DeclareWarOnNationW},
    {5, &Manager::SW_NationWar, &UI::DeclareWarOnNationSW},   {6, &Manager::SE_NationWar, &UI::DeclareWarOnNationSE},
    {7, &Manager::E_NationWar, &UI::DeclareWarOnNationE},     {8, &Manager::NE_NationWar, &UI::DeclareWarOnNationNE},
    {10, &Manager::BlueEmpireWar, &UI::DeclareWarOnBlueEmpire}, {12, &Manager::NationsUnitedWar, &UI::DeclareWarOnNationsUnited},
};

// The order does matter here: UpdateForeignRelationsUI uses one index for this table and for
// ForeignPowers, and a misplaced row would show one power's standing under another's name.
constexpr Labels PowerLabels[ForeignPowerCount] = {
    {&UI::RelationBlueEmpire, &UI::EmbassyBlueEmpire}, {&UI::RelationRedEmpire, &UI::EmbassyRedEmpire},
    {&UI::RelationNationNW, &UI::EmbassyNationNW},     {&UI::RelationNationW, &UI::EmbassyNationW},
    {&UI::RelationNationSW, &UI::EmbassyNationSW},     {&UI::RelationNationSE, &UI::EmbassyNationSE},
    {&UI::RelationNationE, &UI::EmbassyNationE},       {&UI::RelationNationNE, &UI::EmbassyNationNE},
};

// Each bound belongs to the word above it: 0.2 reads Opposing, and the starting 0.5 reads Neutral.
// The two outer words have no far limit, so a neighbour that has drifted to -0.3 is still Hostile
// and one at 1.2 Friendly.
const char* RelationText(float r) {
    if (r < 0.2f) return "Hostile";
    if (r < 0.4f) return "Opposing";
    if (r < 0.6f) return "Neutral";
    if (r < 0.8f) return "Good";
    return "Friendly";
}

// The headline is optional: without the text display the change it reports still takes place.
void Headline(const char* text) {
    if (QuickTextUI::Instance) QuickTextUI::Instance->SetHeadlineText(text);
}

} // namespace

void MinistryOfForeignAffairsUI::OnCreate() { Instance = this; }

void MinistryOfForeignAffairsUI::OnStart() { StartRoutine("MainTimer"); }

void MinistryOfForeignAffairsUI::OnDestroy() {
    // The test keeps a panel that goes away late from unregistering its successor.
    if (Instance == this) Instance = nullptr;
}

// Here power is a row of ForeignPowers, not a faction code. The war flag is not tested: a call
// during a war would put the relation back to 0 and, for a neighbour, start one more offer timer.
void MinistryOfForeignAffairsUI::DeclareWar(int power) {
    Manager* m = Manager::Instance;
    if (!m) return;
    const ForeignPower& p = ForeignPowers[power];
    m->*p.War = true;
    m->*p.Relation = 0.f;
    m->*p.Embassy = false;
    // Cleared along with the flag above because the manager's drift looks at the factor alone.
    m->*p.EmbassyFactor = 0.f;
    // Comes after the four fields are set, so the labels turn to War! and No at once instead of at
    // the next refresh.
    UpdateForeignRelationsUI();
    Headline("War is declared!");
    // The treaty button is not touched here; it appears when the manager brings an offer.
    Show(this->*p.DeclareWarButton, false);
    const bool neighbour = p.Faction >= 3 && p.Faction <= 8;
    // Only neighbours get a timed offer from a declaration made here. A great power can still
    // offer peace in the manager's minute step, once its relation has passed its threshold.
    if (neighbour) m->PeaceOfferTimerStartInvoke(p.Faction);
}

// Static, so callers need no panel at hand; it takes the registered one and gives up if either the
// panel or the manager is absent.
void MinistryOfForeignAffairsUI::DeclareWarOver(int faction, bool neighboursOnly) {
    Manager* ministry = Manager::Instance;
    UI* panel = Instance;
    if (!ministry || !panel) return;
    // Drops 10 and 12, which have rows in the table, along with any other code outside the
    // neighbours'.
    if (neighboursOnly && (faction < 3 || faction > 8)) return;
    // The flag test makes repeated calls harmless: the first one for faction 4 declares war and
    // sets W_NationWar, and the next finds it set and leaves the relation and the timer alone.
    for (const WarParty& party : WarParties)
        if (party.Faction == faction && !(ministry->*party.AtWar)) (panel->*party.Declare)();
}

// These take no argument, so that a button can call them; each supplies the row of its power.
void MinistryOfForeignAffairsUI::DeclareWarOnNationNW() { DeclareWar(NationNW); }
void MinistryOfForeignAffairsUI::DeclareWarOnNationW() { DeclareWar(NationW); }
void MinistryOfForeignAffairsUI::DeclareWarOnNationSW() { DeclareWar(NationSW); }
void MinistryOfForeignAffairsUI::DeclareWarOnNationSE() { DeclareWar(NationSE); }
void MinistryOfForeignAffairsUI::DeclareWarOnNationE() { DeclareWar(NationE); }
void MinistryOfForeignAffairsUI::DeclareWarOnNationNE() { DeclareWar(NationNE); }
void MinistryOfForeignAffairsUI::DeclareWarOnBlueEmpire() { DeclareWar(BlueEmpire); }
void MinistryOfForeignAffairsUI::DeclareWarOnRedEmpire() { DeclareWar(RedEmpire); }

// No clamp here: a great power's relation comes back into 0..1 at its next drift.
void MinistryOfForeignAffairsUI::MakePeace(int power) {
    Manager* m = Manager::Instance;
    if (!m) return;
    const ForeignPower& p = ForeignPowers[power];
    m->*p.War = false;
    UpdateForeignRelationsUI();
    Headline("Peace Treaty is signed!");
    // The two buttons change places: war can be declared again, and the treaty stays hidden until
    // another offer.
    Show(this->*p.DeclareWarButton, true);
    Show(this->*p.MakePeaceButton, false);
    // Meant to be added to whatever the war has left. From 0.05 it gives 0.3, above the 0.1 at or
    // below which the manager may declare war; a neighbour at -0.2 reaches only 0.05 and may be at
    // war again soon.
    m->*p.Relation += 0.25f;
    const bool neighbour = p.Faction >= 3 && p.Faction <= 8;
    // Passes the faction code, since the border anchors are indexed by code and not by table row.
    if (neighbour && NationsUnitedManager::Instance) NationsUnitedManager::Instance->DeployPeaceKeepers(p.Faction);
}

// The spelling MakePace is repeated in the strings of Describe, so a rename has to cover both.
void MinistryOfForeignAffairsUI::MakePaceBlueEmpire() { MakePeace(BlueEmpire); }
void MinistryOfForeignAffairsUI::MakePaceRedEmpire() { MakePeace(RedEmpire); }
void MinistryOfForeignAffairsUI::MakePaceNationNW() { MakePeace(NationNW); }
void MinistryOfForeignAffairsUI::MakePaceNationW() { MakePeace(NationW); }
void MinistryOfForeignAffairsUI::MakePaceNationSW() { MakePeace(NationSW); }
void MinistryOfForeignAffairsUI::MakePaceNationSE() { MakePeace(NationSE); }
void MinistryOfForeignAffairsUI::MakePaceNationE() { MakePeace(NationE); }
void MinistryOfForeignAffairsUI::MakePaceNationNE() { MakePeace(NationNE); }

void MinistryOfForeignAffairsUI::EmbassyToggle(int power) {
    Manager* m = Manager::Instance;
    if (!m) return;
    const ForeignPower& p = ForeignPowers[power];
    // Keeps the rule that a power at war has no embassy; both ways into war close it, and this
    // stops it from being reopened before peace.
    if (m->*p.War) return;
    m->*p.Embassy = !(m->*p.Embassy);
    // The factor raises only the top of the power's own drift: for the north-western neighbour
    // from 0.05 to 0.055, which moves the middle of the range up by 0.0025 a step. A great power's
    // embassy also lowers the rival's floor by 0.005.
    m->*p.EmbassyFactor = m->*p.Embassy ? 0.005f : 0.f;
    UpdateForeignRelationsUI();
}

void MinistryOfForeignAffairsUI::EmbassyAllowBlueEmpire() { EmbassyToggle(BlueEmpire); }
void MinistryOfForeignAffairsUI::EmbassyAllowRedEmpire() { EmbassyToggle(RedEmpire); }
void MinistryOfForeignAffairsUI::EmbassyAllowNW() { EmbassyToggle(NationNW); }
void MinistryOfForeignAffairsUI::EmbassyAllowW() { EmbassyToggle(NationW); }
void MinistryOfForeignAffairsUI::EmbassyAllowSW() { EmbassyToggle(NationSW); }
void MinistryOfForeignAffairsUI::EmbassyAllowSE() { EmbassyToggle(NationSE); }
void MinistryOfForeignAffairsUI::EmbassyAllowE() { EmbassyToggle(NationE); }
void MinistryOfForeignAffairsUI::EmbassyAllowNE() { EmbassyToggle(NationNE); }

// Sets the flag directly, for the Nations United have no relation, embassy or buttons to change
// along with it.
void MinistryOfForeignAffairsUI::DeclareWarOnNationsUnited() {
    if (Manager* m = Manager::Instance) m->NationsUnitedWar = true;
    UpdateForeignRelationsUI();
    Headline("War Crime Comitted!");
    Invoke("NationsUnitedPeace", 600.f);
}

void MinistryOfForeignAffairsUI::NationsUnitedPeace() {
    // Finding the flag already clear changes nothing.
    if (Manager* m = Manager::Instance) m->NationsUnitedWar = false;
}

void MinistryOfForeignAffairsUI::UpdateForeignRelationsUI() {
    const Manager* m = Manager::Instance;
    if (!m) return;
    for (int i = 0; i < ForeignPowerCount; ++i) {
        const ForeignPower& p = ForeignPowers[i];
        // An unset label is skipped by itself and the others are still written. War! takes the
        // place of the relation word, so a relation that recovers during a war is not seen here.
        if (Text* label = (this->*PowerLabels[i].Relation).Get())
            label->Value = m->*p.War ? "War!" : RelationText(m->*p.Relation);
        if (Text* label = (this->*PowerLabels[i].Embassy).Get()) label->Value = m->*p.Embassy ? "Yes" : "No";
    }
}

void MinistryOfForeignAffairsUI::BackButton() { Show(MinistryOfForeignAffairsMainUI, false); }

Routine MinistryOfForeignAffairsUI::MainTimer() {
    for (;;) {
        co_await Wait(1.f);
        // A hidden panel is left alone; the ministry building refreshes the labels itself before
        // showing it.
        if (Shown(MinistryOfForeignAffairsMainUI)) UpdateForeignRelationsUI();
    }
}

void MinistryOfForeignAffairsUI::Describe(TypeInfo<MinistryOfForeignAffairsUI>& t) {
    t.Field("MinistryOfForeignAffairsMainUI", &UI::MinistryOfForeignAffairsMainUI)
        .Field("RelationBlueEmpire", &UI::RelationBlueEmpire).Field("RelationRedEmpire", &UI::RelationRedEmpire)
        .Field("RelationNationNW", &UI::RelationNationNW).Field("RelationNationW", &UI::RelationNationW)
        .Field("RelationNationSW", &UI::RelationNationSW).Field("RelationNationSE", &UI::RelationNationSE)
        .Field("RelationNationE", &UI::RelationNationE).Field("RelationNationNE", &UI::RelationNationNE)
        .Field("EmbassyBlueEmpire", &UI::EmbassyBlueEmpire).Field("EmbassyRedEmpire", &UI::EmbassyRedEmpire)
        .Field("EmbassyNationNW", &UI::EmbassyNationNW).Field("EmbassyNationW", &UI::EmbassyNationW)
        .Field("EmbassyNationSW", &UI::EmbassyNationSW).Field("EmbassyNationSE", &UI::EmbassyNationSE)
        .Field("EmbassyNationE", &UI::EmbassyNationE).Field("EmbassyNationNE", &UI::EmbassyNationNE)
        .Field("DeclareWarButtonBlueEmpire", &UI::DeclareWarButtonBlueEmpire)
        .Field("DeclareWarButtonRedEmpire", &UI::DeclareWarButtonRedEmpire)
        .Field("DeclareWarButtonNW", &UI::DeclareWarButtonNW).Field("DeclareWarButtonW", &UI::DeclareWarButtonW)
        .Field("DeclareWarButtonSW", &UI::DeclareWarButtonSW).Field("DeclareWarButtonSE", &UI::DeclareWarButtonSE)
        .Field("DeclareWarButtonE", &UI::DeclareWarButtonE).Field("DeclareWarButtonNE", &UI::DeclareWarButtonNE)
        .Field("MakePeaceButtonBlueEmp", &UI::MakePeaceButtonBlueEmp)
        .Field("MakePeaceButtonRedEmpire", &UI::MakePeaceButtonRedEmpire)
        .Field("MakePeaceButtonNW", &UI::MakePeaceButtonNW).Field("MakePeaceButtonW", &UI::MakePeaceButtonW)
        .Field("MakePeaceButtonSW", &UI::MakePeaceButtonSW).Field("MakePeaceButtonSE", &UI::MakePeaceButtonSE)
        .Field("MakePeaceButtonE", &UI::MakePeaceButtonE).Field("MakePeaceButtonNE", &UI::MakePeaceButtonNE);
    // NationsUnitedPeace is asked for by name when its delay is set, so its string here and the
    // one given to Invoke must agree.
    t.Method("DeclareWarOnNationNW", &UI::DeclareWarOnNationNW).Method("DeclareWarOnNationW", &UI::DeclareWarOnNationW)
        .Method("DeclareWarOnNationSW", &UI::DeclareWarOnNationSW).Method("DeclareWarOnNationSE", &UI::DeclareWarOnNationSE)
        .Method("DeclareWarOnNationE", &UI::DeclareWarOnNationE).Method("DeclareWarOnNationNE", &UI::DeclareWarOnNationNE)
        .Method("DeclareWarOnBlueEmpire", &UI::DeclareWarOnBlueEmpire)
        .Method("DeclareWarOnRedEmpire", &UI::DeclareWarOnRedEmpire)
        .Method("MakePaceBlueEmpire", &UI::MakePaceBlueEmpire).Method("MakePaceRedEmpire", &UI::MakePaceRedEmpire)
        .Method("MakePaceNationNW", &UI::MakePaceNationNW).Method("MakePaceNationW", &UI::MakePaceNationW)
        .Method("MakePaceNationSW", &UI::MakePaceNationSW).Method("MakePaceNationSE", &UI::MakePaceNationSE)
        .Method("MakePaceNationE", &UI::MakePaceNationE).Method("MakePaceNationNE", &UI::MakePaceNationNE)
        .Method("EmbassyAllowBlueEmpire", &UI::EmbassyAllowBlueEmpire)
        .Method("EmbassyAllowRedEmpire", &UI::EmbassyAllowRedEmpire)
        .Method("EmbassyAllowNW", &UI::EmbassyAllowNW).Method("EmbassyAllowW", &UI::EmbassyAllowW)
        .Method("EmbassyAllowSW", &UI::EmbassyAllowSW).Method("EmbassyAllowSE", &UI::EmbassyAllowSE)
        .Method("EmbassyAllowE", &UI::EmbassyAllowE).Method("EmbassyAllowNE", &UI::EmbassyAllowNE)
        .Method("DeclareWarOnNationsUnited", &UI::DeclareWarOnNationsUnited)
        .Method("NationsUnitedPeace", &UI::NationsUnitedPeace)
        .Method("UpdateForeignRelationsUI", &UI::UpdateForeignRelationsUI)
        .Method("BackButton", &UI::BackButton);
    t.Routine("MainTimer", &UI::MainTimer);
}

REGISTER_COMPONENT(MinistryOfForeignAffairsUI);
