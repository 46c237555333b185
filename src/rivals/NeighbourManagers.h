#pragma once
#include <vector>

#include "platform/Component.h"
#include "platform/Resources.h"

class ArmyAirforceBarracksControl;
class ArmyArtilleryBarracksControl;
class ArmyBarracksControl;
class ArmyNavi;
class ArmyNaviInf;
class ArmyTankBarracksControl;
class CityControl;
class TankControl;

// The six neighbour nations (factions 3 to 8), as far as the people and the cities see them: their
// soldiers in play, their cities and the garrison templates. Each is its own component type because
// the scene data names them; they share one shape, so they are declared together. Their armies,
// recruiting and strikes are the rival powers' own.
#define NEIGHBOUR_MANAGER(T, SHORT, AIR_FORCE)                                      \
    class T : public Component {                                                    \
    public:                                                                         \
        static T* Instance;                                                         \
        bool PlayerNearCity = false;           /* set by the nearest-city search */ \
        float PlayerDistanceToCity = 0.f;      /* m², set with it */                \
        int Soldiers = 0;                                                           \
        std::vector<Ref<CityControl>> Cities;                                       \
        std::vector<ObjectRef> SoldiersDeployed;                                    \
        std::vector<Ref<ArmyBarracksControl>> ArmyBarracks;   /* join at start */   \
        int SoldiersSimulated = 0;             /* soldiers held as numbers */       \
        std::vector<ObjectRef> LightVehiclesDeployed;                               \
        int LightVehiclesSimulated = 0;                                             \
        std::vector<Ref<ArmyTankBarracksControl>> TankBarracks;                     \
        std::vector<Ref<ArmyArtilleryBarracksControl>> ArtilleryBarracks;           \
        std::vector<Ref<TankControl>> TanksDeployed;                                \
        /* an ended light convoy leaves its list; nothing takes a tank convoy off */ \
        std::vector<Ref<ArmyNavi>> LightVehicleArmyConvoys, TankArmyConvoys;        \
        std::vector<Ref<ArmyNaviInf>> InfantryArmies;  /* groups join at start */   \
        AIR_FORCE                                                                   \
        TemplateRef SoldierMG_##SHORT, SoldierRPG7_##SHORT;                         \
        void OnCreate() override;                                                   \
        void OnDestroy() override;                                                  \
        /* The home nation took one of its cities: it pays tribute from now on. */  \
        void CityLostToQuelmira(CityControl& city);                                 \
        static void Describe(TypeInfo<T>& t);                                       \
    }

// Three of them fly: their air bases, their airstrike reserve and its aircraft template.
#define NEIGHBOUR_AIR_FORCE                                                         \
    std::vector<Ref<ArmyAirforceBarracksControl>> AirforceBarracks;                 \
    int AircraftsSimulated = 0;                                                     \
    TemplateRef MIG23;

NEIGHBOUR_MANAGER(TunisiaManager, TUN, NEIGHBOUR_AIR_FORCE);   // faction 3
NEIGHBOUR_MANAGER(AlgeriaManager, ALG, NEIGHBOUR_AIR_FORCE);   // faction 4
NEIGHBOUR_MANAGER(NigerManager, NIR, );                        // faction 5
NEIGHBOUR_MANAGER(ChadManager, CHA, );                         // faction 6
NEIGHBOUR_MANAGER(SudanManager, SUD, );                        // faction 7
NEIGHBOUR_MANAGER(EgyptManager, EGY, NEIGHBOUR_AIR_FORCE);     // faction 8

#undef NEIGHBOUR_AIR_FORCE
#undef NEIGHBOUR_MANAGER

// The fields of the neighbour of a faction code; all null for any other code or a missing manager.
struct NeighbourTally {
    int* Soldiers = nullptr;
    std::vector<ObjectRef>* SoldiersDeployed = nullptr;
    std::vector<Ref<CityControl>>* Cities = nullptr;
    bool* PlayerNearCity = nullptr;
    float* PlayerDistanceToCity = nullptr;
    const TemplateRef* SoldierMG = nullptr;
    const TemplateRef* SoldierRPG7 = nullptr;
    void (*CityLostToQuelmira)(CityControl& city) = nullptr;
    std::vector<Ref<ArmyBarracksControl>>* ArmyBarracks = nullptr;
    int* SoldiersSimulated = nullptr;
    std::vector<ObjectRef>* LightVehiclesDeployed = nullptr;
    int* LightVehiclesSimulated = nullptr;
    std::vector<Ref<ArmyNavi>>* LightVehicleArmyConvoys = nullptr;
    std::vector<Ref<ArmyNavi>>* TankArmyConvoys = nullptr;
    std::vector<Ref<ArmyNaviInf>>* InfantryArmies = nullptr;
};
NeighbourTally NeighbourTallyOf(int faction);
