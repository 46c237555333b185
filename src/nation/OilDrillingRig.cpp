/*
 * Runs a rig on a 2 s timer: a pass checks the player's distance and the crew, lowers the bit,
 * sometimes redraws the rock reading or wakes the sensor, then spills any struck field. Finds
 * arrive through OilFieldDetected and WaterFieldDetected, which store the field and stop the bit,
 * and so hand over to Spill and the panel code. SelfDestruct takes the rig off the registry and
 * releases its staff.
 */
#include "nation/OilDrillingRig.h"

#include "frame/QuickTextUI.h"
#include "frame/RotatorGeneric.h"
#include "government/CivilianManager.h"
#include "government/MinistryOfOilManager.h"
#include "infantry/SoldierMotor.h"
#include "nation/BuildingManager.h"
#include "nation/DrillBitControl.h"
#include "nation/DrillBitProximityControl.h"
#include "nation/EconomyHelpers.h"
#include "nation/OilField.h"
#include "nation/OilInfrastructure.h"
#include "nation/OilManager.h"
#include "nation/OilUI.h"
#include "nation/WaterField.h"
#include "nation/WaterManager.h"
#include "platform/Describe.h"
#include "platform/Random.h"
#include "platform/Rigidbody.h"
#include "platform/Show.h"
#include "platform/World.h"
#include "vehicles/TankMotor.h"
#include "vehicles/VehicleManager.h"

void OilDrillingRig::OnStart() {
    // The region comes first because SpawnOilWorkers copies it into the crew.
    SetRegion();
    if (MinistryOfOilManager::Instance) MinistryOfOilManager::Instance->HireOilWorkers(12);
    if (!PrePlaced && BuildingManager::Instance) {
        BuildingManager::Instance->HireConstructionWorker(10);
        Invoke("FireConstructionWorkers", 120.f);
    }
    Drilling = true;
    // MainTimer waits 2 s before its first pass, so the sand depth and the crew set below are in
    // place by then.
    StartRoutine("MainTimer");
    if (OilManager::Instance) OilManager::Instance->OilDrillingRigs.emplace_back(this);
    ConnectedToNetwork = true;
    SandDepth = static_cast<float>(Random::Range(8, 40));
    // A pre-placed rig ends here: WorkersSpawned stays false, so its empty crew list does not halt
    // the drill.
    if (PrePlaced) return;
    SpawnOilWorkers();
    SpawnWorkerVehicle();
}

Routine OilDrillingRig::MainTimer() {
    for (;;) {
        co_await Wait(2.f);
        CheckPlayerNear();
        if (WorkersSpawned) CheckWorkers();
        // A wrecked rig skips both the drilling and the spill, while the player and crew checks
        // above go on.
        if (Damaged) continue;
        if (Drilling) {
            DrillingProcessUpdate();
            // A chance of 0.1 per 2 s pass redraws the rock about every 20 s; the 0.2 below wakes
            // the sensor about every 10 s.
            if (Random::Value() < 0.1f) RockTypeRandomUpdate();
            if (Random::Value() < 0.2f && RefDrillBitProximityConrol) {
                // The sensor reads round the bit where it now is.
                Object& sensor = RefDrillBitProximityConrol->GetObject();
                if (RefDrillBitConrol) sensor.GetTransform().SetPosition(RefDrillBitConrol->GetTransform().Position());
                sensor.SetActive(true);
                // The sensor is off again well before the next pass, so it is moved while
                // inactive.
                Invoke("ProximityDrillBitDeactivate", 0.1f);
            }
        }
        Spill();
    }
}

// A struck field spills while the rig waits, as long as it can cover the last step's spill.
void OilDrillingRig::Spill() {
    if (OilField* field = RefOilFieldHit.Get()) {
        if (field->Oil >= ProductionWasted) {
            // At Pressure 500 a production rig loses 500 × 0.1 + 50 = 100 barrels a step, an
            // exploration rig 500 × 0.01 + 5 = 10.
            ProductionWasted = ProductionDrillRig ? field->Pressure * 0.1f + 50.f : field->Pressure * 0.01f + 5.f;
            field->Oil -= ProductionWasted;
        } else {
            ProductionWasted = 0.f;
            Show(OilFountainParticles, false);
        }
    }
    if (WaterField* field = RefWaterFieldHit.Get()) {
        if (field->Water >= ProductionWasted) {
            // Water runs off faster: at Pressure 500 a production rig loses 500 + 500 = 1000 a
            // step, an exploration rig 100.
            ProductionWasted = ProductionDrillRig ? field->Pressure + 500.f : field->Pressure * 0.1f + 50.f;
            field->Water -= ProductionWasted;
        } else {
            ProductionWasted = 0.f;
            Show(WaterFountainParticles, false);
        }
    }
}

void OilDrillingRig::DrillingProcessUpdate() {
    DrillBitControl* bit = RefDrillBitConrol.Get();
    if (!bit) return;
    Transform& at = bit->GetTransform();
    if (Depth < 2500.f) {
        const float base = ProductionDrillRig ? 10.f : 25.f;
        const float r = Random::Range(0.85f, 1.15f);
        const int wages = MinistryOfOilManager::Instance ? MinistryOfOilManager::Instance->Wages : 0;
        // The step shrinks with depth and grows with wages. An exploration rig with r = 1 and
        // wages 0 sinks about 25 m at the surface and 25 × 1251 / 2500, about 12.5 m, at 1250 m;
        // wages of 10 double both. Taking 2501 instead of 2500 keeps the factor above zero up to
        // the limit, so the bit can reach it.
        const float step = base * r * (2501.f - Depth) / 2500.f * static_cast<float>(wages + 10) * 0.1f;
        at.SetPosition(at.Position() - Vector3(0.f, step, 0.f));
    } else {
        SetDrilling(false);
    }
    Depth = -at.Position().y;
}

// With SandDepth 20, a Depth of 15 gives 0 and a Depth of 30 gives 1, 2 or 3. Type 4 comes only
// from the two near-field handlers.
void OilDrillingRig::RockTypeRandomUpdate() { RockType = Depth > SandDepth ? Random::RangeInclusive(1, 3) : 0; }

void OilDrillingRig::OilFieldDetected(OilField& field) {
    if (field.Depleted) return;
    if (QuickTextUI::Instance) QuickTextUI::Instance->SetColorText("Oilfield Found!");
    // Remembering the field is what lets Spill drain it and CheckPlayerNear show its panel.
    RefOilFieldHit = &field;
    // The reserves grow by what the field holds at this moment.
    if (OilManager::Instance) OilManager::Instance->OilReserves += field.Oil;
    SetDrilling(false);
    Show(OilFountainParticles, true);
}

void OilDrillingRig::WaterFieldDetected(WaterField& field) {
    if (field.Depleted) return;
    if (QuickTextUI::Instance) QuickTextUI::Instance->SetColorText("Water Found!");
    RefWaterFieldHit = &field;
    if (WaterManager::Instance) WaterManager::Instance->WaterReserves += field.Water;
    SetDrilling(false);
    Show(WaterFountainParticles, true);
}

void OilDrillingRig::OilFieldNear(OilField& field) {
    if (field.Depleted) return;
    // Shale is read in 65% of the calls; the other 35% spread over types 1 to 3, about 12% each,
    // so a single reading near a field can mislead.
    RockType = Random::Value() < 0.65f ? 4 : Random::RangeInclusive(1, 3);
}

void OilDrillingRig::WaterFieldNear(WaterField& field) {
    if (field.Depleted) return;
    RockType = Random::Value() < 0.65f ? 4 : Random::RangeInclusive(1, 3);
}

// Sets the flag that MainTimer tests and the rotator together, so a stopped bit does not keep
// turning.
void OilDrillingRig::SetDrilling(bool on) {
    Drilling = on;
    if (DrillRotator) DrillRotator->RotationOn = on;
}

void OilDrillingRig::StartDrilling() { SetDrilling(true); }

void OilDrillingRig::StopDrilling() { SetDrilling(false); }

void OilDrillingRig::ProximityDrillBitDeactivate() {
    if (RefDrillBitProximityConrol) RefDrillBitProximityConrol->GetObject().SetActive(false);
}

// Runs before the drilling step of the same pass, so a rig with an empty crew list does not drill
// even if StartDrilling was called in between.
void OilDrillingRig::CheckWorkers() {
    if (OilWorkers.empty()) SetDrilling(false);
}

void OilDrillingRig::SetRegion() { Region = economy::RegionOf(GetTransform().Position()); }

void OilDrillingRig::SpawnOilWorkers() {
    const TemplateRef worker = CivilianManager::Instance ? CivilianManager::Instance->CivilianOilWorkerT1 : TemplateRef();
    // Leaving here also skips the delayed flag at the end, so a rig without a worker template
    // drills with no crew check.
    if (!worker) return;
    MinistryOfOilManager* ministry = MinistryOfOilManager::Instance;
    for (int spot = 0; spot < 4; ++spot) {
        if (spot == 2 && !ProductionDrillRig) continue;
        // A template with fewer spots, or an empty one, makes no worker there.
        if (spot >= static_cast<int>(OilWorkerPositions.size()) || !OilWorkerPositions[spot]) continue;
        const Transform& post = OilWorkerPositions[spot]->GetTransform();
        OilWorker = Instantiate(worker, post.Position(), post.Rotation(), &GetObject());
        SoldierMotor* body = OilWorker->GetComponent<SoldierMotor>();
        if (!body) continue;
        OilWorkers.emplace_back(body);
        body->Region = Region;
        // Spots 0 to 2 are pinned in place, while the worker at spot 3 keeps his own physics and
        // speed.
        if (spot < 3) {
            if (Rigidbody* rb = OilWorker->GetComponent<Rigidbody>()) {
                rb->IsKinematic = true;
                rb->Constraints = Freeze::All;
            }
            body->OnTruck = true;
            body->SpeedMultiplier = 0.f;
        }
        // Spot 2 is left out of the count, so a full crew of either rig type adds three deployed,
        // the number SelfDestruct takes off.
        if (spot != 2 && ministry) {
            ++ministry->OilWorkersDeployed;
            ++ministry->OilWorkersHired;
        }
    }
    Invoke("WorkersSpawnedDelayed", 4.f);
}

void OilDrillingRig::SpawnWorkerVehicle() {
    const TemplateRef truck = VehicleManager::Instance ? VehicleManager::Instance->VQ_Cargo1965GreenT1 : TemplateRef();
    if (!truck) return;
    const Transform& at = GetTransform();
    OilWorkerVehiclePos = at.Position() - at.Forward() * 8.f + Vector3(static_cast<float>(Random::Range(-8, 8)), 0.f, 0.f);
    const float yaw = static_cast<float>(Random::Range(0, 259));
    OilWorkerVehicle = Instantiate(truck, OilWorkerVehiclePos, Math::Euler(Vector3(0.f, yaw, 0.f)));
}

void OilDrillingRig::CheckPlayerNear() {
    const OilInfrastructure::Near change = OilInfrastructure::CheckPlayerNear(*this, Range, PlayerNear);
    OilUI* panel = OilUI::Instance;
    if (!panel) return;
    // The panels are filled before they are shown, and on the change itself, not on each pass; a
    // rig without a strike shows neither.
    if (change == OilInfrastructure::Near::TookPanel) {
        if (OilField* field = RefOilFieldHit.Get()) {
            panel->UpdateOilFieldDetectedUI(*field);
            Show(panel->OilFieldHitOptionsUI, true);
        }
        if (WaterField* field = RefWaterFieldHit.Get()) {
            panel->UpdateWaterFieldDetectedUI(*field);
            Show(panel->WaterFieldHitOptionsUI, true);
        }
    } else if (change == OilInfrastructure::Near::Left) {
        Show(panel->OilFieldHitOptionsUI, false);
        Show(panel->WaterFieldHitOptionsUI, false);
    }
}

void OilDrillingRig::FireConstructionWorkers() {
    if (BuildingManager::Instance) BuildingManager::Instance->FireConstructionWorker();
}

void OilDrillingRig::WorkersSpawnedDelayed() { WorkersSpawned = true; }

void OilDrillingRig::SelfDestruct() {
    OilManager* registry = OilManager::Instance;
    // Leaving the registry marks the rig as gone: a second call finds it missing and returns
    // before it can release the workers again. A rig that is not listed is left standing.
    if (!registry || !economy::Contains(registry->OilDrillingRigs, this)) return;
    economy::Remove(registry->OilDrillingRigs, this);
    MinistryOfOilManager* ministry = MinistryOfOilManager::Instance;
    if (ministry && ministry->OilWorkersDeployed > 2) ministry->OilWorkersDeployed -= 3;
    if (OilWorkerVehicle) {
        const TankMotor* motor = OilWorkerVehicle->GetComponent<TankMotor>();
        if (!motor || !motor->PlayerDriving) Destroy(OilWorkerVehicle.Get());
    }
    if (ministry) ministry->FireOilWorkers(12);
    Destroy(&GetObject());
}

void OilDrillingRig::Describe(TypeInfo<OilDrillingRig>& t) {
    using R = OilDrillingRig;
    t.Field("Damaged", &R::Damaged).Field("Region", &R::Region).Field("Drilling", &R::Drilling)
        .Field("PlayerNear", &R::PlayerNear).Field("Range", &R::Range).Field("ConnectedToNetwork", &R::ConnectedToNetwork)
        .Field("RefDrillBitConrol", &R::RefDrillBitConrol).Field("RefDrillBitProximityConrol", &R::RefDrillBitProximityConrol)
        .Field("ProductionDrillRig", &R::ProductionDrillRig).Field("OilWorkers", &R::OilWorkers)
        .Field("OilWorkerPositions", &R::OilWorkerPositions).Field("OilWorker", &R::OilWorker)
        .Field("OilWorkerVehicle", &R::OilWorkerVehicle).Field("OilWorkerVehiclePos", &R::OilWorkerVehiclePos)
        .Field("WorkersSpawned", &R::WorkersSpawned).Field("RefOilFieldHit", &R::RefOilFieldHit)
        .Field("RefWaterFieldHit", &R::RefWaterFieldHit).Field("Depth", &R::Depth).Field("RockType", &R::RockType)
        .Field("SandDepth", &R::SandDepth).Field("ProductionWasted", &R::ProductionWasted)
        .Field("DrillRotator", &R::DrillRotator).Field("OilFountainParticles", &R::OilFountainParticles)
        .Field("WaterFountainParticles", &R::WaterFountainParticles).Field("PrePlaced", &R::PrePlaced);
    // The strings given to Invoke match names listed here, so renaming such a method means
    // changing both.
    t.Method("StartDrilling", &R::StartDrilling).Method("StopDrilling", &R::StopDrilling)
        .Method("ProximityDrillBitDeactivate", &R::ProximityDrillBitDeactivate).Method("SelfDestruct", &R::SelfDestruct)
        .Method("CheckWorkers", &R::CheckWorkers).Method("SetRegion", &R::SetRegion)
        .Method("SpawnOilWorkers", &R::SpawnOilWorkers).Method("SpawnWorkerVehicle", &R::SpawnWorkerVehicle)
        .Method("DrillingProcessUpdate", &R::DrillingProcessUpdate).Method("CheckPlayerNear", &R::CheckPlayerNear)
        .Method("FireConstructionWorkers", &R::FireConstructionWorkers)
        .Method("WorkersSpawnedDelayed", &R::WorkersSpawnedDelayed)
        .Method("RockTypeRandomUpdate", &R::RockTypeRandomUpdate);
    t.Routine("MainTimer", &R::MainTimer);
}

REGISTER_COMPONENT(OilDrillingRig);
