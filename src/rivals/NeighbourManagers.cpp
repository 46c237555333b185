#include "rivals/NeighbourManagers.h"

#include "government/ArmyAirforceBarracksControl.h"
#include "government/ArmyArtilleryBarracksControl.h"
#include "government/ArmyBarracksControl.h"
#include "government/ArmyTankBarracksControl.h"
#include "nation/CityControl.h"
#include "nation/CityManager.h"
#include "nation/EconomyHelpers.h"
#include "platform/Describe.h"
#include "rivals/ArmyNavi.h"
#include "rivals/ArmyNaviInf.h"
#include "vehicles/TankControl.h"

namespace {

// What every neighbour does alike with a city the home nation took from it.
void RecordOccupiedCity(CityControl& city) {
    CityManager* registry = CityManager::Instance;
    if (!registry || economy::Contains(registry->CitiesOccupiedByQuelmira, &city)) return;
    registry->CitiesOccupiedByQuelmira.emplace_back(&city);
}

} // namespace

#define NEIGHBOUR_MANAGER_DEFINITIONS(T, SHORT, AIR_FORCE)                          \
    T* T::Instance = nullptr;                                                       \
    void T::OnCreate() { Instance = this; }                                         \
    void T::OnDestroy() {                                                           \
        if (Instance == this) Instance = nullptr;                                   \
    }                                                                               \
    void T::CityLostToQuelmira(CityControl& city) { RecordOccupiedCity(city); }     \
    void T::Describe(TypeInfo<T>& t) {                                              \
        using Self [[maybe_unused]] = T;                                            \
        t.Field("PlayerNearCity", &T::PlayerNearCity)                               \
            .Field("PlayerDistanceToCity", &T::PlayerDistanceToCity)                \
            .Field("Soldiers", &T::Soldiers)                                        \
            .Field("Cities", &T::Cities).NoNullItems()                              \
            .Field("SoldiersDeployed", &T::SoldiersDeployed)                        \
            .Field("ArmyBarracks", &T::ArmyBarracks)                                \
            .Field("SoldiersSimulated", &T::SoldiersSimulated)                      \
            .Field("LightVehiclesDeployed", &T::LightVehiclesDeployed)              \
            .Field("LightVehiclesSimulated", &T::LightVehiclesSimulated)            \
            .Field("TankBarracks", &T::TankBarracks)                                \
            .Field("ArtilleryBarracks", &T::ArtilleryBarracks)                      \
            .Field("TanksDeployed", &T::TanksDeployed)                              \
            .Field("LightVehicleArmyConvoys", &T::LightVehicleArmyConvoys)          \
            .Field("TankArmyConvoys", &T::TankArmyConvoys)                          \
            .Field("InfantryArmies", &T::InfantryArmies)                            \
            AIR_FORCE                                                               \
            .Field("SoldierMG_" #SHORT, &T::SoldierMG_##SHORT)                      \
            .Field("SoldierRPG7_" #SHORT, &T::SoldierRPG7_##SHORT);                 \
    }                                                                               \
    REGISTER_COMPONENT(T)

#define NEIGHBOUR_AIR_FORCE_FIELDS                                                  \
    .Field("AirforceBarracks", &Self::AirforceBarracks)                                \
        .Field("AircraftsSimulated", &Self::AircraftsSimulated)                        \
        .Field("MIG23", &Self::MIG23)

NEIGHBOUR_MANAGER_DEFINITIONS(TunisiaManager, TUN, NEIGHBOUR_AIR_FORCE_FIELDS);
NEIGHBOUR_MANAGER_DEFINITIONS(AlgeriaManager, ALG, NEIGHBOUR_AIR_FORCE_FIELDS);
NEIGHBOUR_MANAGER_DEFINITIONS(NigerManager, NIR, );
NEIGHBOUR_MANAGER_DEFINITIONS(ChadManager, CHA, );
NEIGHBOUR_MANAGER_DEFINITIONS(SudanManager, SUD, );
NEIGHBOUR_MANAGER_DEFINITIONS(EgyptManager, EGY, NEIGHBOUR_AIR_FORCE_FIELDS);

#undef NEIGHBOUR_AIR_FORCE_FIELDS
#undef NEIGHBOUR_MANAGER_DEFINITIONS

namespace {
template <typename T> NeighbourTally TallyOf(const TemplateRef T::*mg, const TemplateRef T::*rpg7) {
    T* m = T::Instance;
    if (!m) return {};
    return {&m->Soldiers,
            &m->SoldiersDeployed,
            &m->Cities,
            &m->PlayerNearCity,
            &m->PlayerDistanceToCity,
            &(m->*mg),
            &(m->*rpg7),
            [](CityControl& city) {
                if (T::Instance) T::Instance->CityLostToQuelmira(city);
            },
            &m->ArmyBarracks,
            &m->SoldiersSimulated,
            &m->LightVehiclesDeployed,
            &m->LightVehiclesSimulated,
            &m->LightVehicleArmyConvoys,
            &m->TankArmyConvoys,
            &m->InfantryArmies};
}
} // namespace

NeighbourTally NeighbourTallyOf(int faction) {
    switch (faction) {
    case 3: return TallyOf<TunisiaManager>(&TunisiaManager::SoldierMG_TUN, &TunisiaManager::SoldierRPG7_TUN);
    case 4: return TallyOf<AlgeriaManager>(&AlgeriaManager::SoldierMG_ALG, &AlgeriaManager::SoldierRPG7_ALG);
    case 5: return TallyOf<NigerManager>(&NigerManager::SoldierMG_NIR, &NigerManager::SoldierRPG7_NIR);
    case 6: return TallyOf<ChadManager>(&ChadManager::SoldierMG_CHA, &ChadManager::SoldierRPG7_CHA);
    case 7: return TallyOf<SudanManager>(&SudanManager::SoldierMG_SUD, &SudanManager::SoldierRPG7_SUD);
    case 8: return TallyOf<EgyptManager>(&EgyptManager::SoldierMG_EGY, &EgyptManager::SoldierRPG7_EGY);
    default: return {};
    }
}
