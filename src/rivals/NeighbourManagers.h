#pragma once
#include <vector>

#include "platform/Component.h"
#include "platform/Resources.h"

class AirplaneControl;
class ArmyAirforceBarracksControl;
class ArmyArtilleryBarracksControl;
class ArmyBarracksControl;
class ArmyNavi;
class ArmyNaviInf;
class ArmyTankBarracksControl;
class CityControl;
class TankControl;

// The six neighbour nations (factions 3 to 8): their cities, their soldiers in play, the recruits
// and light vehicles their barracks hold as numbers until the player comes near, and the convoys
// they send out while at war. Every 240 s they recruit; every 10 s at war they raise convoys, and
// the three with an air force may fly one strike of two fighter-bombers at the player. War and
// peace are the foreign ministry's; a manager only asks. Each is its own component type because
// the scene data names them; they share one body (NeighbourManagers.cpp) and differ only where
// their traits say.
#define NEIGHBOUR_MANAGER(T, SHORT, AIR_FORCE, IN_CONVOYS)                          \
    class T : public Component {                                                    \
    public:                                                                         \
        static T* Instance;                                                         \
        bool PlayerNearCity = false;           /* set by the nearest-city search */ \
        float PlayerDistanceToCity = 0.f;      /* m², set with it */                \
        int Soldiers = 0;                      /* alive in the scene */             \
        int SoldiersSimulated = 0;             /* recruits handed to barracks */    \
        int LightVehiclesSimulated = 0;        /* vehicles handed to barracks */    \
        AIR_FORCE                                                                   \
        int MaxSoldiersPeace = 0, MaxSoldiersWar = 0;   /* grow 5 % a step */      \
        float DraftRate = 0.f;                 /* share of the gap called up */     \
        int MaxLightVehicles = 0;              /* at war; a quarter at peace */     \
        int MaxArmyLightVehicleConvoys = 0, MaxArmyTankConvoys = 0;                 \
        std::vector<Ref<CityControl>> Cities;                                       \
        std::vector<Ref<ArmyBarracksControl>> ArmyBarracks;   /* join at start */   \
        std::vector<Ref<ArmyTankBarracksControl>> TankBarracks;                     \
        std::vector<Ref<ArmyArtilleryBarracksControl>> ArtilleryBarracks;           \
        /* an ended light convoy leaves its list; nothing takes a tank convoy off */ \
        std::vector<Ref<ArmyNavi>> LightVehicleArmyConvoys, TankArmyConvoys;        \
        std::vector<Ref<ArmyNavi>> ArtilleryArmyConvoys;                            \
        std::vector<Ref<ArmyNaviInf>> InfantryArmies;  /* groups join at start */   \
        std::vector<ObjectRef> SoldiersDeployed;                                    \
        /* never emptied: a destroyed vehicle still lowers the quota */             \
        std::vector<ObjectRef> LightVehiclesDeployed;                               \
        IN_CONVOYS                                                                  \
        std::vector<Ref<TankControl>> TanksDeployed, ArtilleryDeployed;             \
        std::vector<Ref<AirplaneControl>> AircraftsDeployed;                        \
        TemplateRef PoliceOfficer_##SHORT, SoldierMG_##SHORT, SoldierRPG7_##SHORT;  \
        int Recruits = 0, Vehicles = 0;        /* as the last distributions made */ \
        TemplateRef LightVehicleArmyConvoyPrefab, TankArmyConvoyPrefab;             \
        ObjectRef LightVehicleArmyConvoy, TankArmyConvoy;   /* raised last */       \
        void OnCreate() override;                                                   \
        void OnStart() override;                                                    \
        void OnDestroy() override;                                                  \
        void MaxSoldiersIncrease();                                                 \
        void SimulatedRecruitsDistribute();                                         \
        void LightVehiclesDistribute();                                             \
        void RaiseLightVehicleArmyConvoy();                                         \
        void RaiseArmyTankConvoy();                                                 \
        /* The home nation took one of its cities: it pays tribute from now on. */  \
        void CityLostToQuelmira(CityControl& city);                                 \
        void SoldiersDeployedCleanUp();                                             \
        Routine MainTimer();                   /* every 10 s */                     \
        Routine RecruitmentTimer();            /* every 240 s */                    \
        static void Describe(TypeInfo<T>& t);                                       \
    }

// Three of them fly: their air bases, their aircraft reserve and the one flyover strike.
#define NEIGHBOUR_AIR_FORCE                                                         \
    int AircraftsSimulated = 0;            /* a strike needs it at 0 or more */     \
    std::vector<Ref<ArmyAirforceBarracksControl>> AirforceBarracks;                 \
    TemplateRef MIG23;                                                              \
    ObjectRef Aircraft1, Aircraft2;            /* of the last strike */             \
    bool FlyoverAirstrikeCoolingDown = false;  /* nothing clears it in play */      \
    void FlyoverAirstrike();                                                        \
    void FlyoverAirstrikeExecute();                                                 \
    void SpawnedFightersDropBombs();                                                \
    void FlyoverAirstrikeCooldownOver();
#define NEIGHBOUR_IN_CONVOYS std::vector<Ref<TankControl>> LightVehiclesInConvoys;

NEIGHBOUR_MANAGER(TunisiaManager, TUN, NEIGHBOUR_AIR_FORCE, NEIGHBOUR_IN_CONVOYS);   // faction 3
NEIGHBOUR_MANAGER(AlgeriaManager, ALG, NEIGHBOUR_AIR_FORCE, NEIGHBOUR_IN_CONVOYS);   // faction 4
NEIGHBOUR_MANAGER(EgyptManager, EGY, NEIGHBOUR_AIR_FORCE, );                         // faction 8
NEIGHBOUR_MANAGER(NigerManager, NIR, , );                                            // faction 5
NEIGHBOUR_MANAGER(ChadManager, CHA, , );                                             // faction 6
NEIGHBOUR_MANAGER(SudanManager, SUD, , );                                            // faction 7

#undef NEIGHBOUR_IN_CONVOYS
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
