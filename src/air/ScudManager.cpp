/*
 * Passes commands from the buttons to one active launcher and works out what a missile's impact
 * does to strategic targets. FindNearestScudLauncher picks the active launcher, SetScudTarget
 * opens the map for aiming, and FireScud leaves the checks and the launch itself to ScudControl.
 * SimulateAndLogDamage then takes an impact point and goes through the rebels' lists and the
 * registry of towns, changing both in place. AnythingHitOnLastStrike links the two halves: the
 * launch clears it and the damage pass sets it.
 */
#include "air/ScudManager.h"

#include <cmath>

#include "air/ScudControl.h"
#include "frame/GameMainUI.h"
#include "frame/QuickTextUI.h"
#include "nation/CityControl.h"
#include "nation/CityManager.h"
#include "platform/Describe.h"
#include "platform/Object.h"
#include "platform/Random.h"
#include "platform/World.h"
#include "rivals/ArmyNavi.h"
#include "rivals/ArmyNaviInf.h"
#include "rivals/MinistryOfForeignAffairsManager.h"
#include "rivals/RebelStrategyManager.h"
#include "vehicles/TankControl.h"

ScudManager* ScudManager::Instance = nullptr;

namespace {

constexpr float CityReachSqr = 500.f * 500.f;
constexpr float ForceReachSqr = 350.f * 350.f;
constexpr float RelationLoss = 0.4f;

void Say(const char* text) {
    if (QuickTextUI::Instance) QuickTextUI::Instance->SetColorText(text);
}

bool Within(const Object& target, const Vector3& at, float reachSqr) {
    const Vector3 d = target.GetTransform().Position() - at;
    return glm::dot(d, d) < reachSqr;
}

// A launcher that stands: its object is there and its vehicle is no wreck.
bool Standing(const ObjectRef& launcher) {
    if (!launcher || launcher->DestroyPending()) return false;
    const ScudControl* scud = launcher->GetComponent<ScudControl>();
    if (!scud) return false;
    const TankControl* tank = scud->RefTankControl.Get();
    // A launcher with no vehicle linked still counts as standing.
    return !tank || !tank->Destroyed;
}

// The garrison keeps 50 to 85 %, the people lose 10 to 20 %.
void BombCity(CityControl& city) {
    // Each share is drawn separately and rounded to a whole number. A garrison of 200 with a draw
    // of 0.6 becomes 120, and a population of 10000 with a draw of 0.15 loses 1500 and becomes
    // 8500.
    city.SimulatedGarrison = static_cast<int>(std::lrint(city.SimulatedGarrison * Random::Range(0.5f, 0.85f)));
    city.Population -= static_cast<int>(std::lrint(city.Population * Random::Range(0.1f, 0.2f)));
}

void LowerNeighbourRelation(int faction) {
    MinistryOfForeignAffairsManager* ministry = MinistryOfForeignAffairsManager::Instance;
    if (!ministry || faction < 3 || faction > 8) return;
    // The order must follow the faction numbers, since faction - 3 is the index: 3 is NW, 5 is SW
    // and 8 is NE. Other factions, the home nation's 2 among them, have returned above.
    float* relations[] = {&ministry->NW_NationRelation, &ministry->W_NationRelation, &ministry->SW_NationRelation,
                          &ministry->SE_NationRelation, &ministry->E_NationRelation, &ministry->NE_NationRelation};
    *relations[faction - 3] -= RelationLoss;
}

// The first entry of a list within reach, taken out of it.
template <typename C> C* TakeFirstWithin(std::vector<Ref<C>>& list, const Vector3& at, float reachSqr) {
    for (auto it = list.begin(); it != list.end(); ++it) {
        C* entry = it->Get();
        if (!entry || !Within(entry->GetObject(), at, reachSqr)) continue;
        // Erasing invalidates the iterator, so the entry was read beforehand and the loop ends
        // here. Empty entries are passed over and stay in the list.
        list.erase(it);
        return entry;
    }
    return nullptr;
}

} // namespace

void ScudManager::OnCreate() { Instance = this; }

void ScudManager::OnDestroy() {
    // A manager that is no longer the current one must not clear the pointer to its successor.
    if (Instance == this) Instance = nullptr;
}

// Destroyed launchers stay listed; the draw passes over them.
void ScudManager::FindNearestScudLauncher() {
    std::vector<ObjectRef> standing;
    for (const ObjectRef& launcher : ScudLaunchers)
        if (Standing(launcher)) standing.push_back(launcher);
    // With none standing, ActiveScudControl keeps the launcher it had before.
    if (standing.empty()) {
        Say("No Launchers");
        return;
    }
    const int count = static_cast<int>(standing.size());
    const ObjectRef& drawn = standing[static_cast<std::size_t>(Random::Range(0, count - 1))];
    ActiveScudControl = Ref<ScudControl>(drawn->GetComponent<ScudControl>());
}

void ScudManager::SetScudTarget() {
    // Set before the map button's click, so the flag is already up while that click is handled.
    ScudMapTargettingOn = true;
    if (GameMainUI::Instance) GameMainUI::Instance->MapButtonClick();
}

void ScudManager::FireScud() {
    if (ScudControl* launcher = ActiveScudControl.Get()) launcher->FireScudMissile();
}

void ScudManager::ChangeMissileType() {
    if (ScudControl* launcher = ActiveScudControl.Get()) launcher->ChangeMissileType();
}

// Among the rebels a strike hits at most one target of each kind, the first in list order and not
// the nearest: one city within 500 m, then one convoy, one infantry group and one camp within 350
// m. Of the registered towns it bombs each one within 500 m.
void ScudManager::SimulateAndLogDamage(Vector3 impactpos) {
    RebelStrategyManager* rebels = RebelStrategyManager::Instance;
    if (rebels) {
        for (const Ref<CityControl>& city : rebels->RebelCities) {
            if (!city || !Within(city->GetObject(), impactpos, CityReachSqr)) continue;
            BombCity(*city);
            Say("Rebel City Bombed!");
            AnythingHitOnLastStrike = true;
            break;
        }
        if (ArmyNavi* convoy = TakeFirstWithin(rebels->RebelArmies, impactpos, ForceReachSqr)) {
            // The convoy has left RebelArmies by now, so nothing that runs during its destruction
            // meets this entry there.
            convoy->SelfDestruct();
            Say("Rebel Convoy Destroyed!");
            AnythingHitOnLastStrike = true;
        }
        if (ArmyNaviInf* group = TakeFirstWithin(rebels->RebelInfantryArmies, impactpos, ForceReachSqr)) {
            group->SelfDestruct();
            Say("Rebel Infantry Platoon Destroyed!");
            AnythingHitOnLastStrike = true;
        }
        for (auto it = rebels->Camps.begin(); it != rebels->Camps.end(); ++it) {
            if (!*it || !Within(**it, impactpos, ForceReachSqr)) continue;
            // The pointer is taken before the erase, after which the iterator can no longer be
            // used.
            Object* camp = it->Get();
            rebels->Camps.erase(it);
            Destroy(camp);
            Say("Rebel Camp Destroyed!");
            AnythingHitOnLastStrike = true;
            break;
        }
    }
    // A scene without the registry of the towns has no towns to bomb.
    if (CityManager* cities = CityManager::Instance) {
        for (const Ref<CityControl>& city : cities->CitiesAllInGame) {
            if (!city || !Within(city->GetObject(), impactpos, CityReachSqr)) continue;
            BombCity(*city);
            // Charged once for each town, so a strike that reaches two towns of the same neighbour
            // lowers that relation by 0.8.
            LowerNeighbourRelation(city->Faction);
            Say("City Bombed!");
            AnythingHitOnLastStrike = true;
        }
    }
    // The flag is cleared at launch and not here, so this message depends on ScudControl having
    // reset it.
    if (!AnythingHitOnLastStrike) Say("Scud Impact");
}

void ScudManager::Describe(TypeInfo<ScudManager>& t) {
    using M = ScudManager;
    t.Field("ActiveScudControl", &M::ActiveScudControl)
        .Field("ScudLaunchers", &M::ScudLaunchers)
        .Field("ScudMissile", &M::ScudMissile)
        .Field("ScudMissileGreenCloud", &M::ScudMissileGreenCloud)
        .Field("ScudMissileEnergyCloud", &M::ScudMissileEnergyCloud)
        .Field("ScudMapTargettingOn", &M::ScudMapTargettingOn)
        .Field("DistantScudReloading", &M::DistantScudReloading)
        .Field("AnythingHitOnLastStrike", &M::AnythingHitOnLastStrike);
    t.Method("FindNearestScudLauncher", &M::FindNearestScudLauncher)
        .Method("SetScudTarget", &M::SetScudTarget)
        .Method("FireScud", &M::FireScud)
        .Method("ChangeMissileType", &M::ChangeMissileType);
}

REGISTER_COMPONENT(ScudManager);
