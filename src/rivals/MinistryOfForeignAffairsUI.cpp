#include "rivals/MinistryOfForeignAffairsUI.h"

#include <iterator>

#include "frame/QuickTextUI.h"
#include "platform/Describe.h"
#include "platform/Text.h"
#include "rivals/MinistryOfForeignAffairsManager.h"

MinistryOfForeignAffairsUI* MinistryOfForeignAffairsUI::Instance = nullptr;

namespace {

using Manager = MinistryOfForeignAffairsManager;
using UI = MinistryOfForeignAffairsUI;

// One foreign power: its standing in the manager and its labels and button on the panel.
struct Power {
    bool Manager::*War;
    float Manager::*Relation;
    bool Manager::*Embassy;
    float Manager::*EmbassyFactor;
    Ref<Text> UI::*RelationLabel;
    Ref<Text> UI::*EmbassyLabel;
    ObjectRef UI::*DeclareWarButton;           // null: the panel declares no war on it
    bool Neighbour;
};

enum { BlueEmpire, RedEmpire, NationNW, NationW, NationSW, NationSE, NationE, NationNE };

constexpr Power Powers[] = {
    {&Manager::BlueEmpireWar, &Manager::BlueEmpireRelation, &Manager::BlueEmpireEmbassyAllowed,
     &Manager::BlueEmpireEmbassyFactor, &UI::RelationBlueEmpire, &UI::EmbassyBlueEmpire,
     &UI::DeclareWarOnBlueEmpireButton, false},
    {&Manager::RedEmpireWar, &Manager::RedEmpireRelation, &Manager::RedEmpireEmbassyAllowed,
     &Manager::RedEmpireEmbassyFactor, &UI::RelationRedEmpire, &UI::EmbassyRedEmpire, nullptr, false},
    {&Manager::NW_NationWar, &Manager::NW_NationRelation, &Manager::NW_NationEmbassyAllowed,
     &Manager::NW_NationEmbassyFactor, &UI::RelationNationNW, &UI::EmbassyNationNW, &UI::DeclareWarOnNationNWButton, true},
    {&Manager::W_NationWar, &Manager::W_NationRelation, &Manager::W_NationEmbassyAllowed,
     &Manager::W_NationEmbassyFactor, &UI::RelationNationW, &UI::EmbassyNationW, &UI::DeclareWarOnNationWButton, true},
    {&Manager::SW_NationWar, &Manager::SW_NationRelation, &Manager::SW_NationEmbassyAllowed,
     &Manager::SW_NationEmbassyFactor, &UI::RelationNationSW, &UI::EmbassyNationSW, &UI::DeclareWarOnNationSWButton, true},
    {&Manager::SE_NationWar, &Manager::SE_NationRelation, &Manager::SE_NationEmbassyAllowed,
     &Manager::SE_NationEmbassyFactor, &UI::RelationNationSE, &UI::EmbassyNationSE, &UI::DeclareWarOnNationSEButton, true},
    {&Manager::E_NationWar, &Manager::E_NationRelation, &Manager::E_NationEmbassyAllowed,
     &Manager::E_NationEmbassyFactor, &UI::RelationNationE, &UI::EmbassyNationE, &UI::DeclareWarOnNationEButton, true},
    {&Manager::NE_NationWar, &Manager::NE_NationRelation, &Manager::NE_NationEmbassyAllowed,
     &Manager::NE_NationEmbassyFactor, &UI::RelationNationNE, &UI::EmbassyNationNE, &UI::DeclareWarOnNationNEButton, true},
};

const char* RelationText(float r) {
    if (r < 0.2f) return "Hostile";
    if (r < 0.4f) return "Opposing";
    if (r < 0.6f) return "Neutral";
    if (r < 0.8f) return "Good";
    return "Friendly";
}

void Headline(const char* text) {
    if (QuickTextUI::Instance) QuickTextUI::Instance->SetHeadlineText(text);
}

} // namespace

void MinistryOfForeignAffairsUI::OnCreate() { Instance = this; }

void MinistryOfForeignAffairsUI::OnDestroy() {
    if (Instance == this) Instance = nullptr;
}

void MinistryOfForeignAffairsUI::DeclareWar(int power) {
    Manager* m = Manager::Instance;
    if (!m) return;
    const Power& p = Powers[power];
    m->*p.War = true;
    m->*p.Relation = 0.f;
    m->*p.Embassy = false;
    m->*p.EmbassyFactor = 0.f;
    UpdateForeignRelationsUI();
    Headline("War is declared!");
    if (p.DeclareWarButton && this->*p.DeclareWarButton) (this->*p.DeclareWarButton)->SetActive(false);
    // ... a neighbour's peace offer (MinistryOfForeignAffairsManager.PeaceOfferTimerStartInvoke) comes with
    // the relations' own timers.
}

void MinistryOfForeignAffairsUI::DeclareWarOnNationNW() { DeclareWar(NationNW); }
void MinistryOfForeignAffairsUI::DeclareWarOnNationW() { DeclareWar(NationW); }
void MinistryOfForeignAffairsUI::DeclareWarOnNationSW() { DeclareWar(NationSW); }
void MinistryOfForeignAffairsUI::DeclareWarOnNationSE() { DeclareWar(NationSE); }
void MinistryOfForeignAffairsUI::DeclareWarOnNationE() { DeclareWar(NationE); }
void MinistryOfForeignAffairsUI::DeclareWarOnNationNE() { DeclareWar(NationNE); }
void MinistryOfForeignAffairsUI::DeclareWarOnBlueEmpire() { DeclareWar(BlueEmpire); }

void MinistryOfForeignAffairsUI::DeclareWarOnNationsUnited() {
    if (Manager* m = Manager::Instance) m->NationsUnitedWar = true;
    UpdateForeignRelationsUI();
    Headline("War Crime Comitted!");
    Invoke("NationsUnitedPeace", 600.f);
}

void MinistryOfForeignAffairsUI::NationsUnitedPeace() {
    if (Manager* m = Manager::Instance) m->NationsUnitedWar = false;
}

void MinistryOfForeignAffairsUI::UpdateForeignRelationsUI() {
    const Manager* m = Manager::Instance;
    if (!m) return;
    for (const Power& p : Powers) {
        if (Text* label = (this->*p.RelationLabel).Get()) label->Value = m->*p.War ? "War!" : RelationText(m->*p.Relation);
        if (Text* label = (this->*p.EmbassyLabel).Get()) label->Value = m->*p.Embassy ? "Yes" : "No";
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
        .Field("DeclareWarOnBlueEmpireButton", &UI::DeclareWarOnBlueEmpireButton)
        .Field("DeclareWarOnNationNWButton", &UI::DeclareWarOnNationNWButton)
        .Field("DeclareWarOnNationWButton", &UI::DeclareWarOnNationWButton)
        .Field("DeclareWarOnNationSWButton", &UI::DeclareWarOnNationSWButton)
        .Field("DeclareWarOnNationSEButton", &UI::DeclareWarOnNationSEButton)
        .Field("DeclareWarOnNationEButton", &UI::DeclareWarOnNationEButton)
        .Field("DeclareWarOnNationNEButton", &UI::DeclareWarOnNationNEButton);
    t.Method("DeclareWarOnNationNW", &UI::DeclareWarOnNationNW).Method("DeclareWarOnNationW", &UI::DeclareWarOnNationW)
        .Method("DeclareWarOnNationSW", &UI::DeclareWarOnNationSW).Method("DeclareWarOnNationSE", &UI::DeclareWarOnNationSE)
        .Method("DeclareWarOnNationE", &UI::DeclareWarOnNationE).Method("DeclareWarOnNationNE", &UI::DeclareWarOnNationNE)
        .Method("DeclareWarOnBlueEmpire", &UI::DeclareWarOnBlueEmpire)
        .Method("DeclareWarOnNationsUnited", &UI::DeclareWarOnNationsUnited)
        .Method("NationsUnitedPeace", &UI::NationsUnitedPeace)
        .Method("UpdateForeignRelationsUI", &UI::UpdateForeignRelationsUI);
}

REGISTER_COMPONENT(MinistryOfForeignAffairsUI);
