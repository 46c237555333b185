#pragma once
#include <deque>

#include "platform/Component.h"

class ArmyNaviInf;

// The war ministry: the draft and militia levels that turn the people into soldiers, every 240 s
// the reservists sent to the army barracks and paid for, the weapon orders put together on its
// panel (paid at once, delivered to the bases 30 s after they are sent), and the home nation's
// tanks that a resumed campaign puts back: as many per region as the regime counts there, each at
// its region's saved place.
class MinistryOfWarManager : public Component {
public:
    static MinistryOfWarManager* Instance;

    int ArmyDraft = 0;                         // each level drafts 2.5 % of the people
    int NationalMilitia = 0;                   // each level gives a civilian man 2.5 % to join the militia
    // The order being put together, already paid.
    int LightVehiclesOrdered = 0, TanksOrdered = 0, ArtilleryOrdered = 0, AircraftsOrdered = 0, MercenariesOrdered = 0;
    // The order sent last.
    int LightVehiclesInbound = 0, TanksInbound = 0, ArtilleryInbound = 0, AircraftsInbound = 0, MercenariesInbound = 0;
    // One unit's price before the currency rate.
    float LightVehiclePrice = 0.f, TankPrice = 0.f, ArtilleryPrice = 0.f, AircraftPrice = 0.f, MercenaryPrice = 0.f;
    ObjectRef Tank;                            // put back last by LoadTanks
    Ref<ArmyNaviInf> infantrygroup;            // raised last by the recruitment

    void OnCreate() override;
    void OnStart() override;
    void OnDestroy() override;

    // Each adds the value (the panel keeps the range) and recounts what the level gives.
    void ArmyDraftChange(int value);
    void NationalMilitiaChange(int value);

    Routine RecruitmentTimer();                // every 240 s
    // The reservists shared out over the army barracks, as far as they have room, and paid for
    // whether placed or not; with no barracks nobody is placed.
    void RecruitsDistribute();

    // One unit into the order, paid at today's rate; false when the treasury cannot pay.
    bool LightVehicleOrder();
    bool TankOrder();
    bool ArtilleryOrder();
    bool AircraftOrder();
    bool MercenaryOrder();
    // One unit out of the order, refunded at today's rate; the caller checks the order holds one.
    void LightVehicleOrderCancel();
    void TankOrderCancel();
    void ArtilleryOrderCancel();
    void AircraftOrderCancel();
    void MercenaryOrderCancel();

    // The order goes out and arrives in 30 s; an empty order sends nothing.
    void WeaponOrderSend();
    // Hands out the oldest order still on its way, so two sends in 30 s arrive each once.
    // Mercenaries are paid and recorded only: nothing hands them out.
    void WeaponOrderReceive();
    // Each kind to its bases; none of that kind, none handed out.
    void LightVehiclesDistribute(int units);
    void TanksDistribute(int units);
    void ArtilileryDistribute(int units);
    void AircraftsDistribute(int units);

    void LoadTanks();

    static void Describe(TypeInfo<MinistryOfWarManager>& t);

private:
    struct WeaponOrder {
        int LightVehicles = 0, Tanks = 0, Artillery = 0, Aircrafts = 0, Mercenaries = 0;
    };
    std::deque<WeaponOrder> OrdersOnTheWay;    // sent and not yet delivered, oldest first

    bool Buy(float basePrice, int& ordered);
    void Refund(float basePrice, int& ordered);
};
