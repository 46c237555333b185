/*
 * Works out a crop field's yield once at its start, then checks every 6 s whether the player is
 * near enough for its panel. The panel is shared through AgricultureManager::ActiveFarmField,
 * which one field holds at a time; a second field in range waits until the first lets go.
 */
#include "nation/FarmFieldControl.h"

#include <algorithm>

#include "nation/AgricultureManager.h"
#include "nation/EconomyHelpers.h"
#include "nation/FarmFieldUI.h"
#include "nation/OilInfrastructure.h"
#include "platform/Describe.h"
#include "platform/Random.h"
#include "platform/Transform.h"

void FarmFieldControl::OnStart() {
    AgricultureManager* farms = AgricultureManager::Instance;
    if (farms && !economy::Contains(farms->FarmFields, this)) farms->FarmFields.emplace_back(this);
    StartRoutine("MainTimer");
    ClimateAnalysis();
}

void FarmFieldControl::ClimateAnalysis() {
    // Hotter to the north. At z -15000 the quotient has no value: the line itself counts as
    // temperate, and beyond it nothing grows.
    const float z = GetTransform().Position().z;
    Climate = z + 15000.f > 0.f ? std::clamp(15000.f / (z + 15000.f), 0.f, 1.f) : z >= -15000.f ? 1.f : 0.f;
    // Climate enters twice, here and in the yield. At z 15000 it is 0.5, so moisture lies between
    // 0.30 and 0.48, and a MaxProduction of 100 gives 15 to 24, or 22.5 to 36 before rounding with
    // a collective near. The draw is made anew at each call.
    Moisture = Random::Range(0.6f, 0.96f) * Climate;
    float yield = MaxProduction * Climate * Moisture;
    if (FarmCollectiveNear) yield *= 1.5f;
    Production = static_cast<float>(economy::RoundEven(yield));
}

Routine FarmFieldControl::MainTimer() {
    for (;;) {
        co_await Wait(6.f);
        CheckPlayerNear();
    }
}

void FarmFieldControl::CheckPlayerNear() {
    AgricultureManager* farms = AgricultureManager::Instance;
    if (OilInfrastructure::PlayerWithin(GetTransform().Position(), 40.f)) {
        PlayerNear = true;
        // The field holding the claim returns here too, so the panel is not reopened at each
        // check.
        if (!farms || farms->ActiveFarmField) return;
        // Open reads ActiveFarmField, so the claim comes first.
        farms->ActiveFarmField = Ref<FarmFieldControl>(this);
        if (FarmFieldUI* panel = FarmFieldUI::Instance) panel->Open(true);
        return;
    }
    if (PlayerNear && farms && farms->ActiveFarmField.Get() == this) {
        farms->ActiveFarmField = nullptr;
        if (FarmFieldUI* panel = FarmFieldUI::Instance) panel->Open(false);
    }
    PlayerNear = false;
}

void FarmFieldControl::Describe(TypeInfo<FarmFieldControl>& t) {
    using F = FarmFieldControl;
    t.Field("FieldType", &F::FieldType).Field("Climate", &F::Climate).Field("Moisture", &F::Moisture)
        .Field("Production", &F::Production).Field("MaxProduction", &F::MaxProduction)
        .Field("PlayerNear", &F::PlayerNear).Field("FarmCollectiveNear", &F::FarmCollectiveNear);
    t.Method("ClimateAnalysis", &F::ClimateAnalysis).Method("CheckPlayerNear", &F::CheckPlayerNear);
    t.Routine("MainTimer", &F::MainTimer);
}

REGISTER_COMPONENT(FarmFieldControl);
