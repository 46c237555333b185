/*
 * Holds the stocks that other code reaches through Instance and changes in place. OnStart fills
 * them in one of four ways: from the saved values after a transfer, from the same values for a
 * resumed game, with fixed amounts when GameMode is not 0, or with a million each when it is.
 * ResourceProduction and DailyResources then add to them on each call. The HUD text changes only
 * when ResourcesDisplayUpdate is called.
 */
#include "camp/ResManager.h"

#include <string>

#include "frame/GameMainUI.h"
#include "frame/GameManager.h"
#include "front/StrongholdManager.h"
#include "front/StrongpointControl.h"
#include "front/WarManager.h"
#include "persistence/LoadManager.h"
#include "platform/Describe.h"
#include "platform/NumberFormat.h"
#include "platform/Prefs.h"
#include "platform/Text.h"

ResManager* ResManager::Instance = nullptr;

void ResManager::OnCreate() { Instance = this; }

void ResManager::OnDestroy() {
    // If a newer manager has already taken Instance, destroying the old one must not clear it.
    if (Instance == this) Instance = nullptr;
}

// The transfer is tested first because its flag has to be cleared even when a game is being
// resumed. Without a GameManager the stocks stay as the scene set them.
void ResManager::OnStart() {
    GameManager* gm = GameManager::Instance;
    if (!gm) return;
    const bool resuming = LoadManager::Instance && LoadManager::Instance->LoadingGame;
    if (gm->TransferMenuActivate) {
        LoadResources();
        // A resumed campaign's start-up restores the save already: a second restore would bring
        // every saved structure back twice.
        if (!resuming)
            if (LoadManager* load = LoadManager::Instance) {
                if (gm->UnionFaction) load->LoadGameUnion();
                else load->LoadGameCSA();
            }
        gm->TransferMenuActivate = false;
        return;
    }
    if (resuming) {
        LoadResources();
        return;
    }
    // Wood, iron and cotton are overwritten, while stone, meat and oil are added to what the scene
    // gave: a scene value of 50 stone becomes 2050.
    if (gm->GameMode != 0) {
        Wood = 4000.f;
        Iron = 2500.f;
        Cotton = 2500.f;
        Stone += 2000.f;
        Meat += 1000.f;
        Oil += 1000.f;
        return;
    }
    Food = Wood = Iron = Cotton = 1000000.f;
    Stone += 1000000.f;
    Meat += 1000000.f;
    Steel += 1000000.f;
    Concrete += 1000000.f;
    Oil += 1000000.f;
}

void ResManager::LoadResources() {
    const bool soviet = GameManager::Instance && GameManager::Instance->UnionFaction;
    // The side's letter starts each key, as in "UWood" or "CWood"; with no GameManager the C keys
    // are read.
    const std::string side = soviet ? "U" : "C";
    Wood = Prefs::GetFloat(side + "Wood");
    Iron = Prefs::GetFloat(side + "Iron");
    Cotton = Prefs::GetFloat(side + "Cotton");
    Stone = Prefs::GetFloat(side + "Stone");
    Meat = Prefs::GetFloat(side + "Meat");
}

void ResManager::ResourcesDisplayUpdate() {
    GameMainUI* hud = GameMainUI::Instance;
    if (!hud || !hud->ResourcesText) return;
    auto n = [](float stock) { return NumberFormat::FormatRoundToEven(stock, "0"); };
    // Two labels differ from the fields: "Steel" shows Iron and "Cloth" shows Cotton. The Steel
    // field itself is not displayed.
    hud->ResourcesText->Value = "Wood:  " + n(Wood) + "\nSteel:  " + n(Iron) + "\nStone:  " + n(Stone) +
                                "\nCloth:  " + n(Cotton) + "\nOil:  " + n(Oil) + "\nMeat:  " + n(Meat);
}

// The figures of the last run are cleared before the early returns, so a run that finds no sector
// or list leaves zeros, not old numbers. The stocks are left alone in that case.
void ResManager::ResourceProduction() {
    WoodAmount = CottonAmount = IronAmount = 0.f;
    CottonProductionDaily = WoodProductionDaily = IronProductionDaily = 0.f;
    const int sector = WarManager::Instance ? WarManager::Instance->ActiveSector : 0;
    if (sector < 1 || sector > 10 || !StrongholdManager::Instance) return;
    const bool soviet = GameManager::Instance && GameManager::Instance->UnionFaction;
    const std::vector<ObjectRef>* list = StrongholdManager::Instance->Strongholds(soviet, sector);
    if (!list) return;
    for (const ObjectRef& stronghold : *list) {
        const StrongpointControl* point = stronghold ? stronghold->GetComponent<StrongpointControl>() : nullptr;
        if (!point) continue;
        // A stronghold counts for one product only: flagged as both plantation and sawmill, it
        // gives cotton.
        if (point->PlantationStronghold) CottonAmount += point->ProductionFactor;
        else if (point->SawMillStronghold) WoodAmount += point->ProductionFactor;
        else if (point->SupplyBaseStronghold) IronAmount += point->ProductionFactor;
    }
    // Two plantations with factors 1.5 and 2 sum to 3.5, which at the standard 10 gives 35 cotton.
    // As the daily figure was zeroed above, it holds this run alone.
    const float cotton = CottonAmount * PlantationProductionStd;
    Cotton += cotton;
    CottonProductionDaily += cotton;
    const float wood = WoodAmount * SawMillProductionStd;
    Wood += wood;
    WoodProductionDaily += wood;
    const float iron = IronAmount * SupplyBaseProductionStd;
    Iron += iron;
    IronProductionDaily += iron;
}

// A flat 10 for each of the six stocks the HUD shows, whatever strongholds are held.
void ResManager::DailyResources() {
    for (float* stock : {&Oil, &Stone, &Cotton, &Meat, &Wood, &Iron}) *stock += 10.f;
}

void ResManager::Describe(TypeInfo<ResManager>& t) {
    using C = ResManager;
    t.Field("Wood", &C::Wood)
        .Field("Iron", &C::Iron)
        .Field("Stone", &C::Stone)
        .Field("Cotton", &C::Cotton)
        .Field("Oil", &C::Oil)
        .Field("Meat", &C::Meat)
        .Field("Food", &C::Food)
        .Field("Steel", &C::Steel)
        .Field("Concrete", &C::Concrete)
        .Field("PlantationProductionStd", &C::PlantationProductionStd)
        .Field("SawMillProductionStd", &C::SawMillProductionStd)
        .Field("SupplyBaseProductionStd", &C::SupplyBaseProductionStd)
        .Field("CottonAmount", &C::CottonAmount)
        .Field("WoodAmount", &C::WoodAmount)
        .Field("IronAmount", &C::IronAmount)
        .Field("CottonProductionDaily", &C::CottonProductionDaily)
        .Field("WoodProductionDaily", &C::WoodProductionDaily)
        .Field("IronProductionDaily", &C::IronProductionDaily);
    t.Method("LoadResources", &C::LoadResources)
        .Method("ResourcesDisplayUpdate", &C::ResourcesDisplayUpdate)
        .Method("ResourceProduction", &C::ResourceProduction)
        .Method("DailyResources", &C::DailyResources);
}

REGISTER_COMPONENT(ResManager);
