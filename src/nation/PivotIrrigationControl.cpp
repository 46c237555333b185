/*
 * Grows wheat on one timer and looks after the farm's water and panel on another. At start a
 * faction 2 farm is counted and listed, and an oasis is looked for once; when none is found, the
 * 2-second timer searches the water network instead. That search sets ConnectedToWaterNetwork and
 * ConnectedWaterReservoir, and the 10-second growth step draws on the reservoir and adds to
 * WheatReady until HarvestProduction delivers it. Both timers drive the same sprinkler through
 * WaterOn and WaterOff.
 */
#include "nation/PivotIrrigationControl.h"

#include "government/MinistryOfAgriculture.h"
#include "nation/AgricultureManager.h"
#include "nation/CityControl.h"
#include "nation/CityManager.h"
#include "nation/EconomyHelpers.h"
#include "nation/OasisManager.h"
#include "nation/OilInfrastructure.h"
#include "nation/OilManager.h"
#include "nation/OilPipelineManifold.h"
#include "nation/OilTank.h"
#include "nation/OilUI.h"
#include "nation/WaterManager.h"
#include "platform/Describe.h"
#include "platform/Object.h"
#include "platform/Random.h"
#include "platform/Terrain.h"
#include "platform/Show.h"
#include "platform/Transform.h"
#include "player/PlayerMotor.h"
#include "world/TerrainDetailMod.h"
#include "world/TerrainModManager.h"

namespace {

constexpr float OasisReachSqr = 600.f * 600.f;

bool Within(const Vector3& a, const Vector3& b, float reachSqr) {
    const Vector3 d = a - b;
    return glm::dot(d, d) < reachSqr;
}

} // namespace

void PivotIrrigationControl::OnEnable() {
    // Stops timers from an earlier enabling, so growth can't run twice per 10 seconds.
    StopAllRoutines();
    StartRoutine("MainTimer");
    StartRoutine("ProductionTimer");
}

void PivotIrrigationControl::OnStart() {
    if (Faction == 2) {
        if (MinistryOfAgriculture::Instance) ++MinistryOfAgriculture::Instance->FarmsTotal;
        AgricultureManager* farms = AgricultureManager::Instance;
        if (farms && !economy::Contains(farms->PivotIrrigationFarms, this)) farms->PivotIrrigationFarms.emplace_back(this);
        CityControl* near = CityManager::Instance ? CityManager::Instance->CityNear.Get() : nullptr;
        // A city set beforehand is kept; otherwise the farm takes the manager's CityNear and joins
        // that city's list once.
        if (!City && near) {
            City = Ref<CityControl>(near);
            if (!economy::Contains(near->PivotIrrigationFarms, this)) near->PivotIrrigationFarms.emplace_back(this);
        }
        TerrainModManager* ground = TerrainModManager::Instance;
        if (!PrePlaced && TerrainDetailMod::Instance && ground && ground->TerrainMain)
            TerrainDetailMod::Instance->QuelmiraPlantRoundField(PlayerMotor::PlayerPos, 1, ground->TerrainMain.Get());
    }
    CheckOasisNear();
}

Routine PivotIrrigationControl::MainTimer() {
    for (;;) {
        co_await Wait(2.f);
        // The faction is tested after each wait instead of ending the routine, so a farm that
        // returns to faction 2 picks up again by itself.
        if (Faction != 2) continue;
        CheckPlayerNear();
        // An oasis makes the network search needless, and skipping it also keeps the flag
        // CheckOasisNear set, which the search would clear. Without either source the next line
        // stops the sprinkler.
        if (!OasisNear) CheckWaterManifoldAndReservoirsNear();
        if (!ConnectedToWaterNetwork) WaterOff();
    }
}

Routine PivotIrrigationControl::ProductionTimer() {
    for (;;) {
        co_await Wait(10.f);
        if (Faction == 2) WheatProductionUpdate();
    }
}

void PivotIrrigationControl::HarvestProduction() {
    if (AgricultureManager::Instance) AgricultureManager::Instance->Deliver(WheatReady);
    WheatReady = 0.f;
}

// The yield is MaxProduction times a random factor picked by water and by FarmCollectiveNear. With
// MaxProduction 2.5 and no collective, a dry step gives 1.0 to 1.5 and a reservoir holding water
// 2.0 to 3.0; with a collective these become 1.25 to 1.875 and 2.5 to 3.75.
void PivotIrrigationControl::WheatProductionUpdate() {
    WheatProduction = 0.f;
    OilTank* reservoir = ConnectedWaterReservoir.Get();
    const bool near = FarmCollectiveNear;
    const auto dry = [near] { return near ? Random::Range(0.5f, 0.75f) : Random::Range(0.4f, 0.6f); };
    if (!reservoir && !OasisNear) {
        WheatProduction = MaxProduction * dry();
        WheatReady += WheatProduction;
        return;
    }
    const float r = reservoir && reservoir->WaterStored > 0.f ? (near ? Random::Range(1.f, 1.5f) : Random::Range(0.8f, 1.2f)) : dry();
    WheatProduction = MaxProduction * r;
    WheatReady += WheatProduction;
    if (!OasisNear) {
        const float used = 2.f * WheatProduction;
        // The early return above leaves a reservoir certain here. Growth of 3 uses 6 water: from
        // 10 stored, 4 remain, while 6 or less is emptied and the sprinkler stops, though that
        // step's wheat is kept.
        if (reservoir->WaterStored > used) {
            reservoir->WaterStored -= used;
            WaterOn();
        } else {
            WaterOff();
            reservoir->WaterStored = 0.f;
        }
        return;
    }
    // An oasis adds a second yield to the first: at MaxProduction 2.5 with no collective and no
    // reservoir, 1.0 to 1.5 plus 1.25 to 1.5.
    WheatProduction = MaxProduction * Random::Range(0.5f, 0.6f);
    WheatReady += WheatProduction;
}

void PivotIrrigationControl::CheckOasisNear() {
    if (Damaged || !OasisManager::Instance) return;
    const Vector3 at = GetTransform().Position();
    for (const ObjectRef& oasis : OasisManager::Instance->Oasis) {
        // The first oasis in list order within 600 m is taken, not the nearest.
        if (!oasis || !Within(oasis->GetTransform().Position(), at, OasisReachSqr)) continue;
        OasisNear = oasis;
        ConnectedToWaterNetwork = true;
        WaterOn();
        return;
    }
}

void PivotIrrigationControl::CheckWaterManifoldAndReservoirsNear() {
    // Cleared first, so a lost connection shows at the next check; the loops below set it again.
    // ConnectedWaterReservoir is not cleared, and growth goes on drawing from it.
    ConnectedToWaterNetwork = false;
    WaterManager* water = WaterManager::Instance;
    if (Damaged || !water) return;
    const Vector3 at = GetTransform().Position();
    const float reachSqr = MaxDistanceToNetworkSqr * MaxDistanceToNetworkSqr;
    for (const Ref<OilPipelineManifold>& manifold : water->WaterPipelineManifolds) {
        if (!manifold || !manifold->ConnectedToWaterNetwork) continue;
        if (!Within(manifold->GetTransform().Position(), at, reachSqr)) continue;
        // A manifold sets the flag and runs the sprinkler, but the yield depends on the reservoir
        // found below.
        ConnectedToWaterNetwork = true;
        WaterOn();
        break;
    }
    for (const Ref<OilTank>& reservoir : water->WaterTanks) {
        if (!reservoir || !reservoir->ConnectedToWaterNetwork) continue;
        if (!Within(reservoir->GetTransform().Position(), at, reachSqr)) continue;
        ConnectedToWaterNetwork = true;
        ConnectedWaterReservoir = reservoir;
        // An empty reservoir waters nothing: the growth step stopped the sprinkler, and it stays off.
        if (reservoir->WaterStored > 0.f) WaterOn();
        break;
    }
}

void PivotIrrigationControl::CheckPlayerNear() {
    OilManager* registry = OilManager::Instance;
    OilUI* panel = OilUI::Instance;
    Object& self = GetObject();
    if (OilInfrastructure::PlayerWithin(GetTransform().Position(), Range)) {
        PlayerNear = true;
        // The slot goes to the first facility that finds it empty, and this farm frees it on
        // leaving only if it is the holder.
        if (registry && !registry->ActiveOilInfrastructure) registry->ActiveOilInfrastructure = &self;
        // Refreshed at every check while he stays, even with another facility's panel up.
        if (panel) {
            panel->UpdateOilPanel();
            Show(panel->OilPanelUI, true);
        }
        return;
    }
    if (PlayerNear) {
        if (panel) Show(panel->OilPanelUI, false);
        if (registry && registry->ActiveOilInfrastructure.Get() == &self) registry->ActiveOilInfrastructure = nullptr;
    }
    PlayerNear = false;
}

void PivotIrrigationControl::WaterOn() {
    if (WaterParticles && !WaterParticles->ActiveSelf()) WaterParticles->SetActive(true);
}

void PivotIrrigationControl::WaterOff() {
    if (WaterParticles && WaterParticles->ActiveSelf()) WaterParticles->SetActive(false);
}

void PivotIrrigationControl::Describe(TypeInfo<PivotIrrigationControl>& t) {
    using P = PivotIrrigationControl;
    t.Field("ConnectedToWaterNetwork", &P::ConnectedToWaterNetwork).Field("Faction", &P::Faction)
        .Field("Damaged", &P::Damaged).Field("PlayerNear", &P::PlayerNear).Field("Range", &P::Range)
        .Field("MaxDistanceToNetworkSqr", &P::MaxDistanceToNetworkSqr).Field("WaterParticles", &P::WaterParticles)
        .Field("WheatReady", &P::WheatReady).Field("WheatProduction", &P::WheatProduction)
        .Field("MaxProduction", &P::MaxProduction).Field("OasisNear", &P::OasisNear)
        .Field("ConnectedWaterReservoir", &P::ConnectedWaterReservoir).Field("City", &P::City)
        .Field("PrePlaced", &P::PrePlaced).Field("FarmCollectiveNear", &P::FarmCollectiveNear);
    t.Method("HarvestProduction", &P::HarvestProduction).Method("WheatProductionUpdate", &P::WheatProductionUpdate)
        .Method("CheckOasisNear", &P::CheckOasisNear)
        .Method("CheckWaterManifoldAndReservoirsNear", &P::CheckWaterManifoldAndReservoirsNear)
        .Method("CheckPlayerNear", &P::CheckPlayerNear).Method("WaterOn", &P::WaterOn).Method("WaterOff", &P::WaterOff);
    // These names must match the strings given to StartRoutine in OnEnable.
    t.Routine("MainTimer", &P::MainTimer).Routine("ProductionTimer", &P::ProductionTimer);
}

REGISTER_COMPONENT(PivotIrrigationControl);
