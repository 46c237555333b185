#include "government/MinistryOfAgriculture.h"

#include "platform/Describe.h"

MinistryOfAgriculture* MinistryOfAgriculture::Instance = nullptr;

void MinistryOfAgriculture::OnCreate() { Instance = this; }

void MinistryOfAgriculture::OnDestroy() {
    if (Instance == this) Instance = nullptr;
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
