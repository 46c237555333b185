/*
 * Keeps each side's ships up to their target numbers by launching replacements at docks. The two
 * Side tables hold pointers to members, so one set of private methods serves both sides and the
 * public methods just pick the table. Once a minute ShipRespawnTimer calls Replace, which finds
 * the nearest dock, tests whether the player's ship blocks it and then spawns. The order matters:
 * the space test and Spawn both read the dock that SetDockNearest stored last.
 */
#include "naval/NavyManager.h"

#include <cmath>
#include <string>

#include "frame/GameMainUI.h"
#include "front/WarManager.h"
#include "naval/DockControl.h"
#include "naval/IroncladManager.h"
#include "platform/Describe.h"
#include "platform/Text.h"
#include "platform/World.h"
#include "player/PlayerMotor.h"

NavyManager* NavyManager::Instance = nullptr;

// One side's docks, nearest dock and free-space flag, and the kinds that are replaced, in order.
struct NavyManager::Side {
    // A pointer to member names a field but no object; this->*side.Docks yields the list of the
    // manager at hand.
    std::vector<ObjectRef> NavyManager::*Docks;
    ObjectRef NavyManager::*Nearest;
    bool NavyManager::*Free;
    struct Kind {
        // Prefab is what to launch, Afloat the running count and Target the number to keep. Afloat
        // and Target have the same type, so swapping them in a table compiles and would reverse
        // the comparison in Replace.
        TemplateRef NavyManager::*Prefab;
        int NavyManager::*Afloat;
        int NavyManager::*Target;
    };
    // Earlier entries have priority. Mortar barges and plain steamers are in neither table, so the
    // timer does not replace them.
    Kind Replaced[5];
};

namespace {

using N = NavyManager;

const DockControl* DockOf(const ObjectRef& dock) { return dock ? dock->GetComponent<DockControl>() : nullptr; }

} // namespace

static const N::Side CSN{&N::DocksCSN, &N::DockNearestCSN, &N::FreeDockSpaceCSN,
                         {{&N::IroncladCSNPrefab, &N::IroncladsCSN, &N::StartCountIroncladsCSN},
                          {&N::SteamerGunboatCSNPrefab, &N::SteamerGunboatsCSN, &N::StartCountSteamerGunboatsCSN},
                          {&N::TorpedoBoatCSNPrefab, &N::TorpedoBoatsCSN, &N::StartCountTorpedoboatsCSN},
                          {&N::GunboatCSNPrefab, &N::GunboatsCSN, &N::StartCountGunboatsCSN},
                          {&N::MortarSchoonerCSNPrefab, &N::MortarSchoonersCSN, &N::StartCountMortarSchoonersCSN}}};
static const N::Side Union{&N::DocksUnion, &N::DockNearestUnion, &N::FreeDockSpaceUnion,
                           {{&N::IroncladUnionPrefab, &N::IroncladsUnion, &N::StartCountIroncladsUnion},
                            {&N::SteamerGunboatUnionPrefab, &N::SteamerGunboatsUnion, &N::StartCountSteamerGunboatsUnion},
                            {&N::TorpedoboatUnionPrefab, &N::TorpedoBoatsUnion, &N::StartCountTorpedoboatsUnion},
                            {&N::GunboatUnionPrefab, &N::GunboatsUnion, &N::StartCountGunboatsUnion},
                            {&N::MortarSchoonerUnionPrefab, &N::MortarSchoonersUnion, &N::StartCountMortarSchoonersUnion}}};

void NavyManager::OnCreate() { Instance = this; }

void NavyManager::OnStart() { StartRoutine("ShipRespawnTimer"); }

// Stores the side's nearest dock, measured from the player and not from a ship. The three
// distances are shared by both sides, so after a call they belong to the side asked for last.
void NavyManager::SetDockNearest(const Side& side) {
    // The starting value is the square of 10,000 units, so a slot without a dock reads as very far
    // away.
    DockDistSqr1 = DockDistSqr2 = DockDistSqr3 = 100000000;
    int* dist[3] = {&DockDistSqr1, &DockDistSqr2, &DockDistSqr3};
    const std::vector<ObjectRef>& docks = this->*side.Docks;
    ObjectRef& nearest = this->*side.Nearest;
    // Cleared first, so a side whose docks are gone ends with no dock and not with an old one.
    nearest = {};
    int best = 0;
    for (std::size_t i = 0; i < 3 && i < docks.size(); ++i) {
        if (!docks[i]) continue;
        // The squared distance needs no root and keeps the order: a dock 30 units away gives 900
        // and one 20 away gives 400, so the second wins.
        const Vector3 d = docks[i]->GetTransform().Position() - PlayerMotor::PlayerPos;
        *dist[i] = static_cast<int>(std::nearbyint(glm::dot(d, d)));
        // best starts at 0, which no distance can beat, so the first dock found is taken by the
        // empty test; after that the strict comparison keeps the earlier dock on a tie.
        if (!nearest || *dist[i] < best) {
            nearest = docks[i];
            best = *dist[i];
        }
    }
}

void NavyManager::SetDockNearestCSA() { SetDockNearest(CSN); }
void NavyManager::SetDockNearestUnion() { SetDockNearest(Union); }

// Looks at the player's own ship alone; other ships lying at the dock do not count. Call
// SetDockNearest first, since the dock is the stored one.
void NavyManager::CheckForFreeDockSpace(const Side& side) {
    bool& free = this->*side.Free;
    const IroncladManager* fleet = IroncladManager::Instance;
    const DockControl* dock = DockOf(this->*side.Nearest);
    // Without a player's ship nothing is held to block the dock. Without a dock or spawn position
    // the flag is true as well, and Spawn itself then refuses.
    if (!fleet || !fleet->PlayersIronclad || !dock || !dock->ShipSpawnPos) {
        free = true;
        return;
    }
    const Vector3 d = fleet->PlayersIronclad->GetTransform().Position() - dock->ShipSpawnPos->GetTransform().Position();
    // 400 is 20 squared: at 25 units (625) the dock is free, at 15 (225) or exactly 20 it is not.
    free = glm::dot(d, d) > 400.f;
}

void NavyManager::CheckForFreeDockSpaceCSN() { CheckForFreeDockSpace(CSN); }
void NavyManager::CheckForFreeDockSpaceUnion() { CheckForFreeDockSpace(Union); }

// Launches one ship at the stored nearest dock without choosing a dock or testing for room; the
// caller must do both beforehand. A null afloat means that the launch is not counted.
void NavyManager::Spawn(const Side& side, TemplateRef NavyManager::*prefab, int NavyManager::*afloat) {
    const DockControl* dock = DockOf(this->*side.Nearest);
    if (!dock || !dock->ShipSpawnPos || !(this->*prefab)) return;
    const Transform& at = dock->ShipSpawnPos->GetTransform();
    // Pitch and roll are dropped so that the ship starts level: a marker turned by (5, 90, 3)
    // gives (0, 90, 0).
    const float yaw = Math::EulerAngles(at.Rotation()).y;
    GetObject().GetWorld().Instantiate(this->*prefab, at.Position(), Math::Euler({0.f, yaw, 0.f}));
    if (afloat) this->*afloat += 1;
}


// These methods launch on demand: they bypass the target and the room test, so a call adds a ship
// even when the side is at full strength.
void NavyManager::SpawnIroncladAtDockCSN() { Spawn(CSN, &N::IroncladCSNPrefab, &N::IroncladsCSN); }
void NavyManager::SpawnIroncladAtDockUnion() { Spawn(Union, &N::IroncladUnionPrefab, &N::IroncladsUnion); }
void NavyManager::SpawnSteamerGunboatAtDockCSN() { Spawn(CSN, &N::SteamerGunboatCSNPrefab, &N::SteamerGunboatsCSN); }
void NavyManager::SpawnSteamerGunboatAtDockUnion() { Spawn(Union, &N::SteamerGunboatUnionPrefab, &N::SteamerGunboatsUnion); }
void NavyManager::SpawnTorpedoBoatAtDockCSN() { Spawn(CSN, &N::TorpedoBoatCSNPrefab, &N::TorpedoBoatsCSN); }
void NavyManager::SpawnTorpedoBoatAtDockUnion() { Spawn(Union, &N::TorpedoboatUnionPrefab, &N::TorpedoBoatsUnion); }
void NavyManager::SpawnGunboatAtDockCSN() { Spawn(CSN, &N::GunboatCSNPrefab, &N::GunboatsCSN); }
void NavyManager::SpawnGunboatAtDockUnion() { Spawn(Union, &N::GunboatUnionPrefab, &N::GunboatsUnion); }
void NavyManager::SpawnMortarSchoonerAtDockCSN() { Spawn(CSN, &N::MortarSchoonerCSNPrefab, &N::MortarSchoonersCSN); }
void NavyManager::SpawnMortarSchoonerAtDockUnion() { Spawn(Union, &N::MortarSchoonerUnionPrefab, &N::MortarSchoonersUnion); }
void NavyManager::SpawnMortarBargeAtDockCSN() { Spawn(CSN, &N::MortarBargeCSNPrefab, &N::MortarBargesCSN); }
void NavyManager::SpawnMortarBargeAtDockUnion() { Spawn(Union, &N::MortarBargeUnionPrefab, &N::MortarBargesUnion); }
// With a null count, steamers are launched without changing a number in this class.
void NavyManager::SpawnSteamerAtDockCSN() { Spawn(CSN, &N::SteamerCSNPrefab, nullptr); }
void NavyManager::SpawnSteamerAtDockUnion() { Spawn(Union, &N::SteamerUnionPrefab, nullptr); }

// The first kind short of its target, at the nearest dock, when the player's ship leaves room.
void NavyManager::Replace(const Side& side) {
    for (const Side::Kind& kind : side.Replaced) {
        // Reaching the target is enough, so a target of 0 switches a kind off. With ironclads at 2
        // of 2 and steamer gunboats at 1 of 3, the loop passes the first kind and launches a
        // gunboat, making 2 of 3.
        if (this->*kind.Afloat >= this->*kind.Target) continue;
        if ((this->*side.Docks).empty()) return;
        // Worked out anew for each launch because the player moves between passes; the room test
        // must follow, as it reads the result.
        SetDockNearest(side);
        CheckForFreeDockSpace(side);
        if (this->*side.Free) Spawn(side, kind.Prefab, kind.Afloat);
        // Stop after the first short kind even when the dock was blocked: a side gets at most one
        // ship per pass, and later kinds wait their turn.
        return;
    }
}

Routine NavyManager::ShipRespawnTimer() {
    for (;;) {
        // Waiting comes first, so the first replacement falls no sooner than 60 seconds after the
        // start, and the continue below still waits a full round before looking again.
        co_await Wait(60.f);
        // In sector 6 neither side gets replacements; without a WarManager they go on.
        if (WarManager::Instance && WarManager::Instance->ActiveSector == 6) continue;
        Replace(CSN);
        Replace(Union);
    }
}

void NavyManager::OnDestroy() {
    // A newer manager may have taken Instance over; its registration must survive the end of an
    // older one.
    if (Instance == this) Instance = nullptr;
}

// Copies the two totals to the HUD. Spawn changes neither total and does not call this, so whoever
// changes a total has to call it.
void NavyManager::UpdateNavyCounterUI() {
    GameMainUI* hud = GameMainUI::Instance;
    if (!hud) return;
    if (hud->ConfederateShipsLeft) hud->ConfederateShipsLeft->Value = std::to_string(ConfederateShipsLeft);
    if (hud->UnionShipsLeft) hud->UnionShipsLeft->Value = std::to_string(UnionShipsLeft);
}

void NavyManager::Describe(TypeInfo<NavyManager>& t) {
    using C = NavyManager;
    t.Field("IroncladsCSN", &C::IroncladsCSN)
        .Field("IroncladsUnion", &C::IroncladsUnion)
        .Field("SteamerGunboatsCSN", &C::SteamerGunboatsCSN)
        .Field("SteamerGunboatsUnion", &C::SteamerGunboatsUnion)
        .Field("TorpedoBoatsCSN", &C::TorpedoBoatsCSN)
        .Field("TorpedoBoatsUnion", &C::TorpedoBoatsUnion)
        .Field("GunboatsCSN", &C::GunboatsCSN)
        .Field("GunboatsUnion", &C::GunboatsUnion)
        .Field("MortarSchoonersCSN", &C::MortarSchoonersCSN)
        .Field("MortarSchoonersUnion", &C::MortarSchoonersUnion)
        .Field("MortarBargesCSN", &C::MortarBargesCSN)
        .Field("MortarBargesUnion", &C::MortarBargesUnion)
        .Field("TransportsCSN", &C::TransportsCSN)
        .Field("TransportsUnion", &C::TransportsUnion)
        .Field("SloopOfWarsUnion", &C::SloopOfWarsUnion)
        .Field("ConfederateShipsLeft", &C::ConfederateShipsLeft)
        .Field("UnionShipsLeft", &C::UnionShipsLeft)
        .Field("ShipsLostTotalCSN", &C::ShipsLostTotalCSN)
        .Field("ShipsLostTotalUnion", &C::ShipsLostTotalUnion)
        .Field("ListIroncladsCSN", &C::ListIroncladsCSN)
        .Field("Flagships", &C::Flagships)
        .Field("RubbleWoodPrefab", &C::RubbleWoodPrefab)
        .Field("RubbleIronPrefab", &C::RubbleIronPrefab)
        .Field("IroncladCSNPrefab", &C::IroncladCSNPrefab)
        .Field("IroncladUnionPrefab", &C::IroncladUnionPrefab)
        .Field("IroncladsCSN", &C::IroncladsCSN)
        .Field("IroncladsUnion", &C::IroncladsUnion)
        .Field("StartCountIroncladsCSN", &C::StartCountIroncladsCSN)
        .Field("StartCountIroncladsUnion", &C::StartCountIroncladsUnion)
        .Field("SteamerGunboatCSNPrefab", &C::SteamerGunboatCSNPrefab)
        .Field("SteamerGunboatUnionPrefab", &C::SteamerGunboatUnionPrefab)
        .Field("SteamerGunboatsCSN", &C::SteamerGunboatsCSN)
        .Field("SteamerGunboatsUnion", &C::SteamerGunboatsUnion)
        .Field("StartCountSteamerGunboatsCSN", &C::StartCountSteamerGunboatsCSN)
        .Field("StartCountSteamerGunboatsUnion", &C::StartCountSteamerGunboatsUnion)
        .Field("TorpedoBoatCSNPrefab", &C::TorpedoBoatCSNPrefab)
        .Field("TorpedoboatUnionPrefab", &C::TorpedoboatUnionPrefab)
        .Field("TorpedoBoatsCSN", &C::TorpedoBoatsCSN)
        .Field("TorpedoBoatsUnion", &C::TorpedoBoatsUnion)
        .Field("StartCountTorpedoboatsCSN", &C::StartCountTorpedoboatsCSN)
        .Field("StartCountTorpedoboatsUnion", &C::StartCountTorpedoboatsUnion)
        .Field("GunboatCSNPrefab", &C::GunboatCSNPrefab)
        .Field("GunboatUnionPrefab", &C::GunboatUnionPrefab)
        .Field("GunboatsCSN", &C::GunboatsCSN)
        .Field("GunboatsUnion", &C::GunboatsUnion)
        .Field("StartCountGunboatsCSN", &C::StartCountGunboatsCSN)
        .Field("StartCountGunboatsUnion", &C::StartCountGunboatsUnion)
        .Field("MortarSchoonerCSNPrefab", &C::MortarSchoonerCSNPrefab)
        .Field("MortarSchoonerUnionPrefab", &C::MortarSchoonerUnionPrefab)
        .Field("MortarSchoonersCSN", &C::MortarSchoonersCSN)
        .Field("MortarSchoonersUnion", &C::MortarSchoonersUnion)
        .Field("StartCountMortarSchoonersCSN", &C::StartCountMortarSchoonersCSN)
        .Field("StartCountMortarSchoonersUnion", &C::StartCountMortarSchoonersUnion)
        .Field("MortarBargeCSNPrefab", &C::MortarBargeCSNPrefab)
        .Field("MortarBargeUnionPrefab", &C::MortarBargeUnionPrefab)
        .Field("MortarBargesCSN", &C::MortarBargesCSN)
        .Field("MortarBargesUnion", &C::MortarBargesUnion)
        .Field("StartCountMortarBargesCSN", &C::StartCountMortarBargesCSN)
        .Field("StartCountMortarBargesUnion", &C::StartCountMortarBargesUnion)
        .Field("SteamerCSNPrefab", &C::SteamerCSNPrefab)
        .Field("SteamerUnionPrefab", &C::SteamerUnionPrefab)
        .Field("StartCountSloopOfWarsUnion", &C::StartCountSloopOfWarsUnion)
        .Field("DocksCSN", &C::DocksCSN)
        .Field("DocksUnion", &C::DocksUnion)
        .Field("DockNearestCSN", &C::DockNearestCSN)
        .Field("DockNearestUnion", &C::DockNearestUnion)
        .Field("DockDistSqr1", &C::DockDistSqr1)
        .Field("DockDistSqr2", &C::DockDistSqr2)
        .Field("DockDistSqr3", &C::DockDistSqr3)
        .Field("FreeDockSpaceCSN", &C::FreeDockSpaceCSN)
        .Field("FreeDockSpaceUnion", &C::FreeDockSpaceUnion)
        .Field("DockBlockedCSN", &C::DockBlockedCSN)
        .Field("DockBlockedUnion", &C::DockBlockedUnion);
    t.Method("UpdateNavyCounterUI", &C::UpdateNavyCounterUI)
        .Method("SetDockNearestCSA", &C::SetDockNearestCSA)
        .Method("SetDockNearestUnion", &C::SetDockNearestUnion)
        .Method("CheckForFreeDockSpaceCSN", &C::CheckForFreeDockSpaceCSN)
        .Method("CheckForFreeDockSpaceUnion", &C::CheckForFreeDockSpaceUnion)
        .Method("SpawnIroncladAtDockCSN", &C::SpawnIroncladAtDockCSN)
        .Method("SpawnIroncladAtDockUnion", &C::SpawnIroncladAtDockUnion)
        .Method("SpawnSteamerGunboatAtDockCSN", &C::SpawnSteamerGunboatAtDockCSN)
        .Method("SpawnSteamerGunboatAtDockUnion", &C::SpawnSteamerGunboatAtDockUnion)
        .Method("SpawnTorpedoBoatAtDockCSN", &C::SpawnTorpedoBoatAtDockCSN)
        .Method("SpawnTorpedoBoatAtDockUnion", &C::SpawnTorpedoBoatAtDockUnion)
        .Method("SpawnGunboatAtDockCSN", &C::SpawnGunboatAtDockCSN)
        .Method("SpawnGunboatAtDockUnion", &C::SpawnGunboatAtDockUnion)
        .Method("SpawnMortarSchoonerAtDockCSN", &C::SpawnMortarSchoonerAtDockCSN)
        .Method("SpawnMortarSchoonerAtDockUnion", &C::SpawnMortarSchoonerAtDockUnion)
        .Method("SpawnMortarBargeAtDockCSN", &C::SpawnMortarBargeAtDockCSN)
        .Method("SpawnMortarBargeAtDockUnion", &C::SpawnMortarBargeAtDockUnion)
        .Method("SpawnSteamerAtDockCSN", &C::SpawnSteamerAtDockCSN)
        .Method("SpawnSteamerAtDockUnion", &C::SpawnSteamerAtDockUnion);
    // OnStart starts the routine by this string, so the two must match.
    t.Routine("ShipRespawnTimer", &C::ShipRespawnTimer);
}

REGISTER_COMPONENT(NavyManager);
