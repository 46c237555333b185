#pragma once
#include <vector>

#include "platform/Component.h"

class RoadCheckpointControl;
class RoadNavi;
class SoldierRoadNavi;

// One node of the road graph, with up to four links to neighbouring nodes, and the walkers placed
// at it lately: a node that held a placement within the last 20 to 120 s is skipped by the pools.
// Links are one-way; a two-way road has both nodes point at each other.
class RoadControl : public Component {
public:
    std::vector<Ref<RoadControl>> Neighbours;  // East, West, North, South; a slot may be none
    bool DirtRoad = false;
    Ref<RoadCheckpointControl> RefRoadCheckpointControl;   // the checkpoint standing on it, or none
    bool BorderCrossing = false;               // drivers apply the border rules here
    int Faction = 0;                           // whose territory the node lies in
    int RoadConnections = 0;                   // links counted at creation, plus a terminal's branch
    bool NoVehicleSpawn = false;               // no traffic is placed here
    bool NonStd = false;                       // left out of the registry, reached only by links
    Ref<RoadControl> OilTruckTerminalRoad;     // the branch into a truck loading terminal, or none
    std::vector<Ref<RoadNavi>> VehiclesDeployed;
    std::vector<ObjectRef> CamelsDeployed;     // the camels' and carts' bodies
    std::vector<Ref<SoldierRoadNavi>> CiviliansDeployed;

    int LinkCount() const;                     // the neighbours set
    // The set link a draw from 0 to LinkCount() - 1 picks, counted East, West, North, South; none
    // for a draw outside that.
    RoadControl* SetLink(int draw) const;

    // Every road walker's step from its front node (the node it heads for; the rear is the one it
    // came from, none before its first step): on to one of the set links, each as likely, and back
    // to the rear only at a dead end. A draw of the rear at a node with another way makes no step
    // now (the walker tries again on its next check), nor does a node without links. True when it
    // stepped; the walker then turns to its new front node itself.
    static bool RandomStep(Ref<RoadControl>& front, Ref<RoadControl>& rear);
    // The same step with the link drawn given.
    static bool Step(Ref<RoadControl>& front, Ref<RoadControl>& rear, int draw);

    void VehicleDeploy(RoadNavi& vehicleroadnavi);
    void CamelTrafficDeploy(Object& cameltraffic);
    void CivilianDesertTrafficDeploy(SoldierRoadNavi& civilian);
    void ResetVehiclesDeployed();
    void ResetCamelsDeployed();
    void ResetCiviliansDeployed();
    void ReRegister();                         // into the registry, once

    void OnCreate() override;

    static void Describe(TypeInfo<RoadControl>& t);
};
