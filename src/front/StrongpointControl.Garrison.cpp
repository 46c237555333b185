// The strongpoint's garrison creators: soldier number nr of side 2, of side 1, or of the nation that
// holds the point in the nation layer, on the point's grid, at a bunker or the shelter, or at a
// defence post of one of its city's buildings; a camp's reinforcement of each side. And the fort
// panel's orders: reinforcements from the home nation's reserve and the two defence orders.
#include "front/StrongpointControl.h"

#include "front/BunkerControl.h"
#include "front/WarManager.h"
#include "frame/GameMainUI.h"
#include "frame/GameManager.h"
#include "government/ArmyBarracksControl.h"
#include "government/RegimeManager.h"
#include "government/RegimeStrategyManager.h"
#include "infantry/SoldierMotor.h"
#include "nation/BuildingControl.h"
#include "nation/CityControl.h"
#include "platform/Log.h"
#include "platform/Object.h"
#include "platform/Random.h"
#include "platform/Show.h"
#include "platform/World.h"
#include "rivals/ArmyNaviInf.h"
#include "rivals/BlueEmpireManager.h"
#include "rivals/MinistryOfForeignAffairsManager.h"
#include "rivals/NeighbourManagers.h"
#include "rivals/RebelManager.h"
#include "rivals/RoyalistManager.h"
#include "squad/CavalryMotor.h"
#include "squad/SoldierManager.h"

namespace {

const Quaternion Unrotated(1.f, 0.f, 0.f, 0.f);

// Side 2's garrison mix by a roll of 1 to 100.
const TemplateRef* UnionTemplate(const RegimeManager& r, int roll) {
    if (roll <= 10) return &r.RegimeMGSoldierT1;
    if (roll <= 20) return &r.RegimeMGSoldierAltT1;
    if (roll <= 30 || roll > 90) return &r.RegimeMGSoldierArmorT1;
    if (roll <= 40) return &r.RegimeMGSoldierArmorAltT1;
    if (roll <= 50) return &r.RegimeRPG7SoldierT1;
    if (roll <= 60) return &r.RegimeRPG7SoldierArmorT1;
    if (roll <= 70) return &r.RegimeRPG7SoldierArmorTurbanT1;
    return &r.RegimeSniperSoldierT1;
}

// A nation's garrison template by its code; null leaves the template chosen last.
const TemplateRef* ForeignTemplate(int nation) {
    if (nation == 1) {
        const RebelManager* m = RebelManager::Instance;
        if (!m) return nullptr;
        return Random::Value() < 0.75f ? &m->RebelMGSoldier : &m->RebelSoldierRPG7;
    }
    if (nation == 2) {
        const RegimeManager* m = RegimeManager::Instance;
        if (!m) return nullptr;
        return Random::Value() < 0.75f ? &m->RegimeMGSoldierT1 : &m->RegimeRPG7SoldierT1;
    }
    if (nation >= 3 && nation <= 8) {
        const NeighbourTally m = NeighbourTallyOf(nation);
        if (!m.SoldierMG) return nullptr;
        return Random::Value() < 0.7f ? m.SoldierMG : m.SoldierRPG7;
    }
    if (nation == 10 && BlueEmpireManager::Instance) {
        const BlueEmpireManager& m = *BlueEmpireManager::Instance;
        if (Random::Value() < 0.6f) return &m.SoldierMG_USA;
        return Random::Value() < 0.75f ? &m.SoldierRPG7_USA : &m.SoldierSniper_USA;
    }
    if (nation == 13 && RoyalistManager::Instance) {
        const RoyalistManager& m = *RoyalistManager::Instance;
        if (Random::Value() < 0.6f) return &m.SoldierMG_ROY;
        return Random::Value() < 0.75f ? &m.SoldierRPG7_ROY : &m.SoldierSniper_ROY;
    }
    return nullptr;
}

// A garrison man's sector; a camp's rider keeps his on his body among the horse's children.
void SetSector(Object& created, int sector) {
    if (auto* body = created.GetComponent<SoldierMotor>()) body->Sector = sector;
    else if (auto* rider = created.GetComponentInChildren<CavalryMotor>()) rider->Sector = sector;
}

// Soldier nr stands in column nr (nr - 12 from the second row on) of rows of twelve; the row is
// counted from nr + 1. A foreign garrison's columns are twice as wide.
Vector3 GridOffset(int nr, int columnWidth) {
    const int column = nr < 12 ? columnWidth * nr : columnWidth * nr - 12;
    return {static_cast<float>(column), 1.f, static_cast<float>((nr + 1) / 12)};
}

Vector3 AtShelter(const Object& shelter) {
    const Transform& t = shelter.GetTransform();
    return t.Position() - 2.f * t.Up() + t.Forward();
}

Vector3 AtBunker(const Object& bunker) {
    const Transform& t = bunker.GetTransform();
    return t.Position() + 2.f * t.Forward() - 2.f * t.Right();
}

constexpr int GroupSize = 4;                  // men per reinforcement group
constexpr float NoReservesSeconds = 1.5f;

// What the home nation has drafted and not yet sent into the field; none without a nation.
int HomeReserve() {
    const RegimeStrategyManager* regime = RegimeStrategyManager::Instance;
    return regime ? regime->SoldiersDrafted - regime->SoldiersDeployedTotal : 0;
}

// The living bodies of the player's side present at the point; the player himself has none.
std::vector<SoldierMotor*> PlayerSideBodies(const StrongpointControl& point) {
    const bool soviet = !GameManager::Instance || GameManager::Instance->UnionFaction;
    std::vector<SoldierMotor*> bodies;
    for (const ObjectRef& entry : soviet ? point.UnionSoldiersNear : point.ConfederateSoldiersNear) {
        SoldierMotor* body = entry ? entry->GetComponent<SoldierMotor>() : nullptr;
        if (body && !body->Dead) bodies.push_back(body);
    }
    return bodies;
}

} // namespace

SoldierMotor* StrongpointControl::SpawnUnionSoldier(int nr) {
    randpos = GridOffset(nr, 1);
    if (CavalryCamp) {
        if (const SoldierManager* squad = SoldierManager::Instance) SoldierSpawnPrefab = squad->CavalrySovietPrefab;
    } else if (const RegimeManager* regime = RegimeManager::Instance) {
        SoldierSpawnPrefab = *UnionTemplate(*regime, Random::RangeInclusive(1, 100));
    }
    if (!SoldierSpawnPrefab) return nullptr;

    std::vector<Object*> bunkers;
    for (const ObjectRef& b : Bunkers)
        if (b) bunkers.push_back(b.Get());
    Object* shelter = UndergroundShelter.Get();
    const int n = static_cast<int>(bunkers.size());
    // One bunker sends a soldier below ground three times in ten, four bunkers nine in twenty.
    const bool onGrid = (n == 0 && !shelter) || Random::Value() > 0.25f + 0.05f * static_cast<float>(n);
    Vector3 at = GetTransform().Position() + randpos;
    if (!onGrid) {
        if (n == 0) at = AtShelter(*shelter);
        else if (!shelter || Random::Value() > 0.5f) at = AtBunker(*bunkers[Random::Range(0, n)]);
        else at = AtShelter(*shelter);
    }
    Object* created = Instantiate(SoldierSpawnPrefab, at, Unrotated);
    Soldier = created;
    if (!created) return nullptr;
    SoldierMotor* body = created->GetComponent<SoldierMotor>();
    // Those below ground or in a bunker are the bunkers' and the shelter's, not the garrison lists'.
    if (onGrid) {
        if (RefArmyBarracksControl) RefArmyBarracksControl->SoldierStationed.emplace_back(created);
        if (RefCityControl && body) RefCityControl->SoldierStationed.emplace_back(body);
    }
    SetSector(*created, SectorNr);
    return body;
}

void StrongpointControl::SpawnConfederateSoldier(int nr) {
    randpos = GridOffset(nr, 1);
    // The draw is made even where the camp's riders make it unused.
    const float u = Random::Value();
    if (CavalryCamp) {
        if (const SoldierManager* squad = SoldierManager::Instance) SoldierSpawnPrefab = squad->CavalryFinnishPrefab;
    } else if (const RebelManager* rebels = RebelManager::Instance) {
        if (u < 0.5f) SoldierSpawnPrefab = rebels->RebelMGSoldier;
        else SoldierSpawnPrefab = Random::Value() < 0.5f ? rebels->RebelSoldierRPG7 : rebels->RebelSoldierSniper;
    }
    if (!SoldierSpawnPrefab) return;

    std::vector<Object*> bunkers;
    for (const ObjectRef& b : Bunkers)
        if (b && b->GetComponent<BunkerControl>()) bunkers.push_back(b.Get());
    Object* shelter = UndergroundShelter.Get();
    const int n = static_cast<int>(bunkers.size());
    const bool onGrid = (n == 0 && !shelter) || Random::Value() > 0.25f + 0.05f * static_cast<float>(n);
    Vector3 at = GetTransform().Position() + randpos;
    Object* bunker = nullptr;
    if (!onGrid) {
        if (n > 0 && (!shelter || Random::Value() > 0.5f)) bunker = bunkers[Random::Range(0, n)];
        at = bunker ? AtBunker(*bunker) : AtShelter(*shelter);
    }
    Object* created = Instantiate(SoldierSpawnPrefab, at, Unrotated);
    Soldier = created;
    if (!created) return;
    SoldierMotor* body = created->GetComponent<SoldierMotor>();
    if (bunker && body) {
        body->InBunker = true;
        bunker->GetComponent<BunkerControl>()->SoldiersInBunkers.emplace_back(created);
    }
    SetSector(*created, SectorNr);
}

namespace {

// The active sector's entry of a side's spawn counts; none outside the lists.
void CountSpawns(std::vector<int>& perSector, int amount) {
    const int sector = WarManager::Instance ? WarManager::Instance->ActiveSector : 0;
    if (sector >= 1 && sector <= static_cast<int>(perSector.size())) perSector[static_cast<std::size_t>(sector - 1)] += amount;
}

} // namespace

void StrongpointControl::SpawnUnionReinforcementsAtCamp() {
    if (WarManager::Instance) CountSpawns(WarManager::Instance->UnionSectorSpawns, SpawnAmount);
    for (int nr = 0; nr < SpawnAmount; ++nr) SpawnUnionSoldier(nr);
}

void StrongpointControl::SpawnConfederateReinforcementsAtCamp() {
    if (!RefArmyBarracksControl || RefArmyBarracksControl->Faction != 1) return;
    if (WarManager::Instance) CountSpawns(WarManager::Instance->ConfederateSectorSpawns, SpawnAmount);
    for (int nr = 0; nr < SpawnAmount; ++nr) SpawnConfederateSoldier(nr);
}

void StrongpointControl::SpawnForeignSoldier(int nr) {
    randpos = GridOffset(nr, 2);
    // The nation of the point's barracks garrisons it; without one the point's own nation.
    if (RefArmyBarracksControl) FactionNation = RefArmyBarracksControl->Faction;
    if (const TemplateRef* chosen = ForeignTemplate(FactionNation)) SoldierSpawnPrefab = *chosen;
    if (!SoldierSpawnPrefab) {
        Log::Write("StrongpointControl.SpawnForeignSoldier: ", GetObject().Name, " has no soldier of nation ",
                   FactionNation, " to raise and none raised before");
        return;
    }

    // At war, a city's garrison may man one of its buildings' defence posts.
    Vector3 at = GetTransform().Position() + randpos;
    Quaternion facing = Unrotated;
    if (CityType && RefCityControl && MinistryOfForeignAffairsManager::CheckFactionWarState(FactionNation) &&
        Random::Value() < 0.5f) {
        DropMissing(RefCityControl->Buildings);
        const std::vector<Ref<BuildingControl>>& buildings = RefCityControl->Buildings;
        if (!buildings.empty()) RefBuildingControl = buildings[Random::Range(0, static_cast<int>(buildings.size()))];
        if (RefBuildingControl) {
            std::vector<Object*> posts;
            for (const ObjectRef& p : RefBuildingControl->DefensePositions)
                if (p) posts.push_back(p.Get());
            if (!posts.empty()) {
                at = posts[Random::Range(0, static_cast<int>(posts.size()))]->GetTransform().Position();
                facing = glm::angleAxis(glm::radians(Random::Range(0.f, 359.f)), Vector3(0.f, 1.f, 0.f));
            }
        }
    }
    Object* created = Instantiate(SoldierSpawnPrefab, at, facing);
    Soldier = created;
    if (!created) return;
    SoldierMotor* body = created->GetComponent<SoldierMotor>();
    if (RefArmyBarracksControl) RefArmyBarracksControl->SoldierStationed.emplace_back(created);
    else if (RefCityControl && body) RefCityControl->SoldierStationed.emplace_back(body);
    if (body) body->Sector = SectorNr;
}

// The group is raised only while a whole one is left in reserve, so the nation never fields more
// than it drafted; the last few come one by one.
void StrongpointControl::RequestReinforcementToStronghold() {
    const int reserve = HomeReserve();
    if (reserve <= 0) {
        if (GameMainUI* hud = GameMainUI::Instance) Show(hud->NoReservesText, true);
        Invoke("DisableNoReservesDisplay", NoReservesSeconds);
        return;
    }
    if (reserve < GroupSize) {
        for (int nr = 0; nr < reserve; ++nr) SpawnUnionSoldier(nr);
        return;
    }
    ArmyNaviInf* group = RegimeStrategyManager::Instance->SpawnInfantryArmyGroup(GetTransform().Position());
    for (int nr = 0; nr < GroupSize; ++nr) {
        SoldierMotor* body = SpawnUnionSoldier(nr);
        if (group && body) group->SoldiersInArmyGroup.emplace_back(body);
    }
    if (group) group->SoldiersInArmyGroupSpawned = group->SoldiersInArmyGroup;
}

void StrongpointControl::DisableNoReservesDisplay() {
    if (GetObject().DestroyPending()) return;
    if (GameMainUI* hud = GameMainUI::Instance) Show(hud->NoReservesText, false);
}

void StrongpointControl::ManDefenses() {
    std::vector<Vector3> posts;
    for (const ObjectRef& post : DefensePositions)
        if (post) posts.push_back(post->GetTransform().Position());
    if (posts.empty()) return;
    for (SoldierMotor* body : PlayerSideBodies(*this)) {
        body->Defending = true;
        body->Opmode = 1;
        body->DefendPosition = posts[Random::Range(0, static_cast<int>(posts.size()))];
    }
}

void StrongpointControl::FortStandGround() {
    for (SoldierMotor* body : PlayerSideBodies(*this)) {
        body->Defending = true;
        body->Opmode = 0;
    }
}
