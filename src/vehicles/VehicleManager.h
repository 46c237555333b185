#pragma once
#include <vector>

#include "platform/Component.h"
#include "platform/Resources.h"

class RoadControl;
class RoadNavi;

// Civilian cars and trucks driving the road graph round the player: every 6 s the nodes in a ring
// of 150 to 350 m that hold no vehicle lately may get one, taken from the pool of idle vehicles or
// made from the nine civilian templates, up to a cap set by the state ministry's fuel policy. The
// road driver hands a vehicle back once it is far from the player. The manager also holds the
// vehicle templates the oil industry, the tourists and the police make their vehicles from.
class VehicleManager : public Component {
public:
    static VehicleManager* Instance;

    float TrafficFactor = 0.f;                 // chance a free node gets a vehicle at a pass; 0 means 0.5
    float ReturnToPoolRange = 400.f;           // a road driver this far from the player goes back to the pool
    float SpawnRangeMax = 350.f, SpawnRangeMin = 150.f;
    int MaxVehiclesStart = 50;
    int MaxVehicles = 50;                      // cap on the vehicles driving
    TemplateRef VQ_OilTankerT1, VQ_Cargo1965GreenT1, VQ_ConcreteMixerT1, Sumo_Samurai1965WhiteT1,
        Sumo_HiLand1973WhiteT1, VQ_Heidi1967WhiteT1, VQ_CargoPro1968T1, VQ_Cargo1965BlueT1, VQ_Safari1967T1;
    TemplateRef PolicePickup;                  // the police stations', not the traffic's
    std::vector<Ref<RoadControl>> NewRoadWaypointsNear;   // nodes in the ring with no vehicle lately
    std::vector<Ref<RoadControl>> RoadWaypointsNear;      // every usable node in the ring
    // Each driver stands at most once in each list, so the cap counts vehicles; the pool is taken
    // from the front, where a vehicle just made stands.
    std::vector<Ref<RoadNavi>> Vehicles;
    std::vector<Ref<RoadNavi>> VehiclesInPool;
    ObjectRef Vehicle;                         // the vehicle made last

    void OnCreate() override;
    void OnStart() override;
    void OnDestroy() override;

    Routine MainTimer();                       // every 6 s
    void FindNewRoadsNearPlayer();
    void PlaceVehiclesOnRoads();
    void MaxVehiclesUpdate();
    void PlaceVehicleFromPool(RoadControl& roadwaypoint);
    void AddVehiclesToPool(RoadControl& roadwaypoint);
    void ReturnVehicleToPool(RoadNavi& vehicleroadnavi);
    // Lists a driver as driving unless it is already.
    void AddVehicle(RoadNavi& vehicleroadnavi);

    static void Describe(TypeInfo<VehicleManager>& t);
};
