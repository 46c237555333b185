#pragma once
#include <vector>

#include "platform/Component.h"

class RoadControl;
class RoadNaviCamel;

// Camels and horse carts walking the road graph round the player: every 6 s the cap follows the
// state ministry's cars and fuel policies and the density the player's distance south; the nodes
// 150 to 300 m round him where none walked lately may get one, taken from the pool or made from
// the civilians' camel and cart templates. The road driver hands one back once it is far away.
class CamelManager : public Component {
public:
    static CamelManager* Instance;

    ObjectRef CamelTraffic;                    // the one made last
    // Each driver stands at most once in each list, so the cap counts animals; the pool is taken
    // from the front, where one just made stands.
    std::vector<Ref<RoadNaviCamel>> TrafficCamels;
    std::vector<Ref<RoadNaviCamel>> TrafficCamelPool;
    float TrafficFactor = 0.f;                 // chance a free node gets one at a pass
    float SpawnRangeMax = 300.f, SpawnRangeMin = 150.f;
    int MaxCamelsInTraffic = 10;
    std::vector<Ref<RoadControl>> RoadWaypointsNear;
    std::vector<Ref<RoadControl>> NewRoadWaypointsNear;

    void OnCreate() override;
    void OnStart() override;
    void OnDestroy() override;

    Routine MainTimer();                       // every 6 s
    void MaxCamelsUpdate();
    void FindNewRoadsNearPlayer();
    void PlaceCamelsOnRoads();
    void PlaceCamelFromPool(RoadControl& roadwaypoint);
    void AddCamelsToTrafficPool(RoadControl& roadwaypoint);
    void ReturnCamelToPool(RoadNaviCamel& cameltraffic);

    static void Describe(TypeInfo<CamelManager>& t);
};
