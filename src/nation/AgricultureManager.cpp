/*
 * Runs the harvest cycle over one shared store. Field crops and fruit are added to
 * WheatStoredTotal whatever their kind, while the totals by kind only report the latest harvest.
 * Each round takes the wheat side first and the orchards second. The export check closes the wheat
 * side, so fruit picked in a round counts towards an export only in the next one.
 */
#include "nation/AgricultureManager.h"

#include <string>

#include "frame/QuickTextUI.h"
#include "government/MinistryOfAgriculture.h"
#include "government/NationalBankManager.h"
#include "government/NationManager.h"
#include "nation/EconomyHelpers.h"
#include "nation/FarmCollectiveControl.h"
#include "nation/FarmFieldControl.h"
#include "nation/OrchardFarmControl.h"
#include "nation/PivotIrrigationControl.h"
#include "platform/Describe.h"
#include "platform/Random.h"

AgricultureManager* AgricultureManager::Instance = nullptr;

void AgricultureManager::OnCreate() { Instance = this; }

void AgricultureManager::OnDestroy() {
    if (Instance == this) Instance = nullptr;
}

void AgricultureManager::OnStart() {
    // The routine waits before its first harvest, so the two calls below supply the one at time
    // zero.
    StartRoutine("MainTimer");
    HarvestWheat();
    HarvestOrchardTrees();
}

Routine AgricultureManager::MainTimer() {
    for (;;) {
        co_await Wait(60.f);
        HarvestWheat();
        HarvestOrchardTrees();
    }
}

// The store and ProducedTotal run on from harvest to harvest, while CurrentProduction is zeroed at
// the start of each wheat harvest and so holds one round's crop.
void AgricultureManager::Deliver(float crop) {
    WheatStoredTotal += crop;
    ProducedTotal += crop;
    CurrentProduction += crop;
}

void AgricultureManager::HarvestWheat() {
    CurrentProduction = ChickPeasTotal = MintTotal = 0.f;
    // Walking backwards lets dead entries be erased on the way: erase returns the place after the
    // gap, and the next step back lands on the entry before it. With A, empty, B the order is B,
    // erase, A. HarvestProduction must not add to or remove from this list, or the iterator goes
    // stale.
    for (auto it = PivotIrrigationFarms.end(); it != PivotIrrigationFarms.begin();) {
        --it;
        if (!*it) it = PivotIrrigationFarms.erase(it);
        else (*it)->HarvestProduction();
    }
    for (auto it = FarmFields.end(); it != FarmFields.begin();) {
        --it;
        if (!*it) {
            it = FarmFields.erase(it);
            continue;
        }
        const FarmFieldControl& field = **it;
        // A field of another type stays in the list but yields nothing. Types 2 and 3 are
        // delivered like type 1 and also counted under their own crop.
        if (field.FieldType < 1 || field.FieldType > 3) continue;
        Deliver(field.Production);
        if (field.FieldType == 2) ChickPeasTotal += field.Production;
        if (field.FieldType == 3) MintTotal += field.Production;
    }
    LastHarvestSize = 0.f;
    if (MinistryOfAgriculture::Instance && MinistryOfAgriculture::Instance->ExportWheat == 1) ExportWheat();
}

void AgricultureManager::ExportWheat() {
    const float people = NationManager::Instance ? NationManager::Instance->PopulationTotal : 0.f;
    // Half a unit a head must remain after a batch of 500 is sold. For 2000 people the store must
    // exceed 1500, so 1600 sells down to 1100.
    if (WheatStoredTotal <= people * 0.5f + 500.f) return;
    NationalBankManager* bank = NationalBankManager::Instance;
    // The test on the rate also keeps the division below from a zero divisor.
    if (!bank || bank->CurrencyRate <= 0.f) return;   // no treasury to pay into: the wheat stays
    ExportedTotal += 500.f;
    WheatStoredTotal -= 500.f;
    // A batch earns 5 divided by the rate, so a rate of 0.5 pays 10. The bank receives the exact
    // sum; only the message is rounded.
    const float earnings = 5.f / bank->CurrencyRate;
    bank->Dinars += earnings;
    if (QuickTextUI::Instance)
        QuickTextUI::Instance->SetColorText("Wheat Exported: +" + std::to_string(economy::RoundEven(earnings)) + "Ð");
}

void AgricultureManager::HarvestOrchardTrees() {
    OlivesTotal = DatesTotal = BananasTotal = 0.f;
    for (auto it = OrchardFarms.end(); it != OrchardFarms.begin();) {
        --it;
        if (!*it) continue;
        const OrchardFarmControl& orchard = **it;
        // Orchard trees are weighted by kind: ten of each add 10 olives, 1 of dates and 20
        // bananas.
        OlivesTotal += static_cast<float>(orchard.OliveTreesNear);
        DatesTotal += 0.1f * static_cast<float>(orchard.DatePalmsNear);
        BananasTotal += 2.f * static_cast<float>(orchard.BananaPalmsNear);
    }
    // A fifth to a quarter of the free trees bear; with none of a kind there is nothing to draw.
    const auto bearing = [](int trees) {
        // A hundred trees give 20 to 25. The orchard weights do not apply here, so a bearing date
        // palm counts as 1.
        return trees == 0 ? 0.f : static_cast<float>(economy::RoundEven(trees * Random::Range(0.2f, 0.25f)));
    };
    OlivesTotal += bearing(OliveTrees);
    DatesTotal += bearing(DatePalms);
    BananasTotal += bearing(BananaPalms);
    // Fruit goes straight into the store and not through Deliver, so ProducedTotal and
    // CurrentProduction leave it out.
    WheatStoredTotal += OlivesTotal + DatesTotal + BananasTotal;
}

void AgricultureManager::Describe(TypeInfo<AgricultureManager>& t) {
    using A = AgricultureManager;
    t.Field("WheatStoredTotal", &A::WheatStoredTotal)
        .Field("CurrentProduction", &A::CurrentProduction)
        .Field("ExportedTotal", &A::ExportedTotal)
        .Field("ProducedTotal", &A::ProducedTotal)
        .Field("OlivesTotal", &A::OlivesTotal)
        .Field("DatesTotal", &A::DatesTotal)
        .Field("BananasTotal", &A::BananasTotal)
        .Field("ChickPeasTotal", &A::ChickPeasTotal)
        .Field("MintTotal", &A::MintTotal)
        .Field("ImportedTotal", &A::ImportedTotal)
        .Field("LastHarvestSize", &A::LastHarvestSize)
        .Field("HarvestDone", &A::HarvestDone)
        .Field("OliveTrees", &A::OliveTrees)
        .Field("DatePalms", &A::DatePalms)
        .Field("BananaPalms", &A::BananaPalms)
        .Field("PivotIrrigationFarms", &A::PivotIrrigationFarms)
        .Field("FarmFields", &A::FarmFields)
        .Field("OrchardFarms", &A::OrchardFarms)
        .Field("FarmCollectives", &A::FarmCollectives)
        .Field("ActiveFarmField", &A::ActiveFarmField)
        .Field("ActiveFarmCollective", &A::ActiveFarmCollective)
        .Field("ActiveOrchardFarm", &A::ActiveOrchardFarm);
    t.Method("HarvestWheat", &A::HarvestWheat).Method("ExportWheat", &A::ExportWheat)
        .Method("HarvestOrchardTrees", &A::HarvestOrchardTrees);
    // OnStart starts the routine by this string, so the two must stay alike.
    t.Routine("MainTimer", &A::MainTimer);
}

REGISTER_COMPONENT(AgricultureManager);
