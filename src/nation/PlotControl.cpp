/*
 * Turns a plot into a residential building, either bought or restored from a save. OnStart derives
 * PlotID and then either restores the saved building or lists the plot in PlotsRegion0.
 * ConstructBuildingOnPlot settles the type, and BeginConstruction pays and builds, or leaves a
 * tent camp when the money is short; a later success clears that camp. Once built on, the plot is
 * switched off, and the building carries its PlotID.
 */
#include "nation/PlotControl.h"

#include "government/MinistryOfStateManager.h"
#include "government/NationalBankManager.h"
#include "nation/BuildingControl.h"
#include "nation/BuildingManager.h"
#include "nation/EconomyHelpers.h"
#include "persistence/LoadManager.h"
#include "platform/Describe.h"
#include "platform/Prefs.h"
#include "platform/Random.h"
#include "platform/Show.h"
#include "platform/World.h"

namespace {

const Quaternion NoRotation(1.f, 0.f, 0.f, 0.f);

bool SavedBuildingOn(const std::string& plotId) { return Prefs::GetInt(plotId) == 1; }

} // namespace

// Zero doubles as the test for a buildable type, so type 0 has to be settled into a real one
// before asking.
int PlotControl::ResidentsOfType(int type) {
    switch (type) {
    case 1: return 20;
    case 2: return 80;
    case 4: return 100;
    case 5: return 30;
    case 6: return 60;
    default: return 0;
    }
}

void PlotControl::OnCreate() { Show(VisulizationBlock, false); }

void PlotControl::OnStart() {
    // The id has to exist before the saved state can be looked up by it.
    PlotID = BuildingManager::PlotIdGenerate(*this);
    if (LoadManager::Instance && LoadManager::Instance->LoadingGame && SavedBuildingOn(PlotID)) LoadConstruction();
    // The restored flag stays false when loading finds no building, so such a plot is still listed
    // as free.
    if (!restored && BuildingManager::Instance) BuildingManager::Instance->PlotsRegion0.emplace_back(this);
}

Object* PlotControl::CreateBuilding() {
    const BuildingManager* registry = BuildingManager::Instance;
    if (!registry) return nullptr;
    const TemplateRef* which = nullptr;
    switch (PlotType) {
    case 1: which = &registry->HouseTraditional; break;
    case 2:
        // Each call draws afresh: about 34% high, and the other 66% split evenly, about 33% low
        // and 33% medium.
        if (Random::Value() > 0.66f) which = &registry->ResidentialItalBlockHigh;
        else which = Random::Value() > 0.5f ? &registry->ResidentialItalBlockLow : &registry->ResidentialItalBlockMed;
        break;
    case 4: which = Random::Value() > 0.5f ? &registry->ResidentialCityBlock : &registry->ResidentialTowerBlock; break;
    case 5: which = Random::Value() < 0.65f ? &registry->Residential2FlSand : &registry->Residential2FlWhite; break;
    case 6: which = Random::Value() < 0.65f ? &registry->Residential4FlSand : &registry->Residential4FlWhite; break;
    default: return nullptr;
    }
    return *which ? Instantiate(*which, GetTransform().Position(), NoRotation) : nullptr;
}

int PlotControl::ConstructBuildingOnPlot() {
    if (PlotType == 0) {
        const int draw = Random::RangeInclusive(1, 6);
        // There is no type 3, so its draw goes to type 2, which gets two chances in six. The
        // result is kept in PlotType, so a later attempt builds the same type.
        PlotType = draw == 3 ? 2 : draw;
    }
    const int residents = ResidentsOfType(PlotType);
    if (residents == 0) return 0;
    BeginConstruction(residents);
    Residents = residents;
    return residents;
}

void PlotControl::BeginConstruction(int residents) {
    BuildingManager* registry = BuildingManager::Instance;
    NationalBankManager* bank = NationalBankManager::Instance;
    if (!registry || !bank) return;
    const float base = PlotType >= 0 && PlotType < static_cast<int>(registry->BuildingTypePrices.size())
                           ? static_cast<float>(registry->BuildingTypePrices[PlotType]) : 0.f;
    const float housing = MinistryOfStateManager::Instance ? MinistryOfStateManager::Instance->Housing * 0.1f : 0.f;
    // A base price of 1000 with Housing 5 and a CurrencyRate of 2 costs 1000 * 0.5 / 2 = 250
    // dinars. With no ministry, or a type outside the price list, the price is 0.
    const float price = base * housing / bank->CurrencyRate;
    if (bank->Dinars < price) {
        // The plot stays active and listed, so building can be tried again when there is money.
        TentCampSpawn();
        return;
    }
    bank->Dinars -= price;
    Object* building = CreateBuilding();
    Building = building;
    if (building) {
        building->GetTransform().SetParent(GetTransform().Parent());
        if (BuildingControl* control = building->GetComponent<BuildingControl>()) {
            control->PlotID = PlotID;
            control->ActivateBuilding();
        }
    }
    economy::Remove(registry->PlotsRegion0, this);
    if (TentCampSpawned) {
        BuildingControl* camp = TentCampSpawned->GetComponent<BuildingControl>();
        // A camp that is still listed is told to remove itself; one that isn't is destroyed
        // directly.
        if (camp && economy::Contains(registry->TentCampsRegion0, camp)) camp->SelfDestructTentCamp();
        else Destroy(TentCampSpawned.Get());
    }
    registry->TentCampRandomDestroy(residents);
    GetObject().SetActive(false);
}

void PlotControl::TentCampSpawn() {
    BuildingManager* registry = BuildingManager::Instance;
    if (!registry || !registry->TentCamp) return;
    Object* camp = Instantiate(registry->TentCamp, GetTransform().Position(), NoRotation);
    TentCampSpawned = camp;
    if (BuildingControl* control = camp->GetComponent<BuildingControl>()) registry->TentCampsRegion0.emplace_back(control);
}

void PlotControl::LoadBuildingIDCheck() {
    if (SavedBuildingOn(PlotID)) LoadConstruction();
}

void PlotControl::LoadConstruction() {
    if (PlotType == 0) {
        const int draw = Random::RangeInclusive(1, 6);
        PlotType = draw == 3 ? 4 : draw;
    }
    // Nothing is paid here. Without a template the Building preset by the scene is kept and used.
    if (Object* built = CreateBuilding()) Building = built;
    if (!Building) return;
    if (BuildingControl* control = Building->GetComponent<BuildingControl>()) control->PlotID = PlotID;
    restored = true;
    GetObject().SetActive(false);
}

void PlotControl::Describe(TypeInfo<PlotControl>& t) {
    using P = PlotControl;
    t.Field("PlotID", &P::PlotID).Field("PlotType", &P::PlotType).Field("Building", &P::Building)
        .Field("TentCampSpawned", &P::TentCampSpawned).Field("VisulizationBlock", &P::VisulizationBlock)
        .Field("Water", &P::Water).Field("Electricity", &P::Electricity).Field("Security", &P::Security)
        .Field("Residents", &P::Residents);
    t.Method("TentCampSpawn", &P::TentCampSpawn).Method("LoadBuildingIDCheck", &P::LoadBuildingIDCheck)
        .Method("LoadConstruction", &P::LoadConstruction);
}

REGISTER_COMPONENT(PlotControl);
