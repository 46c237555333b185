#include "nation/OilDrillingRig.h"

#include "frame/RotatorGeneric.h"
#include "nation/EconomyHelpers.h"
#include "nation/OilField.h"
#include "nation/OilManager.h"
#include "nation/WaterField.h"
#include "platform/Describe.h"
#include "platform/World.h"

void OilDrillingRig::OnStart() {
    if (OilManager::Instance) OilManager::Instance->OilDrillingRigs.emplace_back(this);
}

void OilDrillingRig::SelfDestruct() {
    if (OilManager::Instance) economy::Remove(OilManager::Instance->OilDrillingRigs, this);
    Destroy(&GetObject());
}

void OilDrillingRig::Describe(TypeInfo<OilDrillingRig>& t) {
    t.Field("ProductionDrillRig", &OilDrillingRig::ProductionDrillRig).Field("Drilling", &OilDrillingRig::Drilling)
        .Field("Damaged", &OilDrillingRig::Damaged).Field("ConnectedToNetwork", &OilDrillingRig::ConnectedToNetwork)
        .Field("Depth", &OilDrillingRig::Depth).Field("RockType", &OilDrillingRig::RockType)
        .Field("DrillRotator", &OilDrillingRig::DrillRotator).Field("RefOilFieldHit", &OilDrillingRig::RefOilFieldHit)
        .Field("RefWaterFieldHit", &OilDrillingRig::RefWaterFieldHit);
    t.Method("SelfDestruct", &OilDrillingRig::SelfDestruct);
}

REGISTER_COMPONENT(OilDrillingRig);
