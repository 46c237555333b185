/*
 * Grows and harvests one field in steps of a second, driven by the labourers present. Maturity
 * decides the stage, from ploughing through seedlings and growth to harvest, and flags keep each
 * ground change from being repeated on every step. Once Yield reaches YieldPotential, ResetCycle
 * starts the next crop.
 */
#include "camp/FieldControl.h"

#include "camp/FieldDetect.h"
#include "frame/QuickTextUI.h"
#include "platform/Describe.h"
#include "platform/Object.h"
#include "world/TerrainModManager.h"

void FieldControl::OnStart() {
    // Replaces whatever these two fields held before the start; Maturity and the stage flags keep
    // their values.
    YieldPotential = 50.f;
    Yield = 0.f;
    RestartRoutine("MainTimer");
}

Routine FieldControl::MainTimer() {
    for (;;) {
        co_await Wait(1.f);
        GrowAndHarvest();
    }
}

void FieldControl::GrowAndHarvest() {
    // Counted afresh: a labourer destroyed or switched off inside leaves without a word.
    if (FieldDetect* detect = GetObject().GetComponentInChildren<FieldDetect>()) SlavesWorking = detect->LabourersPresent();
    TerrainModManager* ground = TerrainModManager::Instance;
    const Vector3 at = GetTransform().Position();
    // FieldType counts from 1, the crop index passed to the terrain from 0.
    const int crop = FieldType - 1;
    if (SlavesWorking > 0) {
        // One step a second however many work; without labourers growth stands still.
        Maturity += 1.f;
        if (!TerrainTexChanged) {
            if (ground) ground->PlowField(at);
            TerrainTexChanged = true;
        }
    }
    // Strictly above 5, so from 0 the seedlings come on the sixth worked second; growth follows at
    // 15 exactly.
    if (Maturity > 5.f && !SeedlingsPlanted) {
        if (ground) ground->PlantSeedlings(at);
        SeedlingsPlanted = true;
    }
    if (Maturity >= 15.f && !SeedlingsRemoved) {
        if (ground) ground->FieldGrowth(at, crop);
        SeedlingsRemoved = true;
    }
    if (Maturity < 80.f) return;
    // Tested before adding, so the reset comes one step after the target is met: three labourers
    // reach 51 in 17 steps, and the 18th resets.
    if (Yield >= YieldPotential) {
        ResetCycle();
        return;
    }
    Yield += static_cast<float>(SlavesWorking);
    HarvestCount += SlavesWorking;
    // Three labourers bring the count to 3, then 6, so the ground is harvested every second step.
    if (HarvestCount > 4) {
        if (ground) ground->FieldHarvest(at, crop);
        HarvestCount = 0;
    }
}

void FieldControl::ResetCycle() {
    Maturity = 0.f;
    YieldPotential = 50.f;
    SeedlingsPlanted = SeedlingsRemoved = false;
    if (QuickTextUI* messages = QuickTextUI::Instance) messages->SetText("Field Harvested");
    Yield = 0.f;
}

void FieldControl::AddCropToRes(float) {}

void FieldControl::Describe(TypeInfo<FieldControl>& t) {
    using F = FieldControl;
    t.Field("FieldIdNr", &F::FieldIdNr)
        .Field("FieldType", &F::FieldType)
        .Field("SlavesWorking", &F::SlavesWorking)
        .Field("Maturity", &F::Maturity)
        .Field("YieldPotential", &F::YieldPotential)
        .Field("Yield", &F::Yield)
        .Field("HarvestCount", &F::HarvestCount)
        .Field("TerrainTexChanged", &F::TerrainTexChanged)
        .Field("SeedlingsPlanted", &F::SeedlingsPlanted)
        .Field("SeedlingsRemoved", &F::SeedlingsRemoved);
    t.Method("ResetCycle", &F::ResetCycle).Method("GrowAndHarvest", &F::GrowAndHarvest);
    t.Routine("MainTimer", &F::MainTimer);
}

REGISTER_COMPONENT(FieldControl);
