/*
 * Works out how many farms have water and how many go without, from the lists AgricultureManager
 * holds. The count also tidies those lists, dropping entries that are gone as it meets them.
 * FarmsTotal is an input here: it must be current before CountIrrigatedFarms runs.
 */
#include "government/MinistryOfAgriculture.h"

#include "nation/AgricultureManager.h"
#include "nation/FarmFieldControl.h"
#include "nation/OilTank.h"
#include "nation/PivotIrrigationControl.h"
#include "platform/Describe.h"
#include "platform/Object.h"

MinistryOfAgriculture* MinistryOfAgriculture::Instance = nullptr;

void MinistryOfAgriculture::OnCreate() { Instance = this; }

void MinistryOfAgriculture::OnDestroy() {
    if (Instance == this) Instance = nullptr;
}

namespace {

// An object marked for destruction counts as gone already, though its reference may still be set.
template <typename T> bool Gone(const Ref<T>& entry) { return !entry || entry->GetObject().DestroyPending(); }

} // namespace

void MinistryOfAgriculture::CountIrrigatedFarms() {
    IrrigatedFarms = 0;
    AgricultureManager* farming = AgricultureManager::Instance;
    if (farming) {
        auto& farms = farming->PivotIrrigationFarms;
        // Walked from the back so that erasing is harmless to the walk: with A, B, C and B erased,
        // the iterator lands on C and the next step back reaches A.
        for (auto it = farms.end(); it != farms.begin();) {
            --it;
            if (Gone(*it)) {
                it = farms.erase(it);
                continue;
            }
            const PivotIrrigationControl& farm = **it;
            const OilTank* reservoir = farm.ConnectedWaterReservoir.Get();
            // A near oasis is enough by itself; otherwise the connected reservoir must hold more
            // than 0.
            if (farm.OasisNear || (reservoir && reservoir->WaterStored > 0.f)) ++IrrigatedFarms;
        }
    }
    // Stands before the manager check, so that without one all of FarmsTotal counts as dry.
    FarmsWithoutWater = FarmsTotal - IrrigatedFarms;
    if (!farming) return;
    auto& fields = farming->FarmFields;
    for (auto it = fields.end(); it != fields.begin();) {
        --it;
        if (Gone(*it)) {
            it = fields.erase(it);
            continue;
        }
        // Fields of type 1 come on top of the dry pivot farms: 5 farms with 3 irrigated leave 2,
        // and one such field makes 3.
        if ((*it)->FieldType == 1) ++FarmsWithoutWater;
    }
}

void MinistryOfAgriculture::Describe(TypeInfo<MinistryOfAgriculture>& t) {
    using M = MinistryOfAgriculture;
    t.Field("ExportWheat", &M::ExportWheat)
        .Field("FarmsTotal", &M::FarmsTotal)
        .Field("IrrigatedFarms", &M::IrrigatedFarms)
        .Field("FarmsWithoutWater", &M::FarmsWithoutWater)
        .Field("WheatPrice", &M::WheatPrice);
}

REGISTER_COMPONENT(MinistryOfAgriculture);
