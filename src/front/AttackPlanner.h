/*
 * Plans and times one side's attacks on strongholds. A target waits in ObjectivePlanned, becomes
 * ObjectivePrimary when the attack begins, and ends in AttackSuccessful or StopAttackAndRetreat,
 * which clear both and so let MainTimerPass plan again. The state lives in the planner passed to
 * each step; delayed calls and routines are started on it by name and come back here through its
 * own methods. Side supplies the texts, factors and differing rules, and OrdersManager gets a new
 * order only while none is standing.
 */
#pragma once
// The front attack planner's one algorithm, run by both sides' planners with their table of
// differences. Included by the two planners' .cpp files only; the planner components keep the
// fields, timers and delayed calls, and call in here for every step.
#include <string>
#include <vector>

#include "front/OrdersManager.h"
#include "front/StrongholdManager.h"
#include "front/StrongpointControl.h"
#include "front/WarManager.h"
#include "frame/GameManager.h"
#include "frame/QuickTextUI.h"
#include "frame/SoundClips.h"
#include "frame/SoundSources2D.h"
#include "platform/Describe.h"
#include "platform/Log.h"
#include "platform/Object.h"
#include "platform/Random.h"
#include "player/PlayerMotor.h"

namespace attack_planner {

struct Text2 {
    const char* English;
    const char* Russian;
};

// Everything in which the two sides' planners differ.
struct Side {
    // Side 2 is the player's own when he plays the Union faction, side 1 otherwise.
    int Number;                                // 1 or 2
    bool DrawsFromUnionLists;                  // side 1 attacks side 2's strongholds
    float ChanceSector8, ChanceSector5;
    const char* ChanceLog;                     // logged with the sector-8 factor
    // With 3 here, a first and second low-priority draw in sector 8 are drawn again, and a third
    // leaves the plan without a target.
    int LowPriorityDrawsSector8;               // 0: the same rule as elsewhere
    bool LogsPlan;
    bool ConfirmRussianAsHeadline;
    // If false, counter-attacks planned shortly after one another stay pending side by side.
    bool CounterAttackReplacesPending;
    Text2 Success, Failure;
    // The first of each pair is for a player on this side, the Other one for a player on the
    // opposite side.
    Text2 Begun, BegunOther, Counter, CounterOther;
};

// Without a GameManager the texts are English, and PlayerOn takes the player to be on side 2.
inline int Language() { return GameManager::Instance ? GameManager::Instance->Language : 1; }
inline bool PlayerOn(const Side& side) {
    const bool soviet = !GameManager::Instance || GameManager::Instance->UnionFaction;
    return (side.Number == 2) == soviet;
}

// English for language 1 or less, Russian for 2, nothing otherwise.
inline const char* InLanguage(const Text2& text) {
    return Language() <= 1 ? text.English : Language() == 2 ? text.Russian : nullptr;
}

inline void Headline(const std::string& text) {
    if (QuickTextUI::Instance) QuickTextUI::Instance->SetHeadlineText(text);
}

inline void Headline(const Text2& text) {
    if (const char* shown = InLanguage(text)) Headline(shown);
}

inline void Bugle(ClipRef SoundClips::*clip) {
    if (SoundSources2D::Instance && SoundClips::Instance)
        SoundSources2D::Instance->PlayBugleSound(SoundClips::Instance->*clip, 0.25f, 1.f);
}


inline StrongpointControl* PointOf(const ObjectRef& stronghold) {
    return stronghold ? stronghold->GetComponent<StrongpointControl>() : nullptr;
}

inline std::string NameOf(const ObjectRef& stronghold) {
    const StrongpointControl* point = PointOf(stronghold);
    return point ? point->StrongholdName : std::string();
}

// 0 lies outside sectors 1 to 10, so without a WarManager no list is found and no target is drawn.
inline int ActiveSector() { return WarManager::Instance ? WarManager::Instance->ActiveSector : 0; }

// One selection call; it calls itself again for a far draw in sector 1 and for low-priority draws.
template <typename P> void SelectStronghold(P& planner, const Side& side) {
    // Counts calls, and is set back to 0 only by ArmyAttackPlan. It also bounds the recursion, so
    // a path that calls again must pass through here.
    planner.StrongholdSelectAttempts += 1;
    const int count = planner.StrongholdSelectAttempts;
    const int sector = ActiveSector();
    std::vector<ObjectRef>* list = nullptr;
    if (StrongholdManager::Instance && sector >= 1 && sector <= 10)
        list = StrongholdManager::Instance->Strongholds(side.DrawsFromUnionLists, sector);
    if (!list || list->empty()) {
        planner.ObjectivePlanned = nullptr;    // nothing to draw: the plan has no target
        return;
    }
    if (sector == 1) {
        if (count > 9) return;                 // the 9th draw stands
        planner.ObjectivePlanned = (*list)[static_cast<std::size_t>(Random::Range(0, static_cast<int>(list->size())))];
        if (Object* player = PlayerMotor::Player.Get(); player && planner.ObjectivePlanned) {
            const Vector3 d = planner.ObjectivePlanned->GetTransform().Position() - player->GetTransform().Position();
            // Squared distances are compared: 6250000 is 2500 squared, so a target more than 2500
            // units from the player is drawn again. The inner call settles the target, its
            // priority included, and this one must then return at once. If the 9th draw is far
            // too, the 10th call leaves it in place.
            if (glm::dot(d, d) > 6250000.f) {
                SelectStronghold(planner, side);
                return;
            }
        }
    } else {
        planner.ObjectivePlanned = (*list)[static_cast<std::size_t>(Random::Range(0, static_cast<int>(list->size())))];
    }
    const StrongpointControl* point = PointOf(planner.ObjectivePlanned);
    if (!point || !point->LowPriority) return;
    if (side.LowPriorityDrawsSector8 > 0 && sector == 8) {
        if (planner.StrongholdSelectAttempts >= side.LowPriorityDrawsSector8) planner.ObjectivePlanned = nullptr;
        else SelectStronghold(planner, side);
    } else if (planner.StrongholdSelectAttempts <= 2) {
        // The first two draws are thrown again if low-priority, and a third is accepted. Far draws
        // in sector 1 use up the same count, so after two of them a low-priority target stands at
        // once.
        SelectStronghold(planner, side);
    }
}

template <typename P> void MainTimerPass(P& planner) {
    // Either objective being set means an attack is waiting or running, and the timer does not
    // plan a second one beside it. In sector 10 it plans none.
    if (ActiveSector() == 10 || planner.ObjectivePrimary || planner.ObjectivePlanned) return;
    // The factor is the chance per pass: at 0.1, with a pass every 6 to 8 s, a plan comes after
    // about 70 s on average.
    if (Random::Value() < planner.ArmyAttackChanceFactor) planner.ArmyAttackPlan();
}

template <typename P, typename Other> void ArmyAttackPlan(P& planner, const Side& side, const Other* other) {
    planner.StrongholdSelectAttempts = 0;
    SelectStronghold(planner, side);
    // A selection that found nothing drops the plan; the timers go on and the next pass tries again.
    if (!planner.ObjectivePlanned) return;
    if (side.LogsPlan) Log::Write("Army Attack: ", planner.ObjectivePlanned->Name);
    // Cancelled first, so a plan made while another waits gets its full 60 s and is announced
    // once.
    planner.CancelInvoke("SetNewObjective");
    planner.Invoke("SetNewObjective", 60.f);
    OrdersManager* orders = OrdersManager::Instance;
    if (!orders) return;
    if (PlayerOn(side)) {
        // The attack goes on without an order: the player keeps the one he has, and AttackTimer is
        // not started for this plan.
        if (orders->OrderStanding) return;
        orders->IssueAttackOrder(*planner.ObjectivePlanned);
        orders->NewOrderMarker(*planner.ObjectivePlanned);
        planner.StartRoutine("AttackTimer");
    } else if ((!other || !other->ObjectivePlanned) && !orders->OrderStanding) {
        // The enemy's plan becomes the player's order to defend, but not while his own side has an
        // attack planned. A null other counts as no plan.
        orders->IssueDefendOrder(*planner.ObjectivePlanned);
        orders->NewOrderMarker(*planner.ObjectivePlanned);
    }
}

template <typename P> void SetNewObjective(P& planner, const Side& side) {
    // A plan dropped meanwhile (its attack ended before it came) has nothing to announce.
    if (!planner.ObjectivePlanned) return;
    planner.ObjectivePrimary = planner.ObjectivePlanned;
    if (PlayerOn(side)) {
        Headline(side.Begun);
        Bugle(&SoundClips::BugleChargeShort);
    } else {
        Headline(side.BegunOther);
        Bugle(&SoundClips::BugleAttention);
    }
    // One limit per attack: a call left over from an earlier one goes, and the new one comes after
    // 180 to 210 s.
    planner.CancelInvoke("StopAttackAndRetreat");
    planner.Invoke("StopAttackAndRetreat", 150.f + static_cast<float>(Random::RangeInclusive(30, 60)));
}

template <typename P> void PlayerArmyAttackPlan(P& planner, const Side& side, Object& stronghold) {
    // The player's choice overrides a running attack as well as a plan. Clearing ObjectivePrimary
    // puts the side back to waiting until SetNewObjective comes, here after 30 s instead of 60.
    planner.ObjectivePrimary = nullptr;
    planner.StopRoutine("AttackTimer");
    planner.ObjectivePlanned = &stronghold;
    Log::Write("Player Army Attack: ", stronghold.Name);
    planner.CancelInvoke("SetNewObjective");
    planner.Invoke("SetNewObjective", 30.f);
    if (OrdersManager* orders = OrdersManager::Instance; orders && !orders->OrderStanding) {
        orders->IssueAttackOrder(stronghold);
        orders->NewOrderMarker(stronghold);
        planner.StartRoutine("AttackTimer");
    }
    if (!QuickTextUI::Instance) return;
    if (Language() <= 1) QuickTextUI::Instance->SetColorText("Target set!");
    else if (Language() == 2) {
        if (side.ConfirmRussianAsHeadline) QuickTextUI::Instance->SetHeadlineText("пристреливать!");
        else QuickTextUI::Instance->SetColorText("пристреливать!");
    }
}

template <typename P> void ArmyCounterAttackPlan(P& planner, const Side& side) {
    if (side.CounterAttackReplacesPending) planner.CancelInvoke("ArmyCounterAttack");
    planner.Invoke("ArmyCounterAttack", static_cast<float>(Random::RangeInclusive(20, 30)));
}

template <typename P> void ArmyCounterAttack(P& planner, const Side& side) {
    // Once one counter-attack has set ObjectivePrimary, a second one still pending ends here.
    if (!planner.ObjectivePlanned || planner.ObjectivePrimary || !planner.StrongholdLost) return;
    Log::Write("Army Counter Attack: ", planner.StrongholdLost->Name);
    planner.ObjectivePrimary = planner.StrongholdLost;
    if (PlayerOn(side)) {
        Headline(side.Counter);
        Bugle(&SoundClips::BugleChargeShort);
    } else {
        Headline(side.CounterOther);
        Bugle(&SoundClips::BugleAttention);
    }
    planner.CancelInvoke("StopAttackAndRetreat");
    planner.Invoke("StopAttackAndRetreat", 150.f + static_cast<float>(Random::RangeInclusive(30, 60)));
    OrdersManager* orders = OrdersManager::Instance;
    if (!PlayerOn(side) || !orders || orders->OrderStanding) return;
    orders->IssueCounterAttackOrder(*planner.StrongholdLost);
    orders->NewOrderMarker(*planner.StrongholdLost);
    planner.StartRoutine("AttackTimer");
}

template <typename P> void AttackSuccessful(P& planner, const Side& side) {
    // The name has to be read here, while ObjectivePrimary still holds the target; it is cleared
    // further down.
    if (const char* success = InLanguage(side.Success))
        Headline(success + NameOf(planner.ObjectivePrimary) + (Language() == 2 ? " взятый!" : " taken!"));
    OrdersManager* orders = OrdersManager::Instance;
    const StrongpointControl* point = PointOf(planner.ObjectivePrimary);
    // With the player in the point the order stands: the capture completes it with its reward.
    if (PlayerOn(side) && orders && orders->OrderStanding && orders->OrderType == 1 && planner.ObjectivePrimary &&
        orders->OrderMarkedStronghold == planner.ObjectivePrimary.Get() && !(point && point->PlayerNear))
        orders->ResetOrder();
    planner.ObjectivePrimary = nullptr;
    planner.ObjectivePlanned = nullptr;
    planner.AttackDuration = 0.f;
    planner.StopRoutine("AttackTimer");
    planner.CancelInvoke("StopAttackAndRetreat");
    Bugle(&SoundClips::BugleCeaseFiring);
}

template <typename P> void StopAttackAndRetreat(P& planner, const Side& side) {
    planner.ObjectivePrimary = nullptr;
    planner.ObjectivePlanned = nullptr;
    planner.InRetreat = true;
    planner.AttackDuration = 0.f;
    planner.RetreatDuration = 0.f;
    planner.StopRoutine("AttackTimer");
    // AttackTimerPass can get here before the time limit does, and the call still pending would
    // then cut a later attack short.
    planner.CancelInvoke("StopAttackAndRetreat");
    planner.StartRoutine("RetreatTimer");
    Headline(side.Failure);
    Bugle(&SoundClips::BugleInRetreat);
    OrdersManager* orders = OrdersManager::Instance;
    if (!orders) return;
    // Orders of other types are left alone: a retreat of the player's side calls off only an
    // attack order, and an enemy retreat completes only a defend order.
    if (PlayerOn(side) && orders->OrderType == 1) orders->AttackStopRetreatOrder();
    else if (!PlayerOn(side) && orders->OrderType == 2) orders->DefendOrderComplete();
}

// One second of an attack the player holds the order for: past 180 s it is given up at 5 % a second.
template <typename P> void AttackTimerPass(P& planner) {
    planner.AttackDuration += 1.f;
    // The first draw falls at 181 s, and at 5 % it takes 20 draws on average, so an attack left to
    // this rule alone lasts about 200 s.
    if (planner.AttackDuration > 180.f && Random::Value() < 0.05f) planner.StopAttackAndRetreat();
}

// One second of retreat; true when the retreat is over.
template <typename P> bool RetreatTimerPass(P& planner) {
    planner.RetreatDuration += 1.f;
    // StopAttackAndRetreat starts the count at 0, so the first chance to end comes at 181 s; up to
    // then no random number is drawn.
    if (planner.RetreatDuration <= 180.f || Random::Value() >= 0.05f) return false;
    planner.InRetreat = false;
    return true;
}

template <typename P> void SectorChanceChange(P& planner, const Side& side, int sector) {
    if (ActiveSector() != sector) return;
    // A sector other than 8 takes the sector-5 factor, so callers should pass one of the two.
    planner.ArmyAttackChanceFactor = sector == 8 ? side.ChanceSector8 : side.ChanceSector5;
    if (sector == 8) Log::Write(side.ChanceLog, planner.ArmyAttackChanceFactor);
}

// The timers, as both planners run them.
template <typename P> Routine MainTimer(P& planner) {
    // The planner is held by reference across each wait, so it has to outlive its routine. The
    // wait comes first: nothing is planned in the first 6 seconds.
    for (;;) {
        co_await Wait(static_cast<float>(Random::RangeInclusive(6, 8)));
        MainTimerPass(planner);
    }
}

template <typename P> Routine AttackTimer(P& planner) {
    for (;;) {
        co_await Wait(1.f);
        AttackTimerPass(planner);
    }
}

template <typename P> Routine RetreatTimer(P& planner) {
    for (;;) {
        co_await Wait(1.f);
        if (RetreatTimerPass(planner)) co_return;
    }
}

// The fields, timers and calls both planners publish by name.
template <typename P> void DescribeCommon(TypeInfo<P>& t) {
    t.Field("ObjectivePrimary", &P::ObjectivePrimary)
        .Field("ObjectiveSecondary", &P::ObjectiveSecondary)
        .Field("ObjectivePlanned", &P::ObjectivePlanned)
        .Field("TransferToNewSectorStronghold", &P::TransferToNewSectorStronghold)
        .Field("StrongholdLost", &P::StrongholdLost)
        .Field("InRetreat", &P::InRetreat)
        .Field("strongholdnr", &P::strongholdnr)
        .Field("NavyObjectivePrimary", &P::NavyObjectivePrimary)
        .Field("ArmyAttackChanceFactor", &P::ArmyAttackChanceFactor)
        .Field("NavalMapAttackChanceFactor", &P::NavalMapAttackChanceFactor)
        .Field("SectorTransferChanceFactor", &P::SectorTransferChanceFactor)
        .Field("ReportToHqChanceFactor", &P::ReportToHqChanceFactor)
        .Field("AttackDuration", &P::AttackDuration)
        .Field("RetreatDuration", &P::RetreatDuration)
        .Field("StrongholdSelectAttempts", &P::StrongholdSelectAttempts);
    // The steps above start, stop and delay calls by these very names, so a name changed in one
    // place alone would break the link.
    t.Routine("MainTimer", &P::MainTimer).Routine("AttackTimer", &P::AttackTimer).Routine("RetreatTimer", &P::RetreatTimer);
    t.Method("ArmyAttackPlan", &P::ArmyAttackPlan)
        .Method("SelectStronghold", &P::SelectStronghold)
        .Method("SetNewObjective", &P::SetNewObjective)
        .Method("ArmyCounterAttackPlan", &P::ArmyCounterAttackPlan)
        .Method("ArmyCounterAttack", &P::ArmyCounterAttack)
        .Method("AttackSuccessful", &P::AttackSuccessful)
        .Method("StopAttackAndRetreat", &P::StopAttackAndRetreat);
}

} // namespace attack_planner
