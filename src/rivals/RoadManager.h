#pragma once
#include <vector>

#include "platform/Component.h"
#include "platform/MathTypes.h"
#include "platform/Resources.h"

class RoadControl;

// The road graph's registry: every road node of the scene, which traffic, convoys and pedestrians
// walk, the search for a node on a straight stretch of road, and the army checkpoint built on the
// node by the player. Choosing a walker's next node is the road traffic's.
class RoadManager : public Component {
public:
    static RoadManager* Instance;

    std::vector<Ref<RoadControl>> RoadWaypoints;
    Ref<RoadControl> RoadWaypointNearPlayer;   // the two-link node near the player, or none
    TemplateRef ArmyCheckpointPrefab;          // carries a RoadCheckpointControl
    ObjectRef ArmyCheckpoint;                  // the last army checkpoint built

    // The first registered node with exactly two links strictly within range of the position.
    RoadControl* CheckRoadWaypointNear(const Vector3& position, float range) const;
    // Where a walker that begins off the graph starts: the last registered node strictly within
    // range of it, of any link count; none when none is.
    RoadControl* StartRoadWaypoint(const Vector3& position, float range) const;
    // The nodes traffic may be placed on around a position: strictly between the two distances,
    // and not marked NoVehicleSpawn, in registry order.
    std::vector<Ref<RoadControl>> SpawnNodesInRing(const Vector3& centre, float rangeMin, float rangeMax) const;
    // The first registered two-link node strictly within 12 m of the player's body becomes the node
    // near him and shows the HUD's army-checkpoint button; with none, neither.
    void CheckRoadWaypointNearPlayer();
    // Builds the army checkpoint on the node near the player, free, and links the two; with no node
    // near, nothing.
    void SetupArmyCheckPoint();

    void OnCreate() override;
    void OnEnable() override;
    void OnStart() override;
    Routine MainTimer();                       // every 2 s
    void OnDestroy() override;

    static void Describe(TypeInfo<RoadManager>& t);
};
