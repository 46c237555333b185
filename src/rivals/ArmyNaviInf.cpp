#include "rivals/ArmyNaviInf.h"

#include <algorithm>

#include "government/RegimeStrategyManager.h"
#include "infantry/SoldierMotor.h"
#include "platform/Describe.h"
#include "platform/Object.h"
#include "platform/World.h"
#include "player/PlayerMotor.h"
#include "rivals/RebelStrategyManager.h"

namespace {

constexpr float HomeActivationRange = 125.f;

void LeaveHomeList(ArmyNaviInf& group) {
    if (RegimeStrategyManager* regime = RegimeStrategyManager::Instance) std::erase(regime->InfantryArmyGroups, &group);
}

void LeaveFactionList(ArmyNaviInf& group) {
    if (group.Faction == 2) LeaveHomeList(group);
    else if (group.Faction == 1 && RebelStrategyManager::Instance) std::erase(RebelStrategyManager::Instance->RebelInfantryArmies, &group);
}

} // namespace

void ArmyNaviInf::OnEnable() { RestartRoutine("MainTimer"); }

void ArmyNaviInf::OnStart() {
    if (Faction != 2) return;
    ActivationRange = HomeActivationRange;
    ForcesSpawned = true;
    RegimeStrategyManager* regime = RegimeStrategyManager::Instance;
    if (!regime) return;
    auto& groups = regime->InfantryArmyGroups;
    if (std::find(groups.begin(), groups.end(), this) == groups.end()) groups.emplace_back(this);
}

// A group gone from the scene is gone from the nation's list too.
void ArmyNaviInf::OnDestroy() { LeaveHomeList(*this); }

Routine ArmyNaviInf::MainTimer() {
    for (;;) {
        co_await Wait(1.f);
        CheckPlayerDistance();
        if (Faction != 2) continue;
        CheckSoldiersInArmyGroup();
        if (GetObject().DestroyPending()) co_return;
        if (ForcesSpawned && PlayerDistSqr < ActivationRange * ActivationRange) MoveQuelmiranArmyGroupToSoldiers();
    }
}

void ArmyNaviInf::CheckPlayerDistance() {
    if (!PlayerMotor::Player) return;
    const Vector3 d = PlayerMotor::Player->GetTransform().Position() - GetTransform().Position();
    PlayerDistSqr = glm::dot(d, d);
}

void ArmyNaviInf::CheckSoldiersInArmyGroup() {
    DropMissing(SoldiersInArmyGroup);
    DropMissing(SoldiersInArmyGroupSpawned);
    DropMissing(SoldiersInArmyGroupDisabled);
    if (!SoldiersInArmyGroup.empty()) return;
    LeaveHomeList(*this);
    Destroy(&GetObject());
}

void ArmyNaviInf::MoveQuelmiranArmyGroupToSoldiers() {
    if (SoldiersInArmyGroup.empty()) return;
    if (!SoldiersInArmyGroup.front()) {
        SoldiersInArmyGroup.erase(SoldiersInArmyGroup.begin());
        return;
    }
    GetTransform().SetPosition(SoldiersInArmyGroup.front()->GetTransform().Position());
}

void ArmyNaviInf::SelfDestruct() {
    if (GetObject().DestroyPending()) return;
    for (const Ref<SoldierMotor>& soldier : SoldiersInArmyGroupSpawned)
        if (soldier) Destroy(&soldier->GetObject());
    LeaveFactionList(*this);
    Destroy(&GetObject());
}

void ArmyNaviInf::Describe(TypeInfo<ArmyNaviInf>& t) {
    t.Field("Faction", &ArmyNaviInf::Faction)
        .Field("ActivationRange", &ArmyNaviInf::ActivationRange)
        .Field("PlayerDistSqr", &ArmyNaviInf::PlayerDistSqr)
        .Field("ForcesSpawned", &ArmyNaviInf::ForcesSpawned)
        .Field("SoldiersInArmyGroup", &ArmyNaviInf::SoldiersInArmyGroup)
        .Field("SoldiersInArmyGroupSpawned", &ArmyNaviInf::SoldiersInArmyGroupSpawned)
        .Field("SoldiersInArmyGroupDisabled", &ArmyNaviInf::SoldiersInArmyGroupDisabled)
        .Field("PlayerSetArmyGroupTarget", &ArmyNaviInf::PlayerSetArmyGroupTarget)
        .Field("PlayerArmyGroupTargetSet", &ArmyNaviInf::PlayerArmyGroupTargetSet);
    t.Routine("MainTimer", &ArmyNaviInf::MainTimer);
    t.Method("CheckPlayerDistance", &ArmyNaviInf::CheckPlayerDistance)
        .Method("CheckSoldiersInArmyGroup", &ArmyNaviInf::CheckSoldiersInArmyGroup)
        .Method("MoveQuelmiranArmyGroupToSoldiers", &ArmyNaviInf::MoveQuelmiranArmyGroupToSoldiers)
        .Method("SelfDestruct", &ArmyNaviInf::SelfDestruct);
}

REGISTER_COMPONENT(ArmyNaviInf);
