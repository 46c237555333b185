// SoldierMotor's passport identity and arrest: the name and its label, a civilian's visa stamps,
// the tap that picks a person for the passport check, prison and release, and the suspicions an
// arrest raises.
#include "infantry/SoldierMotor.h"

#include <algorithm>
#include <string>

#include "frame/LoadNames.h"
#include "frame/LoadNamesFemale.h"
#include "frame/QuickTextUI.h"
#include "government/CivilianManager.h"
#include "government/NationManager.h"
#include "government/PoliceManager.h"
#include "government/PrisonManager.h"
#include "infantry/SoldierAI.h"
#include "platform/Object.h"
#include "platform/Random.h"
#include "platform/Show.h"
#include "platform/TextMesh.h"
#include "rivals/MinistryOfForeignAffairsManager.h"

namespace {

constexpr int FirstNeighbour = 3, LastNeighbour = 8;
constexpr const char* StampCodes[] = {"TUN", "ALG", "NIR", "CHA", "SUD", "EGY"};   // factions 3..8

std::string StampCode(int faction) { return StampCodes[faction - FirstNeighbour]; }

int StampsOf(const std::vector<int>& stamps, int faction) {
    return static_cast<int>(std::count(stamps.begin(), stamps.end(), faction));
}

void ColorText(const char* text) {
    if (QuickTextUI::Instance) QuickTextUI::Instance->SetColorText(text);
}

void LoyaltyChange(float amount) {
    if (NationManager* nation = NationManager::Instance) nation->NationalRegimeLoyaltyChange(amount);
}

void ShowOnLabel(const SoldierAI* brain, const std::string& name) {
    if (!brain || !brain->DisplayText) return;
    if (TextMesh* text = brain->DisplayText->GetComponent<TextMesh>()) text->Text = name;
}

} // namespace

// --- name and stamps ---------------------------------------------------------------------------------

void SoldierMotor::GetName() {
    if (Female) Invoke("GetFemaleNameDelayed", 1.f);
    else if (LoadNames::Instance) Name = LoadNames::Instance->GetNameMale();
    ShowOnLabel(FromSoldierAI.Get(), Name);
}

void SoldierMotor::GetFemaleNameDelayed() {
    if (LoadNamesFemale::Instance) Name = LoadNamesFemale::Instance->GetNameFemale();
    ShowOnLabel(FromSoldierAI.Get(), Name);
}

// Half the civilians carry a neighbour's stamp with a random one before it (one in five of them
// has it twice); half of the rest the random stamp alone; the others keep their template stamps.
void SoldierMotor::SetVisaStamps() {
    if (Random::Value() < 0.5f) {
        const int f = Random::Range(FirstNeighbour, LastNeighbour + 1);
        ForeignFactionVisaStamps.push_back(f);
        if (Random::Value() < 0.8f) {
            VisaStamps = RandomVisaStamp() + " " + StampCode(f);
        } else {
            VisaStamps = RandomVisaStamp() + " " + StampCode(f) + ", " + StampCode(f);
            ForeignFactionVisaStamps.push_back(f);
        }
    } else if (Random::Value() < 0.5f) {
        VisaStamps = RandomVisaStamp();
    }
}

std::string SoldierMotor::RandomVisaStamp() {
    const int r = Random::Range(FirstNeighbour, LastNeighbour + 1);
    ForeignFactionVisaStamps.push_back(r);
    return StampCode(r);
}

// --- the tap -----------------------------------------------------------------------------------------

void SoldierMotor::SoldierTouched() {
    const SoldierAI* brain = FromSoldierAI.Get();
    if (!brain || brain->Faction != 2) return;     // only the home nation carries its passports
    CivilianManager* civilians = CivilianManager::Instance;
    if (civilians) civilians->AddActiveCitizen(&GetObject());
    if (Shown(brain->DisplayText)) {
        Show(brain->DisplayText, false);
        if (civilians) {
            civilians->PassportCheckUIOff();
            std::erase_if(civilians->ActiveCitizens, [this](const ObjectRef& c) { return c.Get() == &GetObject(); });
        }
        return;
    }
    Show(brain->DisplayText, true);
    Invoke("DisplayTextOff", 10.f);
}

void SoldierMotor::DisplayTextOff() {
    if (const SoldierAI* brain = FromSoldierAI.Get()) Show(brain->DisplayText, false);
}

// --- arrest and release ------------------------------------------------------------------------------

void SoldierMotor::SentToPrison() {
    if (PrisonManager* prison = PrisonManager::Instance) prison->SendArrestedCivilianToPrison(this);
    // A full prison (or none) takes nobody in: then there is no arrest to list, release or reward.
    if (!InPrison) return;
    if (PoliceManager* police = PoliceManager::Instance) {
        auto& arrested = police->ArrestedCitizens;
        if (std::none_of(arrested.begin(), arrested.end(), [this](const ObjectRef& c) { return c.Get() == &GetObject(); }))
            arrested.emplace_back(&GetObject());
    }
    Invoke("ReleaseFromPrison", 600.f);

    // Stamps of a neighbour at war: two make him a suspect, three a spy.
    for (int f = FirstNeighbour; f <= LastNeighbour; ++f) {
        if (!MinistryOfForeignAffairsManager::CheckFactionWarState(f)) continue;
        const int stamps = StampsOf(ForeignFactionVisaStamps, f);
        if (stamps >= 2) Invoke("ArrestedOnSuspicionOfForeignLoyalty", 2.f);
        if (stamps >= 3) Invoke("ArrestedOnSeriousSuspicionOfForeignLoyalty", 2.f);
        return;
    }
    for (int f = FirstNeighbour; f <= LastNeighbour; ++f) {
        if (StampsOf(ForeignFactionVisaStamps, f) < 3) continue;
        ColorText("Foreign Spy Arrested");
        LoyaltyChange(0.05f);
        break;
    }
    const NationManager* nation = NationManager::Instance;
    if (Female || BeardFactor < 1 || !nation) return;
    if (Random::Value() * nation->NationalRegimeLoyalty < 0.1f && Age + Random::Range(0, 10) <= 49) ArrestedRebelLoyalist();
}

void SoldierMotor::ReleaseFromPrison() {
    if (Dead) return;
    if (PoliceManager* police = PoliceManager::Instance)
        std::erase_if(police->ArrestedCitizens, [this](const ObjectRef& c) { return c.Get() == &GetObject(); });
    if (PrisonManager* prison = PrisonManager::Instance) prison->ReleaseCivilianFromPrison(this);
    GetObject().SetActive(true);
}

void SoldierMotor::ArrestedRebelLoyalist() {
    ColorText("Rebel Loyalist Arrested");
    LoyaltyChange(0.05f);
}

void SoldierMotor::ArrestedOnSuspicionOfForeignLoyalty() {
    ColorText("Foreign Loyalist Arrested");
    LoyaltyChange(0.03f);
}

void SoldierMotor::ArrestedOnSeriousSuspicionOfForeignLoyalty() {
    ColorText("Enemy Spy Arrested");
    LoyaltyChange(0.08f);
}
