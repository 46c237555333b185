/*
 * Carries out the USA's attacks in a scene: an air strike on a home barracks near the player and
 * the landing of a tank column on the coast. AirstrikesAgainstQuelmiraBarracks stores its target
 * in ArmyBarracksTargets, and the delayed bombing passes read it back from there when they run.
 * MainTimer polls the ministry's war flag and lands a column while M60A1TankConvoys is empty. News
 * of both goes out through PostIntel.
 */
#include "rivals/BlueEmpireManager.h"

#include "frame/QuickTextUI.h"
#include "government/ArmyBarracksControl.h"
#include "government/IntelManager.h"
#include "government/RegimeStrategyManager.h"
#include "nation/CityControl.h"
#include "platform/Describe.h"
#include "platform/Object.h"
#include "platform/Random.h"
#include "platform/World.h"
#include "player/PlayerMotor.h"
#include "rivals/MinistryOfForeignAffairsManager.h"
#include "rivals/RoadControl.h"
#include "vehicles/TankControl.h"

BlueEmpireManager* BlueEmpireManager::Instance = nullptr;

namespace {
const char* const BarracksBombed = "A Barracks has been bombed by the US Airforce.";
}

void BlueEmpireManager::OnCreate() { Instance = this; }

void BlueEmpireManager::OnStart() { StartRoutine("MainTimer"); }

void BlueEmpireManager::OnDestroy() {
    // A later instance may already have taken over Instance in OnCreate; the test leaves that one
    // in place.
    if (Instance == this) Instance = nullptr;
}

void BlueEmpireManager::AirstrikesAgainstQuelmiraBarracks() {
    if (RegimeStrategyManager* regime = RegimeStrategyManager::Instance) {
        for (const Ref<ArmyBarracksControl>& barracks : regime->ArmyBarracks) {
            if (!barracks) continue;
            const Vector3 offset = barracks->GetTransform().Position() - PlayerMotor::PlayerPos;
            // The comparison is of squared metres: 62500 is 250 m squared, so a barracks 200 m
            // away (40000) qualifies and one at exactly 250 m does not. The first match in the
            // regime's order is taken, not the nearest.
            if (glm::dot(offset, offset) >= 62500.f) continue;
            ArmyBarracksTargets.push_back(barracks);
            break;
        }
    }
    // The size counts earlier finds too. One live target brings the bombers; an empty list, a
    // vanished target or a second entry leads to the simulated strike, which drops nothing and
    // posts the news if entry 0 still exists.
    if (ArmyBarracksTargets.size() == 1 && ArmyBarracksTargets[0]) AirstrikeTargetNearPlayer(ArmyBarracksTargets[0]->GetObject());
    else AircraftDropBombsSimulated();
}

// Four aircraft arrive together 10 s later.
void BlueEmpireManager::AirstrikeTargetNearPlayer(Object&) {
    // AircraftDropBombs sizes its load by this count when it runs: four passes of 2 * 4 bombs make
    // 32.
    AircraftsInNextAirstrike = 4;
    for (int i = 0; i < AircraftsInNextAirstrike; ++i) Invoke("AircraftDropBombs", 10.f);
}

// A pass over a barracks already gone has nothing to bomb and nothing to tell.
void BlueEmpireManager::AircraftDropBombs() {
    if (ArmyBarracksTargets.empty() || !ArmyBarracksTargets[0]) return;
    // The news goes out ahead of the template test, so a pass without a bomb template still
    // reports the strike.
    PostIntel(100, BarracksBombed);
    if (!AirplaneBombPrefab) return;
    const Vector3 target = ArmyBarracksTargets[0]->GetTransform().Position();
    for (int i = 0; i < 2 * AircraftsInNextAirstrike; ++i) {
        const Vector3 at = target + Vector3(static_cast<float>(Random::Range(-40, 40)), Random::Range(180.f, 220.f),
                                            static_cast<float>(Random::Range(-40, 40)));
        AirplaneBomb = ObjectRef(Instantiate(AirplaneBombPrefab, at, Quaternion(1.f, 0.f, 0.f, 0.f)));
    }
}

void BlueEmpireManager::AircraftDropBombsSimulated() {
    if (!ArmyBarracksTargets.empty() && ArmyBarracksTargets[0]) PostIntel(100, BarracksBombed);
}

void BlueEmpireManager::AircraftShotDownBySAM() { PostIntel(100, "Our Air defenses has shot down a USA Jet!"); }

void BlueEmpireManager::LandTankConvoyNearOnRoadNearCoast() {
    if (CoastalLandingRoads.empty()) return;
    // The integer Range has to leave out its upper end here: with three roads the valid indexes
    // are 0 to 2.
    const RoadControl* node = CoastalLandingRoads[Random::Range(0, static_cast<int>(CoastalLandingRoads.size()))].Get();
    if (!node || !M60A1TankConvoyPrefab) return;
    Object* convoy = Instantiate(M60A1TankConvoyPrefab, node->GetTransform().Position(), Quaternion(1.f, 0.f, 0.f, 0.f));
    if (!convoy) return;
    // Recording comes after the null test, so a failed landing leaves the list as it was and
    // MainTimer can try again a minute later.
    M60A1TankConvoy = convoy;
    M60A1TankConvoys.emplace_back(convoy);
    if (QuickTextUI::Instance) QuickTextUI::Instance->SetColorText("USA is Invading");
    PostIntel(100, "The Americans are invading. They have landed M60A1 Tank Units.");
}

// Landed columns stay on the list, so this lands at most one in a scene.
Routine BlueEmpireManager::MainTimer() {
    for (;;) {
        // The wait comes first, so the timer lands nothing in the opening minute, and a war
        // declared just after a check is noticed up to 60 s later.
        co_await Wait(60.f);
        const MinistryOfForeignAffairsManager* ministry = MinistryOfForeignAffairsManager::Instance;
        if (ministry && ministry->BlueEmpireWar && M60A1TankConvoys.empty()) LandTankConvoyNearOnRoadNearCoast();
    }
}

void BlueEmpireManager::Describe(TypeInfo<BlueEmpireManager>& t) {
    using B = BlueEmpireManager;
    t.Field("PlayerNearCity", &B::PlayerNearCity)
        .Field("PlayerDistanceToCity", &B::PlayerDistanceToCity)
        .Field("Cities", &B::Cities).NoNullItems()
        .Field("SoldierMG_USA", &B::SoldierMG_USA)
        .Field("SoldierRPG7_USA", &B::SoldierRPG7_USA)
        .Field("SoldierSniper_USA", &B::SoldierSniper_USA)
        .Field("ArmyBarracksTargets", &B::ArmyBarracksTargets)
        .Field("AircraftsInNextAirstrike", &B::AircraftsInNextAirstrike)
        .Field("AirplaneBombPrefab", &B::AirplaneBombPrefab)
        .Field("AirplaneBomb", &B::AirplaneBomb)
        .Field("M60A1", &B::M60A1)
        .Field("M60A1TankConvoyPrefab", &B::M60A1TankConvoyPrefab)
        .Field("M60A1TankConvoy", &B::M60A1TankConvoy)
        .Field("M60A1TankConvoys", &B::M60A1TankConvoys)
        .Field("TanksDeployed", &B::TanksDeployed)
        .Field("TanksDeployedDisabled", &B::TanksDeployedDisabled)
        .Field("CoastalLandingRoads", &B::CoastalLandingRoads).NoNullItems();
    // The names AircraftDropBombs and MainTimer are also the strings given to Invoke and
    // StartRoutine, so a rename has to change both places.
    t.Method("AircraftDropBombs", &B::AircraftDropBombs)
        .Method("AircraftDropBombsSimulated", &B::AircraftDropBombsSimulated)
        .Method("AirstrikesAgainstQuelmiraBarracks", &B::AirstrikesAgainstQuelmiraBarracks)
        .Method("AircraftShotDownBySAM", &B::AircraftShotDownBySAM)
        .Method("LandTankConvoyNearOnRoadNearCoast", &B::LandTankConvoyNearOnRoadNearCoast);
    t.Routine("MainTimer", &B::MainTimer);
}

REGISTER_COMPONENT(BlueEmpireManager);
