/*
 * Raises soldiers and buys weapons for the regime. The draft level sets how many soldiers are
 * wanted, and a slow timer spreads the shortfall over the army barracks and charges the treasury.
 * Weapons are paid for as they are ordered, sent as one batch, and after a delay shared out among
 * the barracks of their kind. RegimeStrategyManager supplies the barracks lists and forms the
 * convoys, so most of the work stops early without it. LoadTanks is separate and puts the tanks of
 * a saved game back.
 */
#include "government/MinistryOfWarManager.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "frame/QuickTextUI.h"
#include "front/StrongpointControl.h"
#include "government/ArmyAirforceBarracksControl.h"
#include "government/ArmyArtilleryBarracksControl.h"
#include "government/ArmyBarracksControl.h"
#include "government/ArmyTankBarracksControl.h"
#include "government/NationManager.h"
#include "government/NationalBankManager.h"
#include "government/RegimeManager.h"
#include "government/RegimeStrategyManager.h"
#include "infantry/SoldierMotor.h"
#include "platform/Describe.h"
#include "platform/Log.h"
#include "platform/Object.h"
#include "platform/Prefs.h"
#include "platform/Random.h"
#include "platform/World.h"
#include "rivals/ArmyNaviInf.h"
#include "rivals/RoadControl.h"

MinistryOfWarManager* MinistryOfWarManager::Instance = nullptr;

namespace {

constexpr float RecruitmentSeconds = 240.f;
constexpr float DeliverySeconds = 30.f;

// The people × the level × 2.5 %, halves to even.
int PeopleAtLevel(int level) {
    const NationManager* nation = NationManager::Instance;
    if (!nation) return 0;
    // Level 3 in a nation of 1000000 gives 75000 people.
    const double people = std::nearbyint(static_cast<double>(nation->PopulationTotal) * level * 0.025);
    // Limited before the cast, because converting a double outside the int range is undefined;
    // 2.0e9 lies just inside it.
    return static_cast<int>(std::clamp(people, -2.0e9, 2.0e9));
}

// Under the default rounding mode 2.5 gives 2 and 3.5 gives 4. Limited for the same reason as
// above.
int RoundToEven(double value) { return static_cast<int>(std::clamp(std::nearbyint(value), -2.0e9, 2.0e9)); }

// A remainder unit's base: any but the last of two or more, the only one of one.
template <typename Base> Base* DrawnBase(const std::vector<Ref<Base>>& bases) {
    // With four bases the index is drawn from 0 to 2. The list must not be empty, since index 0 is
    // read in any case; callers return or branch on that first. The result may still be null.
    const int n = static_cast<int>(bases.size());
    return bases[static_cast<std::size_t>(n >= 2 ? Random::RangeInclusive(0, n - 2) : 0)].Get();
}

template <typename Barracks> bool HasRoom(const Barracks& barracks) {
    return static_cast<int>(barracks.SoldierStationed.size()) < barracks.MaxSoldiers;
}

// A soldier through the barracks' capture point, who joins its stationed list there.
SoldierMotor* Recruit(ArmyBarracksControl& barracks, int slot) {
    // Gives null when the barracks has no capture point, so the caller has to test the result.
    StrongpointControl* point = barracks.RefStrongpointControl.Get();
    return point ? point->SpawnUnionSoldier(slot) : nullptr;
}

void Announce(const std::string& text) {
    if (QuickTextUI* quick = QuickTextUI::Instance) quick->SetColorText(text);
}

} // namespace

void MinistryOfWarManager::OnCreate() { Instance = this; }

void MinistryOfWarManager::OnStart() { StartRoutine("RecruitmentTimer"); }

void MinistryOfWarManager::OnDestroy() {
    if (Instance == this) Instance = nullptr;
}

// The argument is a change to the level, not the new level. The drafted number is then worked out
// afresh from the whole population and replaces the old one, so it also follows population changes
// since the last call.
void MinistryOfWarManager::ArmyDraftChange(int value) {
    ArmyDraft += value;
    if (RegimeStrategyManager* regime = RegimeStrategyManager::Instance; regime && NationManager::Instance)
        regime->SoldiersDrafted = PeopleAtLevel(ArmyDraft);
}

// Works as ArmyDraftChange does, for the militia's level and number.
void MinistryOfWarManager::NationalMilitiaChange(int value) {
    NationalMilitia += value;
    if (RegimeStrategyManager* regime = RegimeStrategyManager::Instance; regime && NationManager::Instance)
        regime->NationalMilitia = PeopleAtLevel(NationalMilitia);
}

Routine MinistryOfWarManager::RecruitmentTimer() {
    for (;;) {
        co_await Wait(RecruitmentSeconds);
        RecruitsDistribute();
    }
}

// Fills the gap between the drafted and the deployed soldiers: equal shares first, then the
// remainder one by one, then the message and the payment. Needs both the regime and the bank, and
// does nothing if either is missing.
void MinistryOfWarManager::RecruitsDistribute() {
    RegimeStrategyManager* regime = RegimeStrategyManager::Instance;
    NationalBankManager* bank = NationalBankManager::Instance;
    if (!regime || !bank) return;
    // With 100 drafted and 40 deployed, 60 are called up. A draft lowered below the deployed
    // number gives 0, so nobody is sent home.
    const int reservists = std::max(0, regime->SoldiersDrafted - regime->SoldiersDeployedTotal);
    // Copied: a recruit who starts registers with the regime's lists.
    const std::vector<Ref<ArmyBarracksControl>> barracksList = regime->ArmyBarracks;
    const int bases = static_cast<int>(barracksList.size());
    if (bases > 0) {
        // Whole division: 11 recruits for 4 barracks give a share of 2 and leave 3 for the draw
        // below.
        const int share = reservists / bases;
        for (const Ref<ArmyBarracksControl>& entry : barracksList) {
            ArmyNaviInf* group = regime->SpawnInfantryArmyGroup(GetTransform().Position());
            infantrygroup = group;
            ArmyBarracksControl* barracks = entry.Get();
            // Room is tested again before each soldier, because every recruit fills a place; a
            // full barracks ends its share early.
            for (int slot = 0; barracks && slot < share && HasRoom(*barracks); ++slot) {
                SoldierMotor* soldier = Recruit(*barracks, slot);
                if (group && soldier) group->SoldiersInArmyGroup.emplace_back(soldier);
            }
            // Taken after the loop, so that the second list holds everyone who was placed in the
            // group.
            if (group) group->SoldiersInArmyGroupSpawned = group->SoldiersInArmyGroup;
        }
        // Each leftover recruit draws a barracks anew, so several may land in the same one. One
        // that draws a full barracks is not placed, and none of them joins an army group.
        const int remainder = reservists - share * bases;
        for (int slot = 0; slot < remainder; ++slot)
            if (ArmyBarracksControl* barracks = DrawnBase(barracksList); barracks && HasRoom(*barracks))
                Recruit(*barracks, slot);
    }
    Announce("Recruits: " + std::to_string(reservists));
    // Paid for all, placed or not: those left over are counted and paid again next time.
    if (bank->CurrencyRate > 0.f) bank->Dinars -= static_cast<float>(reservists) / bank->CurrencyRate;
}

// Shared by all the order methods; the reference selects the counter to raise. A base price of 90
// at a rate of 3 costs 30, and having exactly 30 is enough. On failure neither the money nor the
// counter has changed.
bool MinistryOfWarManager::Buy(float basePrice, int& ordered) {
    NationalBankManager* bank = NationalBankManager::Instance;
    if (!bank || !(bank->CurrencyRate > 0.f)) return false;
    const float price = basePrice / bank->CurrencyRate;
    if (bank->Dinars < price) return false;
    ++ordered;
    bank->Dinars -= price;
    return true;
}

// Pays back at the rate in force when cancelling, so the sum differs from the price paid if the
// rate has moved since.
void MinistryOfWarManager::Refund(float basePrice, int& ordered) {
    NationalBankManager* bank = NationalBankManager::Instance;
    if (!bank || !(bank->CurrencyRate > 0.f)) return;
    bank->Dinars += basePrice / bank->CurrencyRate;
    --ordered;
}

// Each order method and its cancel method must pass the same price and counter, or money and
// orders drift apart.
bool MinistryOfWarManager::LightVehicleOrder() { return Buy(LightVehiclePrice, LightVehiclesOrdered); }
bool MinistryOfWarManager::TankOrder() { return Buy(TankPrice, TanksOrdered); }
bool MinistryOfWarManager::ArtilleryOrder() { return Buy(ArtilleryPrice, ArtilleryOrdered); }
bool MinistryOfWarManager::AircraftOrder() { return Buy(AircraftPrice, AircraftsOrdered); }
bool MinistryOfWarManager::MercenaryOrder() { return Buy(MercenaryPrice, MercenariesOrdered); }
void MinistryOfWarManager::LightVehicleOrderCancel() { Refund(LightVehiclePrice, LightVehiclesOrdered); }
void MinistryOfWarManager::TankOrderCancel() { Refund(TankPrice, TanksOrdered); }
void MinistryOfWarManager::ArtilleryOrderCancel() { Refund(ArtilleryPrice, ArtilleryOrdered); }
void MinistryOfWarManager::AircraftOrderCancel() { Refund(AircraftPrice, AircraftsOrdered); }
void MinistryOfWarManager::MercenaryOrderCancel() { Refund(MercenaryPrice, MercenariesOrdered); }

// Turns the current orders into one delivery. No money moves here, as each unit was paid for when
// ordered; with nothing ordered there is no message and no delivery.
void MinistryOfWarManager::WeaponOrderSend() {
    if (LightVehiclesOrdered <= 0 && TanksOrdered <= 0 && ArtilleryOrdered <= 0 && AircraftsOrdered <= 0 &&
        MercenariesOrdered <= 0)
        return;
    Announce("Order Sent");
    LightVehiclesInbound = LightVehiclesOrdered;
    TanksInbound = TanksOrdered;
    ArtilleryInbound = ArtilleryOrdered;
    AircraftsInbound = AircraftsOrdered;
    MercenariesInbound = MercenariesOrdered;
    // The batch is queued because a second order sent before the first arrives overwrites the
    // Inbound fields. The queue keeps both amounts.
    OrdersOnTheWay.push_back({LightVehiclesInbound, TanksInbound, ArtilleryInbound, AircraftsInbound, MercenariesInbound});
    // Reset after queueing, so the next batch starts from zero and does not send these units
    // again.
    LightVehiclesOrdered = TanksOrdered = ArtilleryOrdered = AircraftsOrdered = MercenariesOrdered = 0;
    // Called by name, so the string must match the one in Describe. Every batch waits equally
    // long, which is why taking the front of the queue finds the right one.
    Invoke("WeaponOrderReceive", DeliverySeconds);
}

void MinistryOfWarManager::WeaponOrderReceive() {
    // Leaves the queue alone when this object is about to be destroyed, and makes the front()
    // below valid.
    if (GetObject().DestroyPending() || OrdersOnTheWay.empty()) return;
    // Copied before pop_front, which would leave a reference to the front element dangling.
    const WeaponOrder order = OrdersOnTheWay.front();
    OrdersOnTheWay.pop_front();
    Announce("Weapons Received");
    if (order.LightVehicles > 0) LightVehiclesDistribute(order.LightVehicles);
    if (order.Tanks > 0) TanksDistribute(order.Tanks);
    if (order.Artillery > 0) ArtilileryDistribute(order.Artillery);
    if (order.Aircrafts > 0) AircraftsDistribute(order.Aircrafts);
}

// One convoy for every four: the share to every barracks, the rest to the first ones in turn.
void MinistryOfWarManager::LightVehiclesDistribute(int units) {
    RegimeStrategyManager* regime = RegimeStrategyManager::Instance;
    if (!regime || regime->ArmyBarracks.empty()) return;
    // A copy keeps the bases and their count n in step while convoys are being formed.
    const std::vector<Ref<ArmyBarracksControl>> bases = regime->ArmyBarracks;
    const int n = static_cast<int>(bases.size());
    // 30 vehicles on 3 bases make 7.5 convoys: 2.5 each rounds to 2, and the remaining 1.5 rounds
    // to 2, so 8 convoys form. When the share rounds up, the remainder can be negative and its
    // loop does not run: 10 vehicles on 4 bases give one convoy each.
    const int share = RoundToEven(units * 0.25 / n);
    const int remainder = RoundToEven(units * 0.25 - static_cast<double>(share) * n);
    const auto convoyAt = [regime](const ArmyBarracksControl* base) {
        if (base) regime->FormLightVehicleArmyConvoy(base->RoadWaypointNear.Get());
    };
    for (const Ref<ArmyBarracksControl>& base : bases)
        for (int i = 0; i < share; ++i) convoyAt(base.Get());
    for (int i = 0; i < remainder; ++i) convoyAt(bases[static_cast<std::size_t>(i % n)].Get());
}

// One T-55 convoy for every four, at the base's road; a base without one loses its units.
void MinistryOfWarManager::TanksDistribute(int units) {
    RegimeStrategyManager* regime = RegimeStrategyManager::Instance;
    if (!regime || regime->TankBarracks.empty()) return;
    const std::vector<Ref<ArmyTankBarracksControl>> bases = regime->TankBarracks;
    const int n = static_cast<int>(bases.size());
    // Split as for light vehicles: 20 tanks on 2 bases make 5 convoys, 2 for each base and 1 left
    // over.
    const int share = RoundToEven(units * 0.25 / n);
    const int remainder = RoundToEven(units * 0.25 - static_cast<double>(share) * n);
    const auto convoyAt = [regime](const ArmyTankBarracksControl* base) {
        if (base && base->RoadWaypointNear) regime->FormT55ArmyConvoy(base->RoadWaypointNear.Get());
    };
    for (const Ref<ArmyTankBarracksControl>& base : bases)
        for (int i = 0; i < share; ++i) convoyAt(base.Get());
    // Every leftover convoy draws its base separately instead of going down the list in turn.
    for (int i = 0; i < remainder; ++i) convoyAt(DrawnBase(bases));
}

void MinistryOfWarManager::ArtilileryDistribute(int units) {
    RegimeStrategyManager* regime = RegimeStrategyManager::Instance;
    if (!regime || regime->ArtilleryBarracks.empty()) return;
    const std::vector<Ref<ArmyArtilleryBarracksControl>> bases = regime->ArtilleryBarracks;
    const int n = static_cast<int>(bases.size());
    // Counted in single pieces, not in fours: 7 on 3 bases gives 2 each and leaves 1. The shares
    // only raise a count at the base, while leftover pieces go through the base's own spawn
    // method.
    const int share = units / n;
    for (const Ref<ArmyArtilleryBarracksControl>& base : bases)
        if (base) base->ArtillerySimulated += share;
    for (int i = 0; i < units - share * n; ++i)
        if (ArmyArtilleryBarracksControl* base = DrawnBase(bases)) base->SpawnOrderedArtilery();
}

void MinistryOfWarManager::AircraftsDistribute(int units) {
    RegimeStrategyManager* regime = RegimeStrategyManager::Instance;
    if (!regime || regime->AirforceBarracks.empty()) return;
    const std::vector<Ref<ArmyAirforceBarracksControl>> bases = regime->AirforceBarracks;
    const int n = static_cast<int>(bases.size());
    // 9 aircraft on 4 bases give 2 each, and the last goes to one of the first three. Both parts
    // only raise the base's count.
    const int share = units / n;
    for (const Ref<ArmyAirforceBarracksControl>& base : bases)
        if (base) base->AircraftsSimulated += share;
    for (int i = 0; i < units - share * n; ++i)
        if (ArmyAirforceBarracksControl* base = DrawnBase(bases)) ++base->AircraftsSimulated;
}

// The saved counts per region are read but the regime's own counts decide; every tank of a region
// ends at that region's one saved place, and no heading is restored.
void MinistryOfWarManager::LoadTanks() {
    const RegimeStrategyManager* regime = RegimeStrategyManager::Instance;
    const RegimeManager* templates = RegimeManager::Instance;
    if (!regime || !templates) return;
    if (!templates->KV1) {
        Log::Write("MinistryOfWarManager: no tank to load without RegimeManager.KV1");
        return;
    }
    for (int r = 0; r < 3; ++r) (void)Prefs::GetInt("UTanksDeployedReg" + std::to_string(r));
    const Transform& at = GetTransform();
    // Copied: each tank as it starts counts itself into the regime's lists.
    const RegionCounts counts = regime->TanksDeployedInRegions;
    // Stops at three regions or at the end of the regime's list, whichever comes first, so a short
    // list is never read past its end.
    for (int r = 0; r < 3 && r < static_cast<int>(counts.size()); ++r) {
        const std::string key = "UTankReg" + std::to_string(r);
        // For region 1 the first key is "UTankReg1PosX". Changing how a key is built would lose
        // the positions in existing saves.
        const Vector3 saved(Prefs::GetFloat(key + "PosX"), Prefs::GetFloat(key + "PosY"), Prefs::GetFloat(key + "PosZ"));
        for (int i = 0; i < counts[static_cast<std::size_t>(r)]; ++i) {
            // A whole number from -8 to 7 on each ground axis scatters the tanks around the
            // ministry as they are created; the height is unchanged.
            const Vector3 offset(static_cast<float>(Random::RangeInclusive(-8, 7)), 0.f,
                                 static_cast<float>(Random::RangeInclusive(-8, 7)));
            Object* tank = Instantiate(templates->KV1, at.Position() + offset, at.Rotation());
            Tank = tank;
            // Replaces the scattered position, which therefore holds only between creation and
            // this line.
            if (tank) tank->GetTransform().SetPosition(saved);
        }
    }
}

void MinistryOfWarManager::Describe(TypeInfo<MinistryOfWarManager>& t) {
    using M = MinistryOfWarManager;
    // The order counters, inbound amounts and prices are registered by name; the queue of batches
    // under way is not.
    t.Field("ArmyDraft", &M::ArmyDraft)
        .Field("NationalMilitia", &M::NationalMilitia)
        .Field("LightVehiclesOrdered", &M::LightVehiclesOrdered)
        .Field("TanksOrdered", &M::TanksOrdered)
        .Field("ArtilleryOrdered", &M::ArtilleryOrdered)
        .Field("AircraftsOrdered", &M::AircraftsOrdered)
        .Field("MercenariesOrdered", &M::MercenariesOrdered)
        .Field("LightVehiclesInbound", &M::LightVehiclesInbound)
        .Field("TanksInbound", &M::TanksInbound)
        .Field("ArtilleryInbound", &M::ArtilleryInbound)
        .Field("AircraftsInbound", &M::AircraftsInbound)
        .Field("MercenariesInbound", &M::MercenariesInbound)
        .Field("LightVehiclePrice", &M::LightVehiclePrice)
        .Field("TankPrice", &M::TankPrice)
        .Field("ArtilleryPrice", &M::ArtilleryPrice)
        .Field("AircraftPrice", &M::AircraftPrice)
        .Field("MercenaryPrice", &M::MercenaryPrice);
    // WeaponOrderReceive has to stay in this list under exactly this name, since WeaponOrderSend
    // asks for it by string.
    t.Method("LoadTanks", &M::LoadTanks)
        .Method("RecruitsDistribute", &M::RecruitsDistribute)
        .Method("WeaponOrderSend", &M::WeaponOrderSend)
        .Method("WeaponOrderReceive", &M::WeaponOrderReceive);
    // The same string is passed to StartRoutine in OnStart.
    t.Routine("RecruitmentTimer", &M::RecruitmentTimer);
}

REGISTER_COMPONENT(MinistryOfWarManager);
