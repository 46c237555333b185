#pragma once
#include <vector>

#include "platform/Component.h"

class RoadCheckpointControl;
class RoadNavi;

// One node of the road graph, with up to four neighbours, and the vehicles and camels placed at it
// lately: a node that held a placement within the last 20 to 120 s is skipped by the pools.
class RoadControl : public Component {
public:
    std::vector<Ref<RoadControl>> Neighbours;  // up to four
    bool NoVehicleSpawn = false;               // no traffic is placed here
    std::vector<Ref<RoadNavi>> VehiclesDeployed;
    std::vector<ObjectRef> CamelsDeployed;
    Ref<RoadCheckpointControl> RefRoadCheckpointControl;   // the checkpoint standing on it, or none

    int LinkCount() const;                     // the neighbours set
    // One of the set links, each as likely; none at a node without links.
    RoadControl* RandomLink() const;
    // A walker's step from its front node: on to a random link, back the way it came only at a dead
    // end; false when it makes none this time.
    static bool RandomStep(Ref<RoadControl>& front, Ref<RoadControl>& rear);

    void VehicleDeploy(RoadNavi& vehicleroadnavi);
    void CamelTrafficDeploy(Object& cameltraffic);
    void ResetVehiclesDeployed();
    void ResetCamelsDeployed();

    static void Describe(TypeInfo<RoadControl>& t);
};
